#!/usr/bin/env bash
# The program on a Wayland session: Debian's weston with its headless backend, started and
# stopped here, and the program on Qt's Wayland plugin (QT_QPA_PLATFORM=wayland). Through the
# accessibility bus the window is found, the steps are walked and an on-line registration is
# completed (atspi_walk.py); the address that reaches the browser must be exactly the one
# expected; weston's screenshooter takes the first step. The window's size, frame and layout
# are checked inside the program by the Qt test given with --layout-test, run on the same
# compositor. As root, a fax registration prints the card through a private CUPS scheduler.
# The keyboard is checked on a second weston that takes its input from a private X server.
# Last, with both a Wayland and an X display and no platform chosen, the program must choose
# X (XWayland on a desktop) by itself.
#
#   wayland_test.sh --program PATH --layout-test PATH --artefacts DIR
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)

# shellcheck source=tests/e2e/lib.sh
source "$here/lib.sh"
e2e_in_session_bus "$0" "$@"
shift
# shellcheck source=tests/e2e/cups.sh
source "$here/cups.sh"

program=
layout_test=
artefacts=
while [ $# -gt 0 ]; do
    case $1 in
        --program) program=$2; shift 2 ;;
        --layout-test) layout_test=$2; shift 2 ;;
        --artefacts) artefacts=$2; shift 2 ;;
        *) echo "unknown argument: $1" >&2; exit 2 ;;
    esac
done
[ -n "$program" ] && [ -n "$layout_test" ] && [ -n "$artefacts" ] ||
    { echo "usage: see the head of $0" >&2; exit 2; }

python=/usr/bin/python3
site=https://www.oriv.example
first_title="Guida pratica al fisco · Edizione 2024"
first_code=FISCO24CD

e2e_begin wayland "$artefacts"
e2e_require_tools weston
[ -n "$(find /usr/lib -path '*platforms/libqwayland-generic.so' -print -quit 2>/dev/null)" ] ||
    e2e_fail "Qt's Wayland plugin is missing (qt6-wayland): run scripts/install-deps.sh test"
"$python" -c 'import pyatspi' 2>/dev/null ||
    e2e_fail "Debian's python3-pyatspi is missing: run scripts/install-deps.sh test"

# weston_start: the compositor on a socket of its own in the run's private runtime directory.
# The pixman renderer draws real pixels, which the screenshooter (--debug) reads back.
weston_start() {
    XDG_RUNTIME_DIR="$e2e_work/runtime" weston --backend=headless-backend.so --use-pixman \
        --socket=wl-orivreg --width=1280 --height=800 --idle-time=0 --debug --no-config \
        >"$e2e_work/weston.log" 2>&1 </dev/null &
    e2e_track $!
    e2e_wait 10 test -S "$e2e_work/runtime/wl-orivreg" ||
        e2e_fail "weston did not start: $(tail -n 3 "$e2e_work/weston.log")"
}

# wayland_env: a plain Wayland session with no desktop environment; xdg-open then hands the
# address to the program named by BROWSER.
wayland_env=(-u DISPLAY -u XDG_CURRENT_DESKTOP -u XDG_SESSION_DESKTOP -u DESKTOP_SESSION
    -u KDE_FULL_SESSION -u GNOME_DESKTOP_SESSION_ID -u QT_SCALE_FACTOR -u QT_ACCESSIBILITY
    LC_ALL=C.UTF-8 HOME="$e2e_work/home" XDG_RUNTIME_DIR="$e2e_work/runtime"
    XDG_DATA_HOME="$e2e_work/xdg/data" XDG_CONFIG_HOME="$e2e_work/xdg/config"
    XDG_DATA_DIRS="$e2e_work/xdg/data" XDG_CONFIG_DIRS="$e2e_work/xdg/config"
    XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=wl-orivreg
    CUPS_SERVER="$e2e_work/no-scheduler.sock")
# A sanitized build: the leaks a desktop session's libraries keep are not the program's.
e2e_leak_suppressions wayland_env
# Mesa is built without frame pointers: only the slow unwinder finds it in a leak's stack.
[ -z "${LSAN_OPTIONS:-}" ] ||
    wayland_env+=(ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}fast_unwind_on_malloc=0")

weston_start
e2e_step "weston runs headless on wl-orivreg"

e2e_step "size, frame and layout of the window, inside the program"
env "${wayland_env[@]}" QT_QPA_PLATFORM=wayland "$layout_test" >"$e2e_work/layout.log" 2>&1 ||
    { cat "$e2e_work/layout.log" >&2; e2e_fail "the window is not right on Wayland"; }
grep -E '^(PASS|FAIL|Totals)' "$e2e_work/layout.log"

e2e_make_recording_browser
env "${wayland_env[@]}" QT_QPA_PLATFORM=wayland QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
    BROWSER="$e2e_work/browser" "$program" >"$e2e_work/program.log" 2>&1 </dev/null &
e2e_program_pid=$!
e2e_track "$e2e_program_pid"

# One step on screen, as weston draws it: the screenshooter writes into the current directory.
sleep 3
kill -0 "$e2e_program_pid" 2>/dev/null || e2e_fail "the program ended at start"
(cd "$e2e_work" && env "${wayland_env[@]}" timeout 20 weston-screenshooter) ||
    e2e_fail "weston's screenshooter took no picture"
shot=$(ls "$e2e_work"/wayland-screenshot-*.png 2>/dev/null | head -n 1)
[ -n "$shot" ] || e2e_fail "weston's screenshooter wrote no file"
e2e_shot_file start
mv "$shot" "$e2e_last_shot"
e2e_step "screenshot: $e2e_last_shot"

number=123456
email="anna+ordini@bianchi.example"
printf '%s\n' "Numero	$number" "Rag. Sociale (*)	TIPOGRAFIA BIANCHI & FIGLI S.R.L." \
    "Indirizzo (*)	VIA EMILIA 112/A" "Città (*)	BOLOGNA" "CAP (*)	40121" \
    "Provincia (*)	BO" "E-mail (*)	$email" "Tel. (*)	051 123456" >"$e2e_work/fields"
timeout 90 "$python" "$here/atspi_walk.py" "$e2e_work/fields" "$first_title" ||
    e2e_fail "the registration could not be completed through the accessibility bus"
e2e_wait_for_exit 15

expected="$site/home.htm?$site/asp/OrivReg/index.asp?C0=MA-$number&AC0=$first_code"
expected+="&RAGSOCIALE=$(e2e_escape_query_value "TIPOGRAFIA BIANCHI & FIGLI S.R.L.")"
expected+="&ESTENSIONE=&COD_INTERL=&E_MAIL=$(e2e_escape_query_value "$email")"
expected+="&INDIRIZZO=$(e2e_escape_query_value "VIA EMILIA 112/A")&CAP=40121"
expected+="&CITTA=BOLOGNA&PROVINCIA=BO&TELEFONO=$(e2e_escape_query_value "051 123456")&FAX=&PI="
e2e_wait 10 test -s "$e2e_recorded_url" || e2e_fail "no address reached the browser"
recorded=$(cat "$e2e_recorded_url")
if [ "$recorded" != "$expected" ]; then
    echo "expected: $expected" >&2
    echo "recorded: $recorded" >&2
    e2e_fail "the address that reached the browser is not the one expected"
fi
e2e_step "the browser received: $recorded"

# By fax: the card prints through a private CUPS scheduler (as root; without root this part is
# left out and said so).
if [ "$(id -u)" -eq 0 ]; then
    cups_start "$e2e_work/cups"
    env "${wayland_env[@]}" CUPS_SERVER="$CUPS_SERVER" QT_QPA_PLATFORM=wayland \
        QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" >"$e2e_work/program.log" 2>&1 </dev/null &
    e2e_program_pid=$!
    e2e_track "$e2e_program_pid"
    timeout 90 "$python" "$here/atspi_walk.py" "$e2e_work/fields" "$first_title" fax ||
        e2e_fail "the fax registration could not be completed through the accessibility bus"
    e2e_wait_for_exit 15
    document=$(cups_last_document) || e2e_fail "the queue received no document"
    pdftotext -layout "$document" "$e2e_work/card.txt" || e2e_fail "the card has no text"
    for text in "TIPOGRAFIA BIANCHI & FIGLI S.R.L." "VIA EMILIA 112/A" "$email" \
        "$number - $first_title (n.s.: MA-$number)"; do
        cups_text_contains "$e2e_work/card.txt" "$text" || e2e_fail "the card lacks \"$text\""
    done
    e2e_step "the card printed with the data entered"
else
    e2e_step "not root: the fax registration (a private CUPS scheduler) is left out"
fi

# The keyboard, through the compositor: a second weston, which takes its input from a private X
# server that xdotool types into, and the program on it.
e2e_start_display
DISPLAY="$DISPLAY" XDG_RUNTIME_DIR="$e2e_work/runtime" weston --backend=x11-backend.so \
    --use-pixman --socket=wl-keyboard --width=1000 --height=700 --idle-time=0 --no-config \
    >"$e2e_work/weston-keyboard.log" 2>&1 </dev/null &
e2e_track $!
e2e_wait 10 test -S "$e2e_work/runtime/wl-keyboard" ||
    e2e_fail "weston on X did not start: $(tail -n 3 "$e2e_work/weston-keyboard.log")"
env "${wayland_env[@]}" WAYLAND_DISPLAY=wl-keyboard QT_QPA_PLATFORM=wayland \
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" >"$e2e_work/program.log" 2>&1 </dev/null &
e2e_program_pid=$!
e2e_track "$e2e_program_pid"
timeout 90 "$python" "$here/atspi_keyboard.py" "$first_title" ||
    e2e_fail "the wizard could not be worked from the keyboard on Wayland"
e2e_wait_for_exit 15

# Both displays and no platform chosen: the program runs on X by itself.
env -u QT_QPA_PLATFORM "${wayland_env[@]}" DISPLAY="$DISPLAY" "$program" \
    >"$e2e_work/choice.log" 2>&1 </dev/null &
choice_pid=$!
e2e_track "$choice_pid"
window=$(timeout 30 xdotool search --sync --all --onlyvisible --pid "$choice_pid" \
    --name '^Registrazione nuovo utente - Oriv - ' | head -n 1)
[ -n "$window" ] || e2e_fail "with both displays, the window did not come up on X"
e2e_step "with both displays and no platform chosen, the window is on X ($window)"
echo "Wayland run passed"
