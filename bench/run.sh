#!/usr/bin/env bash
# Builds the benchmarks in Release mode and prints one table: every figure is the median of
# repeated runs, beside its baseline measured in the same run.
#
# Usage: bench/run.sh [--runs N] [--output FILE] [--texts-only] [--package-flags]
#   --runs N          start-up runs per program and platform (default 15)
#   --output FILE     also write the table to FILE (Markdown)
#   --texts-only      only the start-up with odd texts at the size limit, against the shipped texts
#   --package-flags   build with the Debian package's flags (dpkg-buildflags, hardening=+all,
#                     -O2) instead of Release, so the figures are those of the shipped program
# Environment: ORIVREG_BENCH_BUILD_DIR (default build-bench, or build-bench-package-flags,
# beside this script's parent).
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
runs=15
output=
texts_only=false
package_flags=false
while [ $# -gt 0 ]; do
    case $1 in
        --runs) runs=$2; shift 2 ;;
        --output) output=$2; shift 2 ;;
        --texts-only) texts_only=true; shift ;;
        --package-flags) package_flags=true; shift ;;
        *) echo "usage: $0 [--runs N] [--output FILE] [--texts-only] [--package-flags]" >&2; exit 2 ;;
    esac
done

install_missing() {
    local missing=() pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing missing packages: ${missing[*]}" >&2
    local sudo_cmd=()
    [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
    export DEBIAN_FRONTEND=noninteractive
    "${sudo_cmd[@]}" apt-get update -qq
    "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

"$repo/scripts/install-deps.sh" run
install_missing libbenchmark-dev xvfb valgrind

build_dir=${ORIVREG_BENCH_BUILD_DIR:-$repo/build-bench}
build_settings=(-DCMAKE_BUILD_TYPE=Release)
if $package_flags; then
    # As debian/rules builds: its flags and no build type's own on top of them.
    build_dir=${ORIVREG_BENCH_BUILD_DIR:-$repo/build-bench-package-flags}
    package_flag() { DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"; }
    build_settings=(-DCMAKE_BUILD_TYPE=None
        "-DCMAKE_CXX_FLAGS=$(package_flag CXXFLAGS) $(package_flag CPPFLAGS)"
        "-DCMAKE_EXE_LINKER_FLAGS=$(package_flag LDFLAGS)"
        "-DCMAKE_SHARED_LINKER_FLAGS=$(package_flag LDFLAGS)"
        "-DCMAKE_MODULE_LINKER_FLAGS=$(package_flag LDFLAGS)")
fi
echo "Building the benchmarks (${build_settings[0]#*=}) in $build_dir ..." >&2
cmake -S "$repo" -B "$build_dir" "${build_settings[@]}" \
    -DORIVREG_BUILD_BENCHMARKS=ON -DORIVREG_BUILD_TESTS=OFF >/dev/null
cmake --build "$build_dir" --target orivreg_benchmarks -j "$(nproc)" >/dev/null
bin=$build_dir/bench

work=$(mktemp -d /tmp/orivreg-bench.XXXXXX)
xvfb_pid=
cleanup() {
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 0700 "$XDG_RUNTIME_DIR"
mkdir "$work/program"
cp "$repo/resources/texts/Registrazione.txt" "$repo/resources/texts/Privacy.txt" "$work/program/"

# A private X server; -displayfd tells which display it took once it accepts clients.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
xvfb_display=:$(head -1 "$work/display")

# One start-up of a program on a platform: appends its report line, tagged, to startup.txt.
start_once() {
    local tag=$1 platform=$2
    shift 2
    local line
    if [ "$platform" = xvfb ]; then
        line=$(DISPLAY=$xvfb_display QT_QPA_PLATFORM=xcb "$bin/orivreg_bench_launch" "$@" 2>/dev/null)
    else
        line=$(QT_QPA_PLATFORM=offscreen "$bin/orivreg_bench_launch" "$@" 2>/dev/null)
    fi
    echo "$tag.$platform $line" >>"$work/startup.txt"
}

# Both texts of a program directory as one kind of content, at the size limit of the text files
# (src/texts/TextFile.h): what a publisher, a damaged copy or a prank may leave beside it.
limit=$(sed -n 's/.*kMaxTextFileBytes = \([0-9 *]*\);.*/\1/p' "$repo/src/texts/TextFile.h")
limit=$((limit))
text_kinds="words oneline oneword nul controls binary latin1 longlines"
fill_to_limit() { tr -d '\n' | head -c "$limit"; }
make_text() {
    case $1 in
        # The shipped text over and over, paragraphs and line breaks included.
        words) yes "$(cat "$repo/resources/texts/Registrazione.txt")" | head -c "$limit" ;;
        oneline) yes 'una riga sola senza ritorni a capo, ' | fill_to_limit ;;
        oneword) head -c "$limit" /dev/zero | tr '\0' 'x' ;;
        nul) head -c "$limit" /dev/zero ;;
        controls) yes "$(printf 'a\001b\002\033[31mc\f\v\177d\b')" | fill_to_limit ;;
        binary) head -c "$limit" /dev/urandom ;;
        latin1) yes "$(printf 'citt\340 \303(\200 ')" | fill_to_limit ;;
        longlines) yes "$(yes 'parola ' | tr -d '\n' | head -c 20000)" | head -c "$limit" ;;
    esac
}
if [ "$texts_only" = true ]; then
    for kind in $text_kinds; do
        mkdir "$work/text-$kind"
        # yes ends on a broken pipe once head has enough: only the last command's status counts.
        (set +o pipefail; make_text "$kind") >"$work/text-$kind/Registrazione.txt"
        cp "$work/text-$kind/Registrazione.txt" "$work/text-$kind/Privacy.txt"
    done
fi

echo "Start-up: $runs runs of each program per platform ..." >&2
: >"$work/startup.txt"
for platform in offscreen xvfb; do
    # Interleaved, so that a slow spell of the machine touches every program alike.
    for _ in $(seq "$runs"); do
        start_once wizard "$platform" "$bin/orivreg_bench_startup" "$work/program"
        if [ "$texts_only" = true ]; then
            for kind in $text_kinds; do
                start_once "text_$kind" "$platform" "$bin/orivreg_bench_startup" "$work/text-$kind"
            done
            continue
        fi
        start_once bare "$platform" "$bin/orivreg_bench_startup_bare"
        start_once text "$platform" "$bin/orivreg_bench_startup_bare" --text
        start_once frame "$platform" "$bin/orivreg_bench_startup_same_frame"
    done
done

if [ "$texts_only" = true ]; then
    : >"$work/micro.csv"
    : >"$work/card-0.csv"
else
echo "Micro-benchmarks ..." >&2
micro() {
    QT_QPA_PLATFORM=offscreen "$bin/orivreg_bench_micro" "$@" >>"$work/micro.log" 2>&1 || {
        cat "$work/micro.log" >&2
        exit 1
    }
}
micro --benchmark_filter='-^Card\.(pdfFirst|submit)/' \
    --benchmark_out="$work/micro.csv" --benchmark_out_format=csv
# The card as the customer waits for it: the first one of a process, in fresh processes.
card_runs=$(( (runs + 1) / 2 ))
for i in $(seq "$card_runs"); do
    micro --benchmark_filter='^Card\.pdfFirst/' \
        --benchmark_out="$work/card-$i.csv" --benchmark_out_format=csv
done

# The card handed to a print queue: a raw queue of a private scheduler, which only root can run.
submit_card() {
    # shellcheck source=tests/support/private_cups.sh
    source "$repo/tests/support/private_cups.sh"
    local dir=$work/cups
    private_cups_configure "$dir"
    export PATH="$PATH:/usr/sbin:/sbin" HOME="$dir/home"
    mkdir -p "$HOME"
    private_cups_launch "$dir"
    # Global: the subshell's exit, where the trap runs, is outside this function.
    bench_cupsd_pid=$!
    trap 'kill "$bench_cupsd_pid" 2>/dev/null; wait "$bench_cupsd_pid" 2>/dev/null' EXIT
    for _ in $(seq 100); do
        private_cups_running && break
        sleep 0.1
    done
    lpadmin -p OrivRegBench -E -v file:/dev/null -m raw 2>/dev/null &&
        lpadmin -d OrivRegBench || { echo "no private print queue" >&2; return 1; }
    micro --benchmark_filter='^Card\.submit/' \
        --benchmark_out="$work/submit.csv" --benchmark_out_format=csv
}
if [ "$(id -u)" -eq 0 ] && command -v cupsd >/dev/null 2>&1; then
    echo "Card submission to a private print queue ..." >&2
    (submit_card) || echo "Card submission not measured: the private print queue failed" >&2
else
    echo "Card submission not measured: only root can run a private print scheduler" >&2
fi
fi


# Instructions to the first frame, which the other processes on the machine do not change: one
# run of each start-up program under callgrind, offscreen.
instructions() {
    local tag=$1
    shift
    QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --callgrind-out-file="$work/$tag.callgrind" \
        "$@" 2>&1 >/dev/null | awk -v tag="$tag" '/Collected :/ { print tag ".offscreen.instructions", $NF }'
}
echo "Start-up instructions under callgrind ..." >&2
{
    instructions wizard "$bin/orivreg_bench_startup" "$work/program"
    instructions bare "$bin/orivreg_bench_startup_bare"
    instructions text "$bin/orivreg_bench_startup_bare" --text
    instructions frame "$bin/orivreg_bench_startup_same_frame"
} >"$work/instructions.txt"

# All figures as "name value", times in microseconds and memory in kilobytes.
{
    cat "$work/instructions.txt"
    # Start-up: the median of each moment and of the peak resident set, per program and platform.
    awk '{
        for (i = 2; i <= NF; ++i) {
            split($i, kv, "=")
            print $1 "." kv[1], kv[2]
        }
    }' "$work/startup.txt" | sort -k1,1 -k2,2g | awk '
        function flush() {
            if (n == 0) return
            m = (n % 2) ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
            if (name ~ /peak_rss_kb$/) print name, m
            else print name, m * 1000
        }
        $1 != name { flush(); name = $1; n = 0 }
        { v[++n] = $2 }
        END { flush() }'
    # Micro-benchmarks: the median aggregate, already in microseconds.
    awk -F, '/_median"/ {
        name = $1
        gsub(/"/, "", name)
        sub(/\/.*/, "", name)
        print name, $3
    }' "$work/micro.csv" $([ -f "$work/submit.csv" ] && echo "$work/submit.csv")
    # The first card of each process: the median over the processes.
    awk -F, '/^"Card\.pdfFirst\// && $9 != "true" { print $3 }' "$work"/card-*.csv | sort -g | awk '
        { v[++n] = $1 }
        END { if (n) print "Card.pdfFirst", (n % 2) ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2 }'
} >"$work/figures.txt"

# Benchmarks that could not measure: name and reason, once each.
awk -F, '$9 == "true" {
    name = $1; gsub(/"/, "", name); sub(/\/.*/, "", name)
    message = $10; gsub(/"/, "", message)
    if (!(name in seen)) { seen[name] = 1; print name "|" message }
}' "$work"/micro.csv "$work"/card-*.csv $([ -f "$work/submit.csv" ] && echo "$work/submit.csv") \
    >"$work/errors.txt"

cpu=$(awk -F': ' '/^model name/ { print $2; exit }' /proc/cpuinfo)
memory=$(awk '/^MemTotal/ { printf "%.1f GiB", $2 / 1048576 }' /proc/meminfo)
qt=$(dpkg-query -W -f='${Version}' libqt6core6 2>/dev/null || echo unknown)
machine="Machine: $cpu, $(nproc) cores, $memory, Linux $(uname -r), Debian $(cat /etc/debian_version), Qt $qt; $runs start-up runs per program and platform"

# One row per figure: name | what | unit | baseline name | baseline | goal kind | goal value.
# Goal kinds: ratio (figure / baseline at most), diff (figure - baseline at most, in MB), extra
# (figure - baseline below, in the row's unit), under (figure below, in the row's unit), none.
table_rows='
wizard.offscreen.first_frame|Start-up to first frame, offscreen|ms|text.offscreen.first_frame|bare 579 × 355 window with one label|ratio|1.2
wizard.xvfb.first_frame|Start-up to first frame, Xvfb|ms|text.xvfb.first_frame|bare 579 × 355 window with one label|ratio|1.2
wizard.offscreen.first_frame|Start-up to first frame, offscreen, against the bare window|ms|bare.offscreen.first_frame|bare 579 × 355 window|none|
wizard.xvfb.first_frame|Start-up to first frame, Xvfb, against the bare window|ms|bare.xvfb.first_frame|bare 579 × 355 window|none|
text.offscreen.first_frame|(floor) bare window with one label, offscreen|ms|bare.offscreen.first_frame|bare 579 × 355 window|none|
text.xvfb.first_frame|(floor) bare window with one label, Xvfb|ms|bare.xvfb.first_frame|bare 579 × 355 window|none|
wizard.offscreen.peak_rss_kb|Peak memory, offscreen|MB|text.offscreen.peak_rss_kb|bare window with one label|diff|3
wizard.xvfb.peak_rss_kb|Peak memory, Xvfb|MB|text.xvfb.peak_rss_kb|bare window with one label|diff|3
wizard.offscreen.peak_rss_kb|Peak memory, offscreen, against the bare window|MB|bare.offscreen.peak_rss_kb|bare 579 × 355 window|diff|10
wizard.xvfb.peak_rss_kb|Peak memory, Xvfb, against the bare window|MB|bare.xvfb.peak_rss_kb|bare 579 × 355 window|diff|10
wizard.offscreen.instructions|Start-up instructions to first frame, offscreen (callgrind)|M|text.offscreen.instructions|bare window with one label|none|
bare.offscreen.instructions|(floor) bare window, start-up instructions, offscreen (callgrind)|M||—|none|
wizard.offscreen.instructions|Start-up instructions to first frame, offscreen, against the same frame in plain Qt (callgrind)|M|frame.offscreen.instructions|the first frame drawn with plain Qt|none|
frame.offscreen.instructions|(floor) the first frame drawn with plain Qt, start-up instructions (callgrind)|M|text.offscreen.instructions|bare window with one label|none|
wizard.offscreen.first_frame|Start-up to first frame, offscreen, against the same frame in plain Qt|ms|frame.offscreen.first_frame|the first frame drawn with plain Qt|none|
wizard.xvfb.first_frame|Start-up to first frame, Xvfb, against the same frame in plain Qt|ms|frame.xvfb.first_frame|the first frame drawn with plain Qt|none|
wizard.offscreen.peak_rss_kb|Peak memory, offscreen, against the same frame in plain Qt|MB|frame.offscreen.peak_rss_kb|the first frame drawn with plain Qt|none|
wizard.xvfb.peak_rss_kb|Peak memory, Xvfb, against the same frame in plain Qt|MB|frame.xvfb.peak_rss_kb|the first frame drawn with plain Qt|none|
AddKey.1st|AddKey, 1st key|µs|Floor.Row|bare Qt row of the same four controls|none|
AddKey.2nd|AddKey, 2nd key (first new row)|µs|AddKey.1st|AddKey, 1st key|none|
AddKey.100th|AddKey, 100th key|µs|AddKey.1st|AddKey, 1st key|none|
AddKey.500th|AddKey, 500th key|µs|AddKey.1st|AddKey, 1st key|none|
AddKey.500th|AddKey, 500th key, against the 2nd|µs|AddKey.2nd|AddKey, 2nd key|ratio|1.2
Floor.Row.500th|(floor) bare Qt row added to a list of 499, against one added to a list of 1|µs|Floor.Row.2nd|bare Qt row added to a list of 1|none|
RemoveKey.middleOf500|RemoveKey, middle of 500 keys|µs|RemoveKey.middleOf10|RemoveKey, middle of 10 keys|ratio|2
RemoveKey.middleOf500|RemoveKey, middle of 500 keys, against the same removal in a bare Qt list of rows|µs|Floor.RemoveRow.middleOf500|bare Qt list of 500 rows, texts shifted up from the middle|none|
Floor.RemoveRow.middleOf500|(floor) bare Qt list of rows, middle of 500|µs|Floor.RemoveRow.middleOf10|same, middle of 10|none|
FillSummary.10keys|FillSummary, ten selected keys|µs|FillSummary.1key|FillSummary, one selected key|none|
GoToStep.0|GoToStep into step 0, presentation|µs|Floor.PageSwitch|bare Qt page switch|none|
GoToStep.1|GoToStep into step 1, keys|µs|Floor.PageSwitch|bare Qt page switch|none|
GoToStep.2|GoToStep into step 2, customer data|µs|Floor.PageSwitch|bare Qt page switch|none|
GoToStep.3|GoToStep into step 3, consent|µs|Floor.PageSwitch|bare Qt page switch|none|
GoToStep.4|GoToStep into step 4, registration type|µs|Floor.PageSwitch|bare Qt page switch|none|
GoToStep.5|GoToStep into step 5, summary (ten keys)|µs|Floor.PageSwitch|bare Qt page switch|none|
ReadTextFile.quarterLimit|ReadTextFile, a quarter of the size limit|ms|Floor.ReadAll.quarterLimit|QFile::readAll + fromUtf8|none|
ReadTextFile.limit|ReadTextFile, at the size limit|ms|Floor.ReadAll.limit|QFile::readAll + fromUtf8|none|
Window.quarterLimitText|Window built and painted, presentation text a quarter of the limit|ms|Window.shippedText|same, shipped text|none|
Window.limitText|Window built and painted, presentation text at the limit|ms|Window.shippedText|same, shipped text|extra|500
Floor.ShowText.limit|(floor) bare QPlainTextEdit, text at the limit read and shown|ms||—|none|
Url.10keysMaxFields|Registration URL, ten keys, every field at maximum length|µs|Floor.Url|same pieces joined, unescaped|none|
Card.pdf|Registration card laid out and rendered to PDF, again|ms|Floor.Pdf|bare PDF page, one line|under|100
Card.pdfFirst|Registration card laid out and rendered to PDF, first in the process|ms|Floor.Pdf|bare PDF page, one line|under|100
Card.submit|Registration card handed to a raw queue of a private CUPS scheduler (root only)|ms|Card.pdf|card rendered to PDF, again|none|
text_words.offscreen.first_frame|Start-up to first frame, offscreen, both texts at the limit: shipped text repeated|ms|||under|500
text_words.offscreen.peak_rss_kb|Peak memory, offscreen, both texts at the limit: shipped text repeated|MB|wizard.offscreen.peak_rss_kb|shipped texts|diff|50
text_oneline.offscreen.first_frame|Start-up to first frame, offscreen, both texts at the limit: one line of words, no line break|ms|||under|500
text_oneline.offscreen.peak_rss_kb|Peak memory, offscreen, both texts at the limit: one line of words, no line break|MB|wizard.offscreen.peak_rss_kb|shipped texts|diff|50
text_oneword.offscreen.first_frame|Start-up to first frame, offscreen, both texts at the limit: one word|ms|||under|500
text_oneword.offscreen.peak_rss_kb|Peak memory, offscreen, both texts at the limit: one word|MB|wizard.offscreen.peak_rss_kb|shipped texts|diff|50
text_nul.offscreen.first_frame|Start-up to first frame, offscreen, both texts at the limit: NUL bytes|ms|||under|500
text_nul.offscreen.peak_rss_kb|Peak memory, offscreen, both texts at the limit: NUL bytes|MB|wizard.offscreen.peak_rss_kb|shipped texts|diff|50
text_controls.offscreen.first_frame|Start-up to first frame, offscreen, both texts at the limit: control bytes among letters|ms|||under|500
text_controls.offscreen.peak_rss_kb|Peak memory, offscreen, both texts at the limit: control bytes among letters|MB|wizard.offscreen.peak_rss_kb|shipped texts|diff|50
text_binary.offscreen.first_frame|Start-up to first frame, offscreen, both texts at the limit: random bytes|ms|||under|500
text_binary.offscreen.peak_rss_kb|Peak memory, offscreen, both texts at the limit: random bytes|MB|wizard.offscreen.peak_rss_kb|shipped texts|diff|50
text_latin1.offscreen.first_frame|Start-up to first frame, offscreen, both texts at the limit: invalid UTF-8 (Windows-1252)|ms|||under|500
text_latin1.offscreen.peak_rss_kb|Peak memory, offscreen, both texts at the limit: invalid UTF-8 (Windows-1252)|MB|wizard.offscreen.peak_rss_kb|shipped texts|diff|50
text_longlines.offscreen.first_frame|Start-up to first frame, offscreen, both texts at the limit: lines of 20 000 characters|ms|||under|500
text_longlines.offscreen.peak_rss_kb|Peak memory, offscreen, both texts at the limit: lines of 20 000 characters|MB|wizard.offscreen.peak_rss_kb|shipped texts|diff|50
text_words.xvfb.first_frame|Start-up to first frame, Xvfb, both texts at the limit: shipped text repeated|ms|||under|500
text_words.xvfb.peak_rss_kb|Peak memory, Xvfb, both texts at the limit: shipped text repeated|MB|wizard.xvfb.peak_rss_kb|shipped texts|diff|50
text_oneline.xvfb.first_frame|Start-up to first frame, Xvfb, both texts at the limit: one line of words, no line break|ms|||under|500
text_oneline.xvfb.peak_rss_kb|Peak memory, Xvfb, both texts at the limit: one line of words, no line break|MB|wizard.xvfb.peak_rss_kb|shipped texts|diff|50
text_oneword.xvfb.first_frame|Start-up to first frame, Xvfb, both texts at the limit: one word|ms|||under|500
text_oneword.xvfb.peak_rss_kb|Peak memory, Xvfb, both texts at the limit: one word|MB|wizard.xvfb.peak_rss_kb|shipped texts|diff|50
text_nul.xvfb.first_frame|Start-up to first frame, Xvfb, both texts at the limit: NUL bytes|ms|||under|500
text_nul.xvfb.peak_rss_kb|Peak memory, Xvfb, both texts at the limit: NUL bytes|MB|wizard.xvfb.peak_rss_kb|shipped texts|diff|50
text_controls.xvfb.first_frame|Start-up to first frame, Xvfb, both texts at the limit: control bytes among letters|ms|||under|500
text_controls.xvfb.peak_rss_kb|Peak memory, Xvfb, both texts at the limit: control bytes among letters|MB|wizard.xvfb.peak_rss_kb|shipped texts|diff|50
text_binary.xvfb.first_frame|Start-up to first frame, Xvfb, both texts at the limit: random bytes|ms|||under|500
text_binary.xvfb.peak_rss_kb|Peak memory, Xvfb, both texts at the limit: random bytes|MB|wizard.xvfb.peak_rss_kb|shipped texts|diff|50
text_latin1.xvfb.first_frame|Start-up to first frame, Xvfb, both texts at the limit: invalid UTF-8 (Windows-1252)|ms|||under|500
text_latin1.xvfb.peak_rss_kb|Peak memory, Xvfb, both texts at the limit: invalid UTF-8 (Windows-1252)|MB|wizard.xvfb.peak_rss_kb|shipped texts|diff|50
text_longlines.xvfb.first_frame|Start-up to first frame, Xvfb, both texts at the limit: lines of 20 000 characters|ms|||under|500
text_longlines.xvfb.peak_rss_kb|Peak memory, Xvfb, both texts at the limit: lines of 20 000 characters|MB|wizard.xvfb.peak_rss_kb|shipped texts|diff|50
'

table=$(printf '%s' "$table_rows" | awk -F'|' -v figures="$work/figures.txt" \
    -v errors="$work/errors.txt" -v texts_only="$texts_only" '
    BEGIN {
        while ((getline line < figures) > 0) {
            split(line, kv, " ")
            value[kv[1]] = kv[2]
        }
        while ((getline line < errors) > 0) {
            split(line, kv, "|")
            failed[kv[1]] = 1
        }
        print "| Figure | Median | Baseline | Baseline median | Ratio | Goal | Met |"
        print "|---|---|---|---|---|---|---|"
    }
    function shown(name, unit, v) {
        if (name == "") return "—"
        if (name in failed) return "not measured (see below)"
        v = value[name]
        if (v == "") return "n/a"
        if (unit == "ms") return sprintf("%.1f ms", v / 1000)
        if (unit == "MB") return sprintf("%.1f MB", v / 1024)
        if (unit == "M") return sprintf("%.1f M", v / 1000000)
        if (v < 10) return sprintf("%.2f µs", v)
        return sprintf("%.0f µs", v)
    }
    NF >= 6 {
        if ((texts_only == "true") != ($1 ~ /^text_/)) next
        v = value[$1]; b = ($4 == "") ? "" : value[$4]
        known = (v != "" && !($1 in failed))
        ratio = (known && b > 0) ? sprintf("%.2f", v / b) : "—"
        goal = "—"; met = "—"
        limit = ($3 == "ms") ? $7 * 1000 : $7
        if ($3 == "MB" && known && b > 0) ratio = sprintf("%+.1f MB", (v - b) / 1024)
        if ($6 == "ratio") {
            goal = "ratio ≤ " $7
            met = (known && b > 0 && v / b <= $7) ? "yes" : "no"
        } else if ($6 == "diff") {
            ratio = known ? sprintf("+%.1f MB", (v - b) / 1024) : "—"
            goal = "≤ baseline + " $7 " MB"
            met = (known && (v - b) / 1024 <= $7) ? "yes" : "no"
        } else if ($6 == "extra") {
            ratio = known ? sprintf("+%.1f %s", (v - b) / (($3 == "ms") ? 1000 : 1), $3) : "—"
            goal = "baseline + < " $7 " " $3
            met = (known && v - b < limit) ? "yes" : "no"
        } else if ($6 == "under") {
            goal = "< " $7 " " $3
            met = (known && v < limit) ? "yes" : "no"
        }
        printf "| %s | %s | %s | %s | %s | %s | %s |\n", $2, shown($1, $3), $5, shown($4, $3), ratio, goal, met
    }')
if [ -s "$work/errors.txt" ]; then
    table+=$'\n\nNot measured:\n'
    table+=$(awk -F'|' '{ printf "- %s: %s\n", $1, $2 }' "$work/errors.txt")
fi

# Where start-up time goes: the median moment of each phase, per program and platform.
phases=$(awk '
    BEGIN {
        print "| Start-up phase (median, ms since exec) | main() | QApplication | window built | first frame | peak RSS |"
        print "|---|---|---|---|---|---|"
    }
    { split($1, part, "."); value[part[1] "." part[2], part[3]] = $2; seen[part[1] "." part[2]] = 1 }
    END {
        n = split("wizard.offscreen bare.offscreen text.offscreen frame.offscreen wizard.xvfb bare.xvfb text.xvfb frame.xvfb", keys, " ")
        for (i = 1; i <= n; ++i) {
            k = keys[i]
            if (!(k in seen)) continue
            printf "| %s | %.1f | %.1f | %.1f | %.1f | %.1f MB |\n", k, value[k, "main"] / 1000,
                value[k, "application"] / 1000, value[k, "window"] / 1000,
                value[k, "first_frame"] / 1000, value[k, "peak_rss_kb"] / 1024
        }
    }' <(grep -E '^(wizard|bare|text|frame)\.' "$work/figures.txt"))

report=$(printf '%s\n\n%s\n\n%s\n' "$machine" "$table" "$phases")
printf '%s\n' "$report"
if [ -n "$output" ]; then
    printf '%s\n' "$report" >"$output"
fi
