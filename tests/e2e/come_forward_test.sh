#!/usr/bin/env bash
# Starting the program again brings the running wizard forward, on a real X server with a
# window manager:
#
#   come_forward_test.sh --program PATH --artefacts DIR [--asking]
#
# The user goes to the key page and types part of a key number, then works in another
# program's window (xmessage) that covers the wizard, and starts the program again. The second
# start ends at once with status 0, without a word or a window; the wizard is on top and has
# the keyboard, with the digits typed before, and the typing goes on where it was.
# --asking: the wizard has its quit question open when it is covered; the question comes
# forward with the wizard and keeps the keyboard until it is answered.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/e2e/lib.sh
source "$here/lib.sh"

program=
artefacts=
asking=no
while [ $# -gt 0 ]; do
    case $1 in
        --program) program=$2; shift 2 ;;
        --artefacts) artefacts=$2; shift 2 ;;
        --asking) asking=yes; shift ;;
        *) echo "unknown argument: $1" >&2; exit 2 ;;
    esac
done
[ -n "$program" ] && [ -n "$artefacts" ] || { echo "usage: see the head of $0" >&2; exit 2; }

e2e_begin "come-forward-$asking" "$artefacts"
e2e_require_tools xmessage xclip
e2e_start_display
e2e_start_program "$program" CUPS_SERVER="$e2e_work/no-scheduler.sock"

# The text selected on the display (X's primary selection), as another program reads it.
selected_text() {
    xclip -o -selection primary 2>/dev/null
}

# The window on top of all others that the window manager keeps.
top_window() {
    xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/.*, //' | xargs printf '%d\n'
}

e2e_step "the user types part of a key number"
e2e_click_next
e2e_click_key_number
e2e_type 123
e2e_capture typed
question=
if [ "$asking" = yes ]; then
    e2e_key Escape
    question=$(e2e_wait_for_message_box) || e2e_fail "the quit question did not come up"
fi

e2e_step "another program's window covers the wizard and has the keyboard"
xmessage -geometry 1200x760+0+0 -title "another program" \
    "Another program, working over the wizard." >/dev/null 2>&1 </dev/null &
e2e_track $!
other=$(timeout 20 xdotool search --sync --onlyvisible --name '^another program$' | head -n 1)
[ -n "$other" ] || e2e_fail "the covering window did not appear"
e2e_wait 10 e2e_is_active "$other" || xdotool mousemove --window "$other" 600 300 click 1
e2e_wait 10 e2e_is_active "$other" || e2e_fail "the covering window does not have the keyboard"
# The user works in it: a click and a key press, later than anything done in the wizard.
xdotool mousemove --window "$other" 600 300 click 1
xdotool key --window "$other" shift
e2e_wait 10 e2e_is_active "$other" || e2e_fail "the covering window lost the keyboard"
[ "$(top_window)" = "$((other))" ] || e2e_fail "the covering window is not on top"
e2e_capture_screen covered

e2e_step "the program is started again"
second_log="$e2e_work/second.log"
env -u QT_QPA_PLATFORM -u QT_ACCESSIBILITY -u WAYLAND_DISPLAY -u DBUS_SESSION_BUS_ADDRESS \
    LC_ALL=C.UTF-8 HOME="$e2e_work/home" XDG_RUNTIME_DIR="$e2e_work/runtime" \
    XDG_DATA_HOME="$e2e_work/xdg/data" XDG_CONFIG_HOME="$e2e_work/xdg/config" \
    CUPS_SERVER="$e2e_work/no-scheduler.sock" \
    timeout 15 "$program" >"$second_log" 2>&1 </dev/null
status=$?
[ "$status" -eq 0 ] || e2e_fail "the second start ended with status $status: $(cat "$second_log")"
[ ! -s "$second_log" ] || e2e_fail "the second start wrote: $(cat "$second_log")"
windows=$(xdotool search --all --onlyvisible --name '^Registrazione nuovo utente - Oriv - ' |
    wc -l)
[ "$windows" -eq 1 ] || e2e_fail "$windows windows of the program are on the screen"

if [ "$asking" = yes ]; then
    e2e_step "the question comes forward with the keyboard, over the wizard"
    e2e_wait 10 e2e_is_active "$question" ||
        e2e_fail "the question is not the active window (active: $(xdotool getactivewindow))"
    e2e_wait 10 test "$(top_window)" = "$((question))" || e2e_fail "the question is not on top"
    e2e_capture_screen forward
    e2e_key n
    e2e_wait 10 e2e_box_closed "$question" || e2e_fail "the question stayed open"
fi
e2e_step "the wizard comes forward with the keyboard"
e2e_wait 10 e2e_is_active "$e2e_window" ||
    e2e_fail "the wizard is not the active window (active: $(xdotool getactivewindow))"
kill -0 "$e2e_program_pid" 2>/dev/null || e2e_fail "the running wizard ended"
if [ "$asking" = no ]; then
    e2e_wait 10 test "$(top_window)" = "$((e2e_window))" || e2e_fail "the wizard is not on top"
    e2e_capture_screen forward
fi

e2e_step "what was typed is there, and typing goes on in the same box"
e2e_key End
e2e_type 45
e2e_key ctrl+a
e2e_wait 5 test "$(selected_text)" = 12345 ||
    e2e_fail "the key number box holds \"$(selected_text)\", not \"12345\""
e2e_capture typed-on
echo "come-forward test passed; screenshots in $artefacts"
