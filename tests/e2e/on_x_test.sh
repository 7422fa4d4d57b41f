#!/usr/bin/env bash
# Runs a Qt test program on Qt's X11 plugin, on a private X server with openbox, so that the
# input it makes with xdotool is the real thing: pointer moves, wheel turns and key presses
# that come from the X server.
#
#   on_x_test.sh --program TEST --artefacts DIR [--characters TEXT]
#
# --characters: letters beyond ASCII that the test types, mapped to spare keys of the server.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/e2e/lib.sh
source "$here/lib.sh"
characters=
e2e_read_arguments "characters" "$@"

e2e_begin "$(basename "$program")" "$artefacts"
e2e_start_display
e2e_map_characters "$characters"
[ -x "$program" ] || e2e_fail "no test program at $program"

status=0
env -u WAYLAND_DISPLAY -u QT_SCALE_FACTOR QT_QPA_PLATFORM=xcb QT_ACCESSIBILITY=1 \
    "$program" >"$e2e_work/test.log" 2>&1 || status=$?
cat "$e2e_work/test.log"
[ "$status" -eq 0 ] || e2e_fail "$(basename "$program") failed"
# A skip inside the program would leave the behaviour untested.
if grep -q '^SKIP' "$e2e_work/test.log"; then
    e2e_fail "$(basename "$program") skipped a test on the X server"
fi
echo "PASSED: $(basename "$program") on $DISPLAY"
