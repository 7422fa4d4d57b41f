#!/usr/bin/env bash
# Keys held down, and pressed in quick succession, as the program's questions appear: a real X
# server with a window manager and real auto-repeat; the keyboard driven with xdotool.
#
#   held_keys_test.sh --program PATH --artefacts DIR --case CASE
#
#   enter-online, enter-fax: Enter held on the summary through the pause and the appearance of
#       the success question. The question stays open, nothing is confirmed; answered No, the
#       wizard stays. Then Enter pressed twice quickly once the question has been on screen for
#       a while answers it: Sì, and the program ends.
#   impatient-online, impatient-fax: Enter pressed every 100 ms from "Completa" on, for 1.4 s;
#       the question appears after about a second and the presses of its first moments leave
#       it open. Enter pressed 0.7 s after it appeared answers it: Sì, and the program ends.
#   impatient-quit: Escape, then Enter every 100 ms, four times, as the quit question comes
#       up: it stays open; Enter 0.7 s after it appeared answers Sì, and the program ends.
# The fax runs need root (a private CUPS scheduler).
#   delete: Delete held on a key row; the delete question stays open, no key is removed.
#   escape: Escape held; the quit question stays open (the same box all along).
#   quit-by-HOW-online, quit-by-HOW-fax (HOW: escape, button, alt-f4): a quit request during
#       the pause does nothing, nor does the outcome question come twice; after No, the same
#       request asks to quit, and Sì ends the program.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/e2e/lib.sh
source "$here/lib.sh"
# shellcheck source=tests/e2e/cups.sh
source "$here/cups.sh"

case_name=
e2e_read_arguments "case=case_name" "$@"
e2e_require_arguments case_name

way=online
case $case_name in *-fax) way=fax ;; esac

e2e_begin "held-keys-$case_name" "$artefacts"
cups_prepare "$way"
e2e_start_display 1280x800
# The server repeats a held key as a keyboard does: after 300 ms, 30 times a second.
xset r on r rate 300 30 || e2e_fail "cannot switch the keyboard's auto-repeat on"
xset q | grep -q 'auto repeat:  on' || e2e_fail "the keyboard does not repeat"
e2e_start_program "$program" "${cups_program_env[@]}"

# hold KEY SECONDS: the key goes down, stays down, comes up.
hold() {
    xdotool keydown "$1"
    sleep "$2"
    xdotool keyup "$1"
    sleep 0.3
}

# The program's open message box, if any (its window id).
open_box() {
    xdotool search --all --onlyvisible --pid "$e2e_program_pid" \
        --name '^Registrazione nuovo utente$' 2>/dev/null | head -n 1
}

# The size of a box, which follows its text.
box_size() {
    xdotool getwindowgeometry "$1" | sed -n 's/.*Geometry: //p'
}

# quit_by escape|button|alt-f4: the user asks to quit.
quit_by() {
    case $1 in
        escape) xdotool key Escape ;;
        button)
            xdotool mousemove --window "$e2e_window" $((e2e_client_w - 5 - 50)) \
                "$e2e_buttons_y" click 1
            ;;
        alt-f4) xdotool key alt+F4 ;;
        *) e2e_fail "unknown way of quitting $1" ;;
    esac
}

# press_every_100ms KEY COUNT: an impatient user. One xdotool keeps the pace, also on a busy
# machine.
press_every_100ms() {
    local keys=()
    local i
    for ((i = 0; i < $2; ++i)); do
        keys+=("$1")
    done
    xdotool key --delay 100 "${keys[@]}"
}

# press_until_stopped KEY SECONDS: the key pressed every 100 ms for at most that long, until
# the file stop-pressing appears in the work directory.
press_until_stopped() {
    local end
    end=$(awk -v now="$(date +%s.%N)" -v span="$2" 'BEGIN { printf "%.3f", now + span }')
    while [ ! -e "$e2e_work/stop-pressing" ] &&
        awk -v end="$end" -v now="$(date +%s.%N)" 'BEGIN { exit !(now < end) }'; do
        xdotool key "$1"
        sleep 0.1
    done
}

# when_a_box_appears SECONDS: waits for a message box of the program and prints the moment it
# was first seen on screen (seconds since the epoch).
when_a_box_appears() {
    local deadline=$(($(date +%s) + $1))
    while [ "$(date +%s)" -le "$deadline" ]; do
        if [ -n "$(open_box)" ]; then
            date +%s.%N
            return 0
        fi
        sleep 0.02
    done
    return 1
}

# answer_at MOMENT DELAY KEY: presses the key DELAY seconds after the moment.
answer_at() {
    local wait
    wait=$(awk -v at="$1" -v delay="$2" -v now="$(date +%s.%N)" \
        'BEGIN { w = at + delay - now; printf "%.3f", (w > 0 ? w : 0) }')
    sleep "$wait"
    xdotool key "$3"
}

running() {
    kill -0 "$e2e_program_pid" 2>/dev/null || e2e_fail "the program ended: $1"
}

add_key() {
    e2e_click_key_number
    e2e_type 123456
    e2e_key Tab Down Return
}

reach_summary() {
    e2e_click_next
    add_key
    e2e_click_next
    # Customer data, in tab order from the company name.
    e2e_type "ORIV SRL"
    e2e_key Tab Tab Tab
    e2e_type "VIA ROMA 1"
    e2e_key Tab
    e2e_type BOLOGNA
    e2e_key Tab
    e2e_type 40121
    e2e_key Tab
    e2e_type BO
    e2e_key Tab Tab
    e2e_type mario@oriv.example
    e2e_key Tab
    e2e_type "051 123456"
    e2e_click_next
    e2e_click $((e2e_page_x + e2e_page_w / 4)) $((e2e_page_y + e2e_page_h - 5 - 9))
    e2e_click_next
    if [ "$way" = fax ]; then
        e2e_key space
    else
        # "Tramite fax" has the focus, with or without a printer: on to "On line".
        e2e_key Down space
    fi
    e2e_click_next
    e2e_capture summary
    [ -z "$(open_box)" ] || e2e_fail "a message came up on the way to the summary"
}

case $case_name in
    enter-online | enter-fax)
        reach_summary
        e2e_step "Enter held on the summary through the pause and the question"
        rm -f "$e2e_recorded_url"
        hold Return 3
        running "holding Enter confirmed the registration"
        box=$(e2e_wait_for_message_box) || e2e_fail "no question came up"
        e2e_capture_screen question-after-held-enter
        sleep 1
        [ "$(open_box)" = "$box" ] || e2e_fail "the question did not stay open"
        if [ "$way" = online ]; then
            [ -s "$e2e_recorded_url" ] || e2e_fail "no address reached the browser"
        fi
        e2e_answer_message_box n answered-no
        running "the wizard ended after No"
        [ -z "$(open_box)" ] || e2e_fail "another message came up after No"

        e2e_step "a quick double press once the question has been read answers it"
        e2e_key Return
        box=$(e2e_wait_for_message_box) || e2e_fail "no question came up the second time"
        sleep 0.5
        xdotool key --delay 40 Return Return
        e2e_wait_for_exit 15
        ;;
    impatient-online | impatient-fax)
        reach_summary
        e2e_step "Enter pressed every 100 ms from Completa on, for 1.4 s"
        rm -f "$e2e_recorded_url"
        press_until_stopped Return 1.4 &
        presser=$!
        appeared=$(when_a_box_appears 5) || e2e_fail "no question came up"
        # On a busy machine the question may come later than the second it waits: the
        # presses end a quarter of a second after it was seen, well within its first moments.
        sleep 0.25
        touch "$e2e_work/stop-pressing"
        wait "$presser"
        box=$(open_box)
        [ -n "$box" ] || e2e_fail "the presses answered the question"
        running "the presses confirmed the registration"
        e2e_capture_screen question-after-impatient-enter
        answer_at "$appeared" 0.7 Return
        e2e_wait_for_exit 15
        if [ "$way" = online ]; then
            [ -s "$e2e_recorded_url" ] || e2e_fail "no address reached the browser"
        fi
        ;;
    impatient-quit)
        e2e_step "Escape, then Enter every 100 ms as the quit question appears"
        xdotool key Escape
        press_every_100ms Return 4 &
        presser=$!
        appeared=$(when_a_box_appears 5) || e2e_fail "no quit question came up"
        wait "$presser"
        box=$(open_box)
        [ -n "$box" ] || e2e_fail "the presses answered the quit question"
        running "the presses ended the program"
        e2e_capture_screen quit-question-after-impatient-enter
        answer_at "$appeared" 0.7 Return
        e2e_wait_for_exit 15
        ;;
    delete)
        e2e_click_next
        add_key
        e2e_key Tab Tab
        e2e_step "Delete held on the key row"
        hold Delete 2.5
        box=$(e2e_wait_for_message_box) || e2e_fail "no delete question came up"
        e2e_capture_screen delete-question
        sleep 0.5
        [ "$(open_box)" = "$box" ] || e2e_fail "the delete question did not stay open"
        e2e_answer_message_box n delete-answered-no
        running "after the delete question"
        sleep 0.5
        [ -z "$(open_box)" ] || e2e_fail "another delete question came up after No"
        # The key is still there: a fresh Delete asks about it again.
        e2e_key Delete
        e2e_answer_message_box n key-still-there
        ;;
    escape)
        e2e_step "Escape held"
        xdotool keydown Escape
        box=$(e2e_wait_for_message_box) || e2e_fail "no quit question came up"
        sleep 2
        xdotool keyup Escape
        sleep 0.5
        e2e_capture_screen quit-question
        [ "$(open_box)" = "$box" ] ||
            e2e_fail "the quit question was answered by the held key ($(open_box) is not $box)"
        e2e_answer_message_box n quit-answered-no
        running "after No to the quit question"
        [ -z "$(open_box)" ] || e2e_fail "another question came up"
        ;;
    quit-by-*)
        how=${case_name#quit-by-}
        how=${how%-*}
        reach_summary
        e2e_step "a quit request ($how) during the pause"
        xdotool key Return
        # Within the second that the program waits before it asks.
        sleep 0.2
        quit_by "$how"
        sleep 0.3
        [ -z "$(open_box)" ] || e2e_fail "a question came up during the pause"
        box=$(e2e_wait_for_message_box) || e2e_fail "no question came up"
        e2e_capture_screen outcome-question
        running "the quit request ended the program"
        first_size=$(box_size "$box")
        e2e_answer_message_box n outcome-answered-no
        running "after No"
        sleep 1.5
        [ -z "$(open_box)" ] || e2e_fail "another question came up after No"
        e2e_step "after No, the same request asks to quit"
        quit_by "$how"
        box=$(e2e_wait_for_message_box) || e2e_fail "the quit request asked nothing"
        [ "$(box_size "$box")" != "$first_size" ] ||
            e2e_fail "the quit question is the size of the outcome question"
        e2e_answer_message_box s quit-answered-yes
        e2e_wait_for_exit 15
        ;;
    *) e2e_fail "unknown case $case_name" ;;
esac
e2e_step "passed"
