#!/usr/bin/env bash
# What a screen reader is told while the user works: on a private X server with a window
# manager and a session bus with the accessibility bus of at-spi2-core, Debian's pyatspi
# listens for the program's events (atspi_announcements.py): the step entered, a key selected
# or deselected by mouse, Space and Enter, a key added to the list and one removed.
#
#   atspi_announcements_test.sh --program PATH --artefacts DIR
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)

if [ "${1:-}" != --inside-session ]; then
    if ! command -v dbus-run-session >/dev/null 2>&1; then
        echo "FAILED: dbus-run-session is missing: run scripts/install-deps.sh test" >&2
        exit 1
    fi
    exec dbus-run-session -- bash "$0" --inside-session "$@"
fi
shift

# shellcheck source=tests/e2e/lib.sh
source "$here/lib.sh"

program=
artefacts=
while [ $# -gt 0 ]; do
    case $1 in
        --program) program=$2; shift 2 ;;
        --artefacts) artefacts=$2; shift 2 ;;
        *) echo "unknown argument: $1" >&2; exit 2 ;;
    esac
done
[ -n "$program" ] && [ -n "$artefacts" ] || { echo "usage: see the head of $0" >&2; exit 2; }

python=/usr/bin/python3
e2e_begin announcements "$artefacts"
"$python" -c 'import pyatspi' 2>/dev/null ||
    e2e_fail "Debian's python3-pyatspi is missing: run scripts/install-deps.sh test"

e2e_start_display
e2e_session_bus=yes
e2e_start_program "$program" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 CUPS_SERVER="$e2e_work/no-scheduler.sock"
e2e_capture start

timeout 90 "$python" "$here/atspi_announcements.py" "Guida pratica al fisco · Edizione 2024" ||
    e2e_fail "a screen reader was not told what changed"
e2e_capture end
