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

# shellcheck source=tests/e2e/lib.sh
source "$here/lib.sh"
e2e_in_session_bus "$0" "$@"
shift

text_file=
e2e_read_arguments "text-file" "$@"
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
