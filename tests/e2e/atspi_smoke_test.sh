#!/usr/bin/env bash
# The program as a screen reader meets it: on a private X server with a window manager and a
# session bus with the accessibility bus of at-spi2-core, Debian's pyatspi finds the window,
# reads the step on show and the presentation text, and presses Next through the
# accessibility interface (atspi_smoke.py).
#
#   atspi_smoke_test.sh --program PATH --artefacts DIR [--text-file PATH]
#
# --text-file: the presentation text the program must show (default: the one beside the
# program's real location).
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)

if [ "${1:-}" != --inside-session ]; then
    if ! command -v dbus-run-session >/dev/null 2>&1; then
        echo "FAILED: dbus-run-session is missing: run scripts/install-deps.sh test" >&2
        exit 1
    fi
    # The session bus lives as long as the run, and goes with everything it started.
    exec dbus-run-session -- bash "$0" --inside-session "$@"
fi
shift

# shellcheck source=tests/e2e/lib.sh
source "$here/lib.sh"

program=
artefacts=
text_file=
while [ $# -gt 0 ]; do
    case $1 in
        --program) program=$2; shift 2 ;;
        --artefacts) artefacts=$2; shift 2 ;;
        --text-file) text_file=$2; shift 2 ;;
        *) echo "unknown argument: $1" >&2; exit 2 ;;
    esac
done
[ -n "$program" ] && [ -n "$artefacts" ] || { echo "usage: see the head of $0" >&2; exit 2; }
[ -n "$text_file" ] || text_file="$(dirname "$(readlink -f "$program")")/Registrazione.txt"

python=/usr/bin/python3
e2e_begin atspi "$artefacts"
"$python" -c 'import pyatspi' 2>/dev/null ||
    e2e_fail "Debian's python3-pyatspi is missing: run scripts/install-deps.sh test"
[ -f "$text_file" ] || e2e_fail "no presentation text at $text_file"
first_line=$(head -n 1 "$text_file" | tr -d '\r')

e2e_start_display
e2e_session_bus=yes
e2e_start_program "$program" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
e2e_capture start

timeout 60 "$python" "$here/atspi_smoke.py" "$first_line" || e2e_fail "the accessibility run failed"
e2e_capture after-next
