#!/usr/bin/env bash
# What a screen reader is told while the user works: on a private X server with a window
# manager and a session bus with the accessibility bus of at-spi2-core, Debian's pyatspi
# listens for the program's events (atspi_announcements.py): the step entered, a key selected
# or deselected by mouse, Space and Enter, a key added to the list and one removed, the hint
# of a field that left out a typed character.
#
#   atspi_announcements_test.sh --program PATH --artefacts DIR
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)

# shellcheck source=tests/e2e/lib.sh
source "$here/lib.sh"
e2e_in_session_bus "$0" "$@"
shift
e2e_read_arguments "" "$@"

python=/usr/bin/python3
e2e_begin announcements "$artefacts"
"$python" -c 'import pyatspi' 2>/dev/null ||
    e2e_fail "Debian's python3-pyatspi is missing: run scripts/install-deps.sh test"

e2e_start_display
e2e_session_bus=yes
# The listener is on the bus before the program joins it, as a screen reader would be.
timeout 120 "$python" "$here/atspi_announcements.py" "Guida pratica al fisco · Edizione 2024" \
    "$e2e_work/listening" &
listener=$!
e2e_track "$listener"
e2e_wait 30 test -s "$e2e_work/listening" || e2e_fail "the listener did not start"
e2e_start_program "$program" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 CUPS_SERVER="$e2e_work/no-scheduler.sock"
e2e_capture start

wait "$listener" || e2e_fail "a screen reader was not told what changed"
e2e_capture end
