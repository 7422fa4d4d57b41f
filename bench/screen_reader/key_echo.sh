#!/usr/bin/env bash
# Keypress to echo with and without a screen reader: the program on a private X server with a
# window manager, a session bus and the accessibility bus; key_echo.py presses keys in the key
# number box and times their effect: with no screen reader, with Orca writing its debug log as
# the screen-reader test runs it, and with Orca as on a user's desktop. Speech goes to no sound
# device. Needs the test packages (scripts/install-deps.sh test).
#
#   bench/screen_reader/key_echo.sh [--program PATH] [--keys N]
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)

# shellcheck source=tests/e2e/lib.sh
source "$root/tests/e2e/lib.sh"
# shellcheck source=tests/e2e/orca_lib.sh
source "$root/tests/e2e/orca_lib.sh"
e2e_in_session_bus "$0" "$@"
shift

program="$root/build/orivreg"
keys=120
while [ $# -gt 0 ]; do
    case $1 in
        --program) program=$2; shift 2 ;;
        --keys) keys=$2; shift 2 ;;
        *) echo "usage: see the head of $0" >&2; exit 2 ;;
    esac
done

e2e_begin key-echo "$(mktemp -d /tmp/orivreg-key-echo-shots.XXXXXX)"
e2e_start_display
e2e_session_bus=yes

# measure LABEL: starts the program, runs the measurement, ends the program.
measure() {
    rm -f "$e2e_work/listening"
    /usr/bin/python3 "$here/key_echo.py" "$e2e_work/listening" "$keys" >"$e2e_work/result" 2>&1 &
    local listener=$!
    e2e_wait 30 test -s "$e2e_work/listening" || e2e_fail "the listener did not start"
    e2e_start_program "$program" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LANG=it_IT.UTF-8 \
        LC_ALL=it_IT.UTF-8 ${LOCPATH:+LOCPATH="$LOCPATH"} CUPS_SERVER="$e2e_work/no-scheduler.sock"
    wait "$listener" || e2e_fail "the measurement failed: $(tail -n 5 "$e2e_work/result")"
    printf '%-22s %s\n' "$1" "$(tail -n 1 "$e2e_work/result")"
    kill "$e2e_program_pid" 2>/dev/null
    wait "$e2e_program_pid" 2>/dev/null
    grep -c 'keyEventError' "$e2e_work/program.log" | sed 's/^/  key events the bridge gave up waiting for: /'
}

orca_italian_locale
measure "no screen reader"
orca_start
measure "Orca, debug log on"
orca_stop
orca_start --no-log
measure "Orca as on a desktop"
orca_stop
