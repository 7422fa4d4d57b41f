#!/usr/bin/env bash
# Prints the registration card through a real CUPS spooler with the program's own print path
# (print_card_tool) and checks what the spooler received:
#   1. on a raw queue, whose spooled file is the very document the program printed: one page of
#      text with its fonts embedded, the customer data, the key lines, the place and date, the
#      publisher's fax number, each where the card puts it, as on paper without margins;
#   2. on queues whose printers cannot reach the paper's edges (A4 and Letter, each with the
#      margins its driver declares): a page of the paper's size, every word inside the area the
#      printer reaches, the card at that area's corner, shrunk only where it would not fit;
#   3. the worst case (every field at its longest in the widest letters with accents, ten keys
#      with the catalogue's longest titles) on the raw queue and on both margin queues: one page,
#      every word inside the printable area, every typed character there in order, no text
#      under 7 points, no two words overlapping, no drawn line crossing a word, the line under
#      the consent just below it; a picture of each page is kept in the artefact directory;
#   4. on a queue of Debian's PDF printer driver, as a "print to PDF" printer would: a page
#      that is not blank;
#   5. with the spooler gone: printing reports failure.
# The scheduler is a private one (its own configuration, spool and socket in a temporary
# directory), so a print system already on the machine is neither used nor changed. Only the
# PDF driver writes outside it, into root's PDF folder and its log; both are put back.
# Needs root. Exits 77 (skipped) when it cannot run.
# Usage: print_queue_test.sh <print_card_tool> [artefact directory]
set -uo pipefail
# shellcheck source=tests/support/cups_test.sh
source "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/../support/cups_test.sh"

tool=${1:?usage: print_queue_test.sh <print_card_tool> [artefact directory]}
artefacts=${2:-}
export PATH="$PATH:/usr/sbin:/sbin"
card_queue=OrivRegCard
pdf_queue=OrivRegPdf
pdf_ppd=lsb/usr/cups-pdf/CUPS-PDF_opt.ppd

cups_test_require "$tool" "cups, cups-client, cups-bsd, poppler-utils" \
    cupsd lpadmin lpstat pdfinfo pdftotext pdftoppm pdffonts od getent
[ -x /usr/lib/cups/backend/cups-pdf ] && [ -f /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd ] ||
    skip "Debian's PDF printer driver is missing (package printer-driver-cups-pdf)"

work=$(mktemp -d /tmp/orivreg-print.XXXXXX) || fail "no temporary directory"
# The scheduler's filters run as lp and must reach the spool inside.
chmod 0755 "$work"
mkdir -p "$work/etc/ppd" "$work/spool/tmp" "$work/cache" "$work/state" "$work/log" \
    "$work/home"
mkdir -m 0700 "$work/runtime"

# Where the PDF driver writes for a job of root's, and its log, as its own configuration says.
pdf_conf=/etc/cups/cups-pdf.conf
root_home=$(getent passwd root | cut -d: -f6)
pdf_dir=$(sed -n 's/^[[:space:]]*Out[[:space:]]\+//p' "$pdf_conf" 2>/dev/null | tail -n 1)
pdf_dir=${pdf_dir:-'${HOME}/PDF'}
pdf_dir=${pdf_dir//'${HOME}'/$root_home}
pdf_dir=${pdf_dir//'${USER}'/root}
pdf_log_dir=$(sed -n 's/^[[:space:]]*Log[[:space:]]\+//p' "$pdf_conf" 2>/dev/null | tail -n 1)
pdf_log_dir=${pdf_log_dir:-/var/log/cups}
pdf_logs=("$pdf_log_dir/cups-pdf_log" "$pdf_log_dir/cups-pdf-${pdf_queue}_log")
[ -d "$pdf_dir" ] && pdf_dir_existed=yes || pdf_dir_existed=no
declare -A pdf_log_size=()
for log in "${pdf_logs[@]}"; do
    [ -f "$log" ] && pdf_log_size[$log]=$(stat -c %s "$log")
done
pdf_output=

clean_up() {
    local status=$?
    private_cups_stop
    [ -n "$pdf_output" ] && rm -f "$pdf_output"
    if [ "$pdf_dir_existed" = no ] && [ -d "$pdf_dir" ]; then
        rmdir "$pdf_dir" 2>/dev/null
    fi
    for log in "${pdf_logs[@]}"; do
        if [ -n "${pdf_log_size[$log]:-}" ]; then
            truncate -s "${pdf_log_size[$log]}" "$log"
        else
            rm -f "$log"
        fi
    done
    rm -rf "$work"
    exit "$status"
}
trap clean_up EXIT
trap 'exit 1' INT TERM HUP

private_cups_configure "$work"

# Every client below, the print tool included, talks to the private scheduler only, and no
# lpoptions file of the machine or of root chooses another default printer.
export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

private_cups_start "$work" || fail "the scheduler did not start: $(cat "$work/log/cupsd.out")"

wait_for_jobs() {
    for _ in $(seq 1 150); do
        [ -z "$(lpstat -o 2>/dev/null)" ] && return 0
        sleep 0.1
    done
    fail "jobs still pending: $(lpstat -o)"
}

contains_text() {  # text file, expected text; blanks and line ends count as one blank
    tr -s '[:space:]' ' ' <"$1" | grep -qF -- "$(printf '%s' "$2" | tr -s '[:space:]' ' ')"
}

# The word's box in points (1/72 inch, 20 twips) from the page's top left corner.
word_box() {  # pdf, word
    pdftotext -bbox "$1" - |
        sed -n "s|.*<word xMin=\"\([0-9.]*\)\" yMin=\"\([0-9.]*\)\".*>$2</word>.*|\1 \2|p" |
        head -n 1
}

# Prints the PDF's page size in points: width height.
page_size() {  # pdf
    pdfinfo "$1" 2>/dev/null | sed -n 's/^Page size: *\([0-9.]*\) x \([0-9.]*\) pts.*/\1 \2/p'
}

# The spooled document of the last completed job on a queue.
last_document() {  # queue
    local job
    # lpstat lists the newest job first: the highest number is the last job.
    job=$(lpstat -W completed -o "$1" | awk '{print $1}' | sed 's/.*-//' | sort -n | tail -n 1)
    [ -n "$job" ] || fail "no completed job on $1"
    # Aborted and cancelled jobs are listed as completed too: the scheduler's log tells.
    grep -qF "[Job $job] Job completed." "$work/log/error_log" ||
        fail "job $job on $1 did not complete: $(grep -F "[Job $job]" "$work/log/error_log")"
    printf '%s/spool/d%05d-001' "$work" "$job"
}

# Words of the document outside a box in points from the page's top left corner.
words_outside() {  # pdf, left, top, right, bottom
    pdftotext -bbox "$1" - | awk -v l="$2" -v t="$3" -v r="$4" -v b="$5" '
        /<word / {
            match($0, /xMin="[0-9.]*"/); x0 = substr($0, RSTART + 6, RLENGTH - 7) + 0
            match($0, /yMin="[0-9.]*"/); y0 = substr($0, RSTART + 6, RLENGTH - 7) + 0
            match($0, /xMax="[0-9.]*"/); x1 = substr($0, RSTART + 6, RLENGTH - 7) + 0
            match($0, /yMax="[0-9.]*"/); y1 = substr($0, RSTART + 6, RLENGTH - 7) + 0
            ++words
            if (x0 < l - 0.5 || y0 < t - 0.5 || x1 > r + 0.5 || y1 > b + 0.5) { print; ++out }
        }
        END { if (words < 40) print "only " words + 0 " words on the page" }'
}

# A PostScript printer's driver whose printable area is smaller than the paper.
write_ppd() {  # file, default paper (A4 or Letter)
    cat >"$1" <<PPD
*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "ORIVMRG.PPD"
*Manufacturer: "OrivReg"
*Product: "(Margin test printer)"
*ModelName: "OrivReg margin test printer"
*ShortNickName: "OrivReg margin test printer"
*NickName: "OrivReg margin test printer"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: $2
*PageSize A4/A4: "<</PageSize[595 842]/ImagingBBox null>>setpagedevice"
*PageSize Letter/US Letter: "<</PageSize[612 792]/ImagingBBox null>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: $2
*PageRegion A4/A4: "<</PageSize[595 842]/ImagingBBox null>>setpagedevice"
*PageRegion Letter/US Letter: "<</PageSize[612 792]/ImagingBBox null>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: $2
*ImageableArea A4/A4: "$a4_area"
*ImageableArea Letter/US Letter: "$letter_area"
*DefaultPaperDimension: $2
*PaperDimension A4/A4: "595 842"
*PaperDimension Letter/US Letter: "612 792"
*DefaultFont: Courier
*Font Courier: Standard "(002.004S)" Standard ROM
PPD
}

near() {  # value, expected, tolerance
    awk -v v="$1" -v e="$2" -v t="$3" 'BEGIN { d = v - e; if (d < 0) d = -d; exit !(d <= t) }'
}

# Horizontal lines drawn on the page, from a picture of it at 144 dots per inch: runs of dark
# dots at least 72 points long. Prints one line per drawn line: left right top bottom, in points.
drawn_lines() {  # pdf
    pdftoppm -r 144 -gray -singlefile "$1" "$work/lines" 2>>"$work/log/pdftoppm.err" || return 1
    local width height
    read -r width height <<<"$(sed -n 2p "$work/lines.pgm")"
    tail -c "$((width * height))" "$work/lines.pgm" | od -An -v -tu1 -w"$width" | awk '
        {
            run = 0; best = 0; from = 0; bestFrom = 0
            for (i = 1; i <= NF; ++i) {
                if ($i < 160) { if (run == 0) from = i; ++run } else run = 0
                if (run > best) { best = run; bestFrom = from }
            }
            if (best >= 144) {
                left = (bestFrom - 1) / 2; right = (bestFrom - 1 + best) / 2
                if (open && NR == last + 1 && left < r + 2 && right > l - 2) { b = NR / 2 }
                else { if (open) print l, r, t, b; l = left; r = right; t = (NR - 1) / 2; b = NR / 2; open = 1 }
                last = NR
            }
        }
        END { if (open) print l, r, t, b }'
}

# Every word's box as "left top right bottom text", in points from the page's top left corner.
word_boxes() {  # pdf
    pdftotext -bbox "$1" - | sed -n 's|.*<word xMin="\([0-9.]*\)" yMin="\([0-9.]*\)" xMax="\([0-9.]*\)" yMax="\([0-9.]*\)">\(.*\)</word>.*|\1 \2 \3 \4 \5|p'
}

# The worst-case card on the default queue, checked against the printable area (points from the
# page's top left corner); its picture goes to the artefacts.
check_worst_case() {  # queue, left, top, right, bottom, picture name
    local queue=$1 left=$2 top=$3 right=$4 bottom=$5 picture=$6 document pages outside scale
    "$tool" --worst-case || fail "printing the worst case on $queue failed"
    wait_for_jobs
    document=$(last_document "$queue")
    [ -f "$document" ] || fail "the spooler kept no document for $queue"
    pages=$(pdfinfo "$document" 2>/dev/null | awk '/^Pages:/ {print $2}')
    [ "$pages" = 1 ] || fail "the worst case on $queue has ${pages:-no} pages, not one"
    outside=$(words_outside "$document" "$left" "$top" "$right" "$bottom")
    [ -z "$outside" ] || fail "worst case on $queue, outside the printable area: $outside"

    # Every character typed, in order: the page's text in drawing order, blanks and line ends
    # left out (a value broken inside a word is whole again).
    pdftotext -raw "$document" - | tr -d '[:space:]' >"$work/worst.txt"
    while IFS= read -r expected; do
        grep -qF -- "$(printf '%s' "$expected" | tr -d '[:space:]')" "$work/worst.txt" ||
            fail "\"$expected\" is not whole on the worst case printed on $queue: $(cat "$work/worst.txt")"
    done <"$work/worst-expected.txt"

    word_boxes "$document" >"$work/boxes.txt"
    # The card's scale on the page: "Spett.le" stands 7830 twips (391.5 points) from its left.
    scale=$(awk -v l="$left" '$5 == "Spett.le" { print ($1 - l) / 391.5; exit }' "$work/boxes.txt")
    [ -n "$scale" ] || fail "no word \"Spett.le\" on the worst case printed on $queue"
    # Sizes: a word's box is as tall as its font is large; "Firma" is 12 points at the card's scale.
    local firma_height smallest
    firma_height=$(awk '$5 == "Firma" { print $4 - $2; exit }' "$work/boxes.txt")
    [ -n "$firma_height" ] || fail "no word \"Firma\" on the worst case printed on $queue"
    smallest=$(awk -v f="$firma_height" -v s="$scale" '
        { size = 12 * s * ($4 - $2) / f; if (min == "" || size < min) { min = size; word = $5 } }
        END { print min, word }' "$work/boxes.txt")
    awk -v m="${smallest%% *}" 'BEGIN { exit !(m >= 6.95) }' ||
        fail "on $queue the word \"${smallest#* }\" prints at ${smallest%% *} points, under 7"
    # No two words overlap.
    local overlaps
    overlaps=$(awk '
        { l[NR] = $1; t[NR] = $2; r[NR] = $3; b[NR] = $4; w[NR] = $5 }
        END {
            for (i = 1; i <= NR; ++i) for (j = i + 1; j <= NR; ++j)
                if (l[i] < r[j] - 0.3 && l[j] < r[i] - 0.3 && t[i] < b[j] - 0.3 && t[j] < b[i] - 0.3)
                    print w[i] " / " w[j]
        }' "$work/boxes.txt")
    [ -z "$overlaps" ] || fail "on $queue these words overlap: $overlaps"
    # No drawn line crosses a word; the one under the consent lies just below it.
    drawn_lines "$document" >"$work/drawn.txt" || fail "cannot render the worst case printed on $queue"
    [ "$(wc -l <"$work/drawn.txt")" -eq 4 ] ||
        fail "on $queue $(wc -l <"$work/drawn.txt") lines were found, not the card's 4: $(cat "$work/drawn.txt")"
    local crossings
    crossings=$(awk 'NR == FNR { l[NR] = $1; r[NR] = $2; t[NR] = $3; b[NR] = $4; n = NR; next }
        { for (i = 1; i <= n; ++i)
              if ($1 < r[i] && l[i] < $3 && $2 < b[i] && t[i] < $4)
                  print $5 " crossed by the line at " t[i] }' "$work/drawn.txt" "$work/boxes.txt")
    [ -z "$crossings" ] || fail "on $queue drawn lines cross words: $crossings"
    local consent_bottom
    consent_bottom=$(awk '$5 == "Acconsento" { print $4; exit }' "$work/boxes.txt")
    [ -n "$consent_bottom" ] || fail "no consent sentence on the worst case printed on $queue"
    awk -v c="$consent_bottom" '$3 > c && $3 < c + 6 { found = 1 } END { exit !found }' \
        "$work/drawn.txt" || fail "on $queue no line runs just below the consent (bottom $consent_bottom): $(cat "$work/drawn.txt")"

    if [ -n "$artefacts" ]; then
        mkdir -p "$artefacts" &&
            pdftoppm -r 100 -gray -png -singlefile "$document" "$artefacts/$picture" ||
            fail "cannot keep the picture of the worst case printed on $queue"
    fi
    echo "   worst case on $queue: whole, card at scale $scale, smallest text ${smallest%% *} points"
}

"$tool" --expected-text >"$work/expected.txt" || fail "the print tool did not list its texts"
"$tool" --worst-case --expected-text >"$work/worst-expected.txt" ||
    fail "the print tool did not list the worst case's texts"

echo "1. raw queue: the spooled document"
lpadmin -p "$card_queue" -E -v file:/dev/null -m raw 2>>"$work/log/lpadmin.err" ||
    fail "cannot add the raw queue: $(cat "$work/log/lpadmin.err")"
lpadmin -d "$card_queue" || fail "cannot make $card_queue the default printer"
"$tool" || fail "printing on $card_queue failed"
wait_for_jobs
job=$(lpstat -W completed -o "$card_queue" | tail -n 1 | awk '{print $1}' | sed 's/.*-//')
[ -n "$job" ] || fail "no completed job on $card_queue"
document=$(printf '%s/spool/d%05d-001' "$work" "$job")
[ -f "$document" ] || fail "the spooler kept no document for job $job"
pages=$(pdfinfo "$document" 2>/dev/null | awk '/^Pages:/ {print $2}')
[ "$pages" = 1 ] || fail "the spooled document has ${pages:-no} pages, not one"
pdftotext -layout "$document" "$work/document.txt" || fail "the spooled document has no text"
while IFS= read -r expected; do
    contains_text "$work/document.txt" "$expected" ||
        fail "\"$expected\" is not on the printed card: $(cat "$work/document.txt")"
done <"$work/expected.txt"
# "Firma" stands at 8055, 10755 twips: the card prints at its natural size from the corner.
read -r firma_x firma_y <<<"$(word_box "$document" Firma)"
[ -n "${firma_x:-}" ] || fail "no word \"Firma\" on the printed card"
near "$firma_x" 402.75 2 && near "$firma_y" 537.75 4 ||
    fail "\"Firma\" is at $firma_x, $firma_y points, not at 402.75, 537.75"
# Text, not a picture of it, with every font embedded: the card prints alike on any printer.
pdffonts "$document" >"$work/fonts.txt" 2>&1 || fail "cannot list the fonts: $(cat "$work/fonts.txt")"
[ "$(awk 'NR > 2' "$work/fonts.txt" | wc -l)" -ge 1 ] || fail "the card has no fonts, so no text"
not_embedded=$(awk 'NR > 2 && $(NF - 4) != "yes"' "$work/fonts.txt")
[ -z "$not_embedded" ] || fail "fonts not embedded in the card: $not_embedded"
# A printer without a driver reaches the whole paper: nothing is off the page.
read -r page_width page_height <<<"$(page_size "$document")"
outside=$(words_outside "$document" 0 0 "${page_width:-0}" "${page_height:-0}")
[ -z "$outside" ] || fail "on the raw queue, outside the page: $outside"
check_worst_case "$card_queue" 0 0 "$page_width" "$page_height" worst-case-card-raw

# Printable areas as PostScript gives them (lower left x y, upper right x y, from the paper's
# lower left corner). On A4 the card fits at its natural size; on Letter, half an inch from
# either side leaves 540 points, less than the card's 549.75, so it must shrink.
a4_area="18 36 577 806"
letter_area="36 36 576 756"
# The card: 10995 by 11505 twips; "Firma" stands at 8055, 10755 twips.
card_width=549.75
card_height=575.25
echo "2. queues with hardware margins: the card lies whole inside the printable area"
for paper in A4 Letter; do
    margin_queue=OrivRegMargins$paper
    write_ppd "$work/$paper.ppd" "$paper"
    lpadmin -p "$margin_queue" -E -v file:/dev/null -P "$work/$paper.ppd" \
        2>>"$work/log/lpadmin.err" ||
        fail "cannot add the $paper queue: $(cat "$work/log/lpadmin.err")"
    lpadmin -d "$margin_queue" || fail "cannot make $margin_queue the default printer"
    "$tool" || fail "printing on $margin_queue failed"
    wait_for_jobs
    document=$(last_document "$margin_queue")
    [ -f "$document" ] || fail "the spooler kept no document for $margin_queue"
    if [ "$paper" = A4 ]; then area=$a4_area; paper_size="595 842"; else area=$letter_area; paper_size="612 792"; fi
    read -r page_width page_height <<<"$(page_size "$document")"
    [ "$page_width $page_height" = "$paper_size" ] ||
        fail "the page on $margin_queue is ${page_width:-?} x ${page_height:-?} points, not $paper_size"
    # The printable area from the page's top left corner, and the card's scale in it.
    read -r left top right bottom scale <<<"$(echo "$area $page_height" | awk -v w="$card_width" \
        -v h="$card_height" '{
            s = 1; if (($3 - $1) / w < s) s = ($3 - $1) / w; if (($4 - $2) / h < s) s = ($4 - $2) / h
            print $1, $5 - $4, $3, $5 - $2, s }')"
    outside=$(words_outside "$document" "$left" "$top" "$right" "$bottom")
    [ -z "$outside" ] || fail "on $margin_queue, outside the printable area: $outside"
    pdftotext -layout "$document" "$work/document.txt" || fail "the spooled document has no text"
    while IFS= read -r expected; do
        contains_text "$work/document.txt" "$expected" ||
            fail "\"$expected\" is not on the card printed on $margin_queue"
    done <"$work/expected.txt"
    read -r firma_x firma_y <<<"$(word_box "$document" Firma)"
    want_x=$(awk -v l="$left" -v s="$scale" 'BEGIN { print l + 402.75 * s }')
    want_y=$(awk -v t="$top" -v s="$scale" 'BEGIN { print t + 537.75 * s }')
    near "${firma_x:-0}" "$want_x" 2 && near "${firma_y:-0}" "$want_y" 4 ||
        fail "on $margin_queue \"Firma\" is at ${firma_x:-?}, ${firma_y:-?} points, not at $want_x, $want_y"
    echo "   $paper: printable area $left,$top-$right,$bottom points, card at scale $scale"
    check_worst_case "$margin_queue" "$left" "$top" "$right" "$bottom" "worst-case-card-$paper"
done

echo "4. PDF printer driver: the page is not blank"
lpadmin -p "$pdf_queue" -E -v cups-pdf:/ -m "$pdf_ppd" 2>>"$work/log/lpadmin.err" ||
    fail "cannot add the PDF queue: $(cat "$work/log/lpadmin.err")"
lpadmin -d "$pdf_queue" || fail "cannot make $pdf_queue the default printer"
touch "$work/before-pdf"
"$tool" || fail "printing on $pdf_queue failed"
wait_for_jobs
for _ in $(seq 1 150); do
    pdf_output=$(find "$pdf_dir" -maxdepth 1 -name '*.pdf' -newer "$work/before-pdf" \
        2>/dev/null | head -n 1)
    [ -n "$pdf_output" ] && break
    sleep 0.1
done
[ -n "$pdf_output" ] || fail "the PDF driver wrote no file into $pdf_dir"
pages=$(pdfinfo "$pdf_output" 2>/dev/null | awk '/^Pages:/ {print $2}')
[ "$pages" = 1 ] || fail "the PDF driver's file has ${pages:-no} pages, not one"
pdftoppm -r 50 -gray -singlefile "$pdf_output" "$work/page" 2>>"$work/log/pdftoppm.err" ||
    fail "cannot render the PDF page: $(tail -n 3 "$work/log/pdftoppm.err")"
read -r width height <<<"$(sed -n 2p "$work/page.pgm")"
dark=$(tail -c "$((width * height))" "$work/page.pgm" | od -An -v -tu1 |
    awk '{ for (i = 1; i <= NF; ++i) if ($i < 128) ++n } END { print n + 0 }')
[ "$dark" -gt 500 ] || fail "the PDF page is blank ($dark dark pixels of $((width * height)))"

echo "5. no spooler: printing fails"
private_cups_stop
"$tool" 2>/dev/null
status=$?
[ "$status" -eq 1 ] || fail "printing without a spooler ended with status $status, not 1"

echo "print queue test passed ($dark dark pixels on the PDF page)"
