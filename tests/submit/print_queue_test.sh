#!/usr/bin/env bash
# Prints the registration card through a real CUPS spooler with the program's own print path
# (print_card_tool) and checks what the spooler received:
#   1. on a raw queue, whose spooled file is the very document the program printed: one page of
#      text with its fonts embedded, the customer data, the key lines, the place and date, the
#      publisher's fax number, each where the card puts it, as on paper without margins;
#   2. on queues whose printers cannot reach the paper's edges (A4 and Letter, each with the
#      margins its driver declares): a page of the paper's size, every word inside the area the
#      printer reaches, the card at that area's corner, shrunk only where it would not fit;
#   3. on a queue of Debian's PDF printer driver, as a "print to PDF" printer would: a page
#      that is not blank;
#   4. with the spooler gone: printing reports failure.
# The scheduler is a private one (its own configuration, spool and socket in a temporary
# directory), so a print system already on the machine is neither used nor changed. Only the
# PDF driver writes outside it, into root's PDF folder and its log; both are put back.
# Needs root. Exits 77 (skipped) when it cannot run.
# Usage: print_queue_test.sh <print_card_tool>
set -uo pipefail
# shellcheck source=tests/support/cups_test.sh
source "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/../support/cups_test.sh"

tool=${1:?usage: print_queue_test.sh <print_card_tool>}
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
    job=$(lpstat -W completed -o "$1" | tail -n 1 | awk '{print $1}' | sed 's/.*-//')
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

"$tool" --expected-text >"$work/expected.txt" || fail "the print tool did not list its texts"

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

# Printable areas as PostScript gives them (lower left x y, upper right x y, from the paper's
# lower left corner). On A4 the card fits at its natural size; on Letter, half an inch from
# either side leaves 540 points, less than the card's 549.75, so it must shrink.
a4_area="18 30 577 812"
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
done

echo "3. PDF printer driver: the page is not blank"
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

echo "4. no spooler: printing fails"
private_cups_stop
"$tool" 2>/dev/null
status=$?
[ "$status" -eq 1 ] || fail "printing without a spooler ended with status $status, not 1"

echo "print queue test passed ($dark dark pixels on the PDF page)"
