# Shared by the end-to-end scripts: a private X server with a window manager, the program
# started on it as a user starts it, and the user's hands (xdotool) and eyes (screenshots).
# Source it, then call e2e_begin. Exit code 77 means "skipped", with the reason printed: used
# where no X server can be started, and by the runs that need root where there is none.

e2e_skip() {
    echo "SKIPPED: $*"
    exit 77
}

# e2e_require_tools TOOL...: each command the run needs, or a failure naming the missing one.
e2e_require_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null 2>&1 ||
            e2e_fail "$tool is missing: run scripts/install-deps.sh test"
    done
}

# e2e_need_x_server PURPOSE: skips the run where no X server can be started for it.
e2e_need_x_server() {
    command -v Xvfb >/dev/null 2>&1 ||
        e2e_skip "no X server can be started (Xvfb is missing) to $*"
}

e2e_fail() {
    echo "FAILED: $*" >&2
    e2e_capture_screen failure
    if [ -n "${e2e_work:-}" ] && [ -s "$e2e_work/program.log" ]; then
        echo "--- program output:" >&2
        tail -n 20 "$e2e_work/program.log" >&2
    fi
    if [ -s "${E2E_BUS_LOG:-}" ]; then
        echo "--- session bus:" >&2
        tail -n 20 "$E2E_BUS_LOG" >&2
    fi
    exit 1
}

# e2e_read_options "OPTION..." "$@": sets a variable for each "--OPTION VALUE" of the script's
# arguments. An option's variable is its name with dashes as underscores ("text-file" sets
# text_file), or the name after "=" ("case=case_name"). Anything unknown ends the run with
# status 2. Set the options' defaults before; see e2e_require_arguments for the required ones.
e2e_read_options() {
    local options=$1 option variable
    shift
    while [ $# -gt 0 ]; do
        variable=
        for option in $options; do
            [ "$1" = "--${option%%=*}" ] && variable=${option#*=}
        done
        if [ -z "$variable" ] || [ $# -lt 2 ]; then
            echo "unknown argument: $1" >&2
            exit 2
        fi
        printf -v "${variable//-/_}" '%s' "$2"
        shift 2
    done
}

# e2e_read_arguments "OPTION..." "$@": e2e_read_options for the runs of the program, where
# --program and --artefacts are always required.
e2e_read_arguments() {
    local options=$1
    shift
    program=
    artefacts=
    e2e_read_options "program artefacts $options" "$@"
    e2e_require_arguments program artefacts
}

# e2e_require_arguments VARIABLE...: ends the run with status 2 unless each is set.
e2e_require_arguments() {
    local variable
    for variable in "$@"; do
        [ -n "${!variable:-}" ] || { echo "usage: see the head of $0" >&2; exit 2; }
    done
}

# e2e_in_session_bus SCRIPT "$@": runs the script again inside a session bus of its own, which
# lives as long as the run and goes with everything it started. In the script's run inside the
# bus, it returns at once; the script then drops the first argument, --inside-session.
e2e_in_session_bus() {
    local script=$1
    shift
    [ "${1:-}" = --inside-session ] && return 0
    if ! command -v dbus-run-session >/dev/null 2>&1; then
        echo "FAILED: dbus-run-session is missing: run scripts/install-deps.sh test" >&2
        exit 1
    fi
    local here
    here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
    E2E_BUS_LOG=$(mktemp /tmp/orivreg-bus.XXXXXX) || { echo "FAILED: no temporary file" >&2; exit 1; }
    export E2E_BUS_LOG
    exec dbus-run-session --dbus-daemon="$here/session_bus_daemon.sh" -- \
        bash "$script" --inside-session "$@"
}

e2e_step() {
    echo "- $*"
}

# e2e_begin NAME ARTEFACT_DIR: a work directory, the artefact directory for the screenshots of
# this run (emptied first), and the clean-up at exit.
e2e_begin() {
    e2e_name=$1
    e2e_artefacts=$2
    e2e_shot=0
    e2e_pids=()
    e2e_work=$(mktemp -d "/tmp/orivreg-$e2e_name.XXXXXX") || e2e_fail "no temporary directory"
    chmod 0755 "$e2e_work"
    mkdir -p "$e2e_work/home" "$e2e_work/xdg/data" "$e2e_work/xdg/config"
    mkdir -m 0700 "$e2e_work/runtime"
    rm -rf "$e2e_artefacts"
    mkdir -p "$e2e_artefacts" || e2e_fail "cannot write screenshots into $e2e_artefacts"
    trap e2e_clean_up EXIT
    trap 'exit 1' INT TERM HUP
    e2e_require_tools xdotool openbox import xprop xmodmap
}

# Processes this run started are ended in reverse order, each by its own id.
e2e_track() {
    e2e_pids+=("$1")
}

e2e_clean_up() {
    local status=$?
    local i
    for ((i = ${#e2e_pids[@]} - 1; i >= 0; --i)); do
        kill "${e2e_pids[$i]}" 2>/dev/null
        wait "${e2e_pids[$i]}" 2>/dev/null
    done
    if declare -F e2e_extra_clean_up >/dev/null; then
        e2e_extra_clean_up
    fi
    rm -rf "$e2e_work"
    [ -z "${E2E_BUS_LOG:-}" ] || rm -f "$E2E_BUS_LOG"
    exit "$status"
}

# e2e_wait SECONDS COMMAND...: polls the command every 0.1 s until it succeeds.
e2e_wait() {
    local tries=$(($1 * 10))
    shift
    local i
    for ((i = 0; i < tries; ++i)); do
        "$@" 2>/dev/null && return 0
        sleep 0.1
    done
    return 1
}

# e2e_start_display [WIDTHxHEIGHT]: a private X server on a free display and openbox on it,
# so that windows get a real frame and the focus follows as on a desktop.
e2e_start_display() {
    local size=${1:-1280x800}
    command -v Xvfb >/dev/null 2>&1 || e2e_skip "no X server can be started: Xvfb is missing"
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset \
        3>"$e2e_work/display" >"$e2e_work/xvfb.log" 2>&1 </dev/null &
    e2e_track $!
    e2e_wait 10 test -s "$e2e_work/display" ||
        e2e_skip "no X server can be started: $(tail -n 3 "$e2e_work/xvfb.log")"
    export DISPLAY=":$(head -n 1 "$e2e_work/display")"
    e2e_wait 10 xdotool getmouselocation >/dev/null ||
        e2e_skip "no X server can be started on $DISPLAY"

    openbox --sm-disable >"$e2e_work/openbox.log" 2>&1 </dev/null &
    e2e_track $!
    e2e_wait 10 e2e_window_manager_ready || e2e_fail "openbox did not take the display"
}

# e2e_map_characters TEXT: the characters of TEXT beyond ASCII get keys of their own on the
# private display's keyboard. xdotool then types them with a key that is always there, instead
# of changing the keyboard map for each of them, a change the program may not have read yet
# when the key arrives.
e2e_map_characters() {
    e2e_require_tools xmodmap
    local characters
    characters=$(printf '%s' "$1" | LC_ALL=C.UTF-8 grep -o '[^ -~]' | sort -u)
    [ -n "$characters" ] || return 0
    local spare
    mapfile -t spare < <(xmodmap -pke | awk 'NF == 3 {print $2}')
    local i=0 character code keysym
    while IFS= read -r character; do
        [ "$i" -lt "${#spare[@]}" ] || e2e_fail "no spare key left for $character"
        code=$(LC_ALL=C.UTF-8 printf '%d' "'$character")
        # Latin-1 characters have keysyms of their own value, the others 0x1000000 + value.
        if [ "$code" -lt 256 ]; then
            keysym=$(printf '0x%04x' "$code")
        else
            keysym=$(printf '0x%08x' $((0x1000000 + code)))
        fi
        xmodmap -e "keycode ${spare[$i]} = $keysym" || e2e_fail "cannot map a key to $character"
        i=$((i + 1))
    done <<<"$characters"
}

e2e_window_manager_ready() {
    xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'
}

# A stand-in browser that writes the address it receives to a file, as xdg-open hands it over
# on a desktop with no environment of its own.
e2e_make_recording_browser() {
    e2e_recorded_url="$e2e_work/recorded-url"
    cat >"$e2e_work/browser" <<SCRIPT
#!/bin/sh
printf '%s' "\$1" >"$e2e_recorded_url"
SCRIPT
    chmod 0755 "$e2e_work/browser"
}

# e2e_start_program PROGRAM [VAR=VALUE...]: starts the program on the private display in a
# user's plain session, waits for its window and reads the layout the clicks rely on.
e2e_start_program() {
    local program=$1
    shift
    [ -x "$program" ] || e2e_fail "no program at $program"
    [ -n "${e2e_recorded_url:-}" ] || e2e_make_recording_browser
    # A plain X session: no desktop environment, no platform chosen by the test runner, no
    # session bus unless the run brings its own, nothing of the machine's own desktop
    # settings (xdg-open would otherwise find a browser there).
    local unset=(-u QT_QPA_PLATFORM -u QT_ACCESSIBILITY -u WAYLAND_DISPLAY -u XDG_CURRENT_DESKTOP
        -u XDG_SESSION_DESKTOP -u DESKTOP_SESSION -u KDE_FULL_SESSION -u GNOME_DESKTOP_SESSION_ID
        -u QT_SCALE_FACTOR)
    [ -n "${e2e_session_bus:-}" ] || unset+=(-u DBUS_SESSION_BUS_ADDRESS)
    local sanitizers=()
    e2e_leak_suppressions sanitizers
    env "${unset[@]}" "${sanitizers[@]}" LC_ALL=C.UTF-8 HOME="$e2e_work/home" \
        XDG_RUNTIME_DIR="$e2e_work/runtime" XDG_DATA_HOME="$e2e_work/xdg/data" \
        XDG_CONFIG_HOME="$e2e_work/xdg/config" XDG_DATA_DIRS="$e2e_work/xdg/data" \
        XDG_CONFIG_DIRS="$e2e_work/xdg/config" BROWSER="$e2e_work/browser" "$@" \
        "$program" >"$e2e_work/program.log" 2>&1 </dev/null &
    e2e_program_pid=$!
    e2e_track "$e2e_program_pid"
    e2e_window=$(timeout 30 xdotool search --sync --all --onlyvisible --pid "$e2e_program_pid" \
        --name '^Registrazione nuovo utente - Oriv - ' | head -n 1)
    [ -n "$e2e_window" ] || e2e_fail "the program's window did not appear"
    e2e_wait 10 e2e_is_active "$e2e_window" || e2e_fail "the program's window is not active"
    e2e_read_layout
}

# e2e_leak_suppressions ARRAY: for a build with LeakSanitizer (LSAN_OPTIONS set by
# scripts/run-tests.sh), the suite's suppressions and those of a desktop session, as an
# environment assignment appended to the array.
e2e_leak_suppressions() {
    local -n into=$1
    [ -n "${LSAN_OPTIONS:-}" ] || return 0
    local parts part options=() suite=
    IFS=: read -ra parts <<<"$LSAN_OPTIONS"
    for part in "${parts[@]}"; do
        case $part in
            suppressions=*) suite=${part#suppressions=} ;;
            ?*) options+=("$part") ;;
        esac
    done
    cat ${suite:+"$suite"} "$(dirname "${BASH_SOURCE[0]}")/lsan-desktop.supp" \
        >"$e2e_work/lsan.supp" || e2e_fail "cannot gather the leak suppressions"
    options+=("suppressions=$e2e_work/lsan.supp")
    into+=("LSAN_OPTIONS=$(IFS=:; echo "${options[*]}")")
}

e2e_is_active() {
    [ "$(xdotool getactivewindow)" = "$1" ]
}

# The client area's size once the window manager has framed the window and the program has
# laid itself out for that frame.
e2e_client_size() {
    xdotool getwindowgeometry "$e2e_window" |
        sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p'
}

e2e_read_layout() {
    local previous="" size="" i
    for i in $(seq 1 30); do
        size=$(e2e_client_size)
        [ -n "$size" ] && [ "$size" = "$previous" ] && break
        previous=$size
        sleep 0.2
    done
    read -r e2e_client_w e2e_client_h <<<"$size"
    [ -n "${e2e_client_w:-}" ] || e2e_fail "cannot read the window's size"
    # The frame that openbox drew: left, right, top, bottom.
    read -r e2e_frame_l e2e_frame_r e2e_frame_t e2e_frame_b <<<"$(
        xprop -id "$e2e_window" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')"
    # Pixels per layout pixel.
    e2e_scale=${e2e_scale:-1}
    local w=$((e2e_client_w / e2e_scale)) h=$((e2e_client_h / e2e_scale))
    # Regions of the window (layout pixels): logo column 124 wide, heading 54 high, button bar
    # 50 high along the bottom, pages in between; Next (100 x 36) 5 pixels right of Back.
    e2e_page_x=124
    e2e_page_y=54
    e2e_page_w=$((w - 124))
    e2e_page_h=$((h - 50 - 54))
    e2e_buttons_y=$((h - 25))
    e2e_next_x=$((124 + 105 + 50))
    # Key page: heading strip 26, rows 24 high filling the bottom of the page with whole rows.
    local list_h=$(((e2e_page_h - 26 - 24 - 5) / 24 * 24))
    e2e_key_list_y=$((e2e_page_y + e2e_page_h - list_h))
    e2e_key_number_y=$((e2e_page_y + 26 + (e2e_key_list_y - e2e_page_y - 26) / 2))
}

# e2e_click X Y: a left click at a point of the window's client area, in layout pixels.
e2e_click() {
    xdotool mousemove --window "$e2e_window" $(($1 * e2e_scale)) $(($2 * e2e_scale)) \
        sleep 0.1 click 1
    sleep 0.2
}

e2e_click_next() { e2e_click "$e2e_next_x" "$e2e_buttons_y"; }

# Row i of the key list: its select image at the row's left edge.
e2e_click_key_select() {
    e2e_click $((e2e_page_x + 12)) $((e2e_key_list_y + $1 * 24 + 12))
}

e2e_click_key_number() {
    e2e_click $((e2e_page_x + 24 + 10)) "$e2e_key_number_y"
}

# e2e_pointer_over X Y: the pointer the server shows with the mouse at a point of the client
# area (layout pixels): "WIDTH HEIGHT HOTX HOTY OPAQUE" in device pixels.
e2e_pointer_over() {
    xdotool mousemove --window "$e2e_window" $(($1 * e2e_scale)) $(($2 * e2e_scale))
    sleep 0.5
    /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/cursor_image.py"
}

# e2e_type TEXT: typed key by key into the focused control.
e2e_type() {
    xdotool type --delay 25 -- "$1"
}

# e2e_key KEY...: keys pressed and released one after the other (xdotool's names).
e2e_key() {
    local key
    for key in "$@"; do
        xdotool key --clearmodifiers "$key"
        sleep 0.05
    done
}

# The program's message box, titled as every message of the program: waits until it is shown
# and has the keyboard, and prints its window id.
e2e_wait_for_message_box() {
    local box=""
    local i
    for i in $(seq 1 100); do
        box=$(xdotool search --all --onlyvisible --pid "$e2e_program_pid" \
            --name '^Registrazione nuovo utente$' 2>/dev/null | head -n 1)
        if [ -n "$box" ] && e2e_is_active "$box"; then
            sleep 0.2
            echo "$box"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# e2e_answer_message_box KEY SCREENSHOT_NAME: the user reads the box and answers it.
e2e_answer_message_box() {
    local box
    box=$(e2e_wait_for_message_box) || e2e_fail "no message box came up (for $2)"
    e2e_capture_screen "$2"
    # Keys made in a box's first half second do not answer it.
    sleep 0.3
    e2e_key "$1"
    e2e_wait 10 e2e_box_closed "$box" || e2e_fail "the message box stayed open (for $2)"
    if kill -0 "$e2e_program_pid" 2>/dev/null; then
        e2e_wait 10 e2e_is_active "$e2e_window" || true
    fi
}

e2e_box_closed() {
    ! xdotool search --all --onlyvisible --pid "$e2e_program_pid" \
        --name '^Registrazione nuovo utente$' 2>/dev/null | grep -qx "$1"
}

# Screenshots, numbered in the order taken: the window with its frame, or the whole screen (with
# a message box on it). The file's path is left in e2e_last_shot.
e2e_shot_file() {
    e2e_shot=$((e2e_shot + 1))
    e2e_last_shot=$(printf '%s/%02d-%s.png' "$e2e_artefacts" "$e2e_shot" "$1")
}

e2e_capture() {
    e2e_shot_file "$1"
    sleep 0.4
    import -frame -strip -window "$e2e_window" "$e2e_last_shot" 2>/dev/null ||
        e2e_fail "cannot capture $1"
}

e2e_capture_screen() {
    [ -n "${DISPLAY:-}" ] && [ -n "${e2e_artefacts:-}" ] || return 0
    e2e_shot_file "$1"
    sleep 0.3
    import -strip -window root "$e2e_last_shot" 2>/dev/null
}

# e2e_wait_for_exit SECONDS: the program ends by itself, with status 0.
e2e_wait_for_exit() {
    e2e_wait "$1" e2e_program_ended || e2e_fail "the program did not end"
    wait "$e2e_program_pid"
    local status=$?
    [ "$status" -eq 0 ] || e2e_fail "the program ended with status $status"
}

e2e_program_ended() {
    ! kill -0 "$e2e_program_pid" 2>/dev/null
}

# The escaping of a value in the registration address: the eleven replacements, "%" first,
# "+" that would otherwise reach the script as a blank, then the characters a URL may not hold
# raw or the opener would change (backslash, bar, caret, backtick, braces, brackets, blank).
e2e_escape_query_value() {
    local s=$1
    s=${s//%/"%25"}
    s=${s//\"/"%22"}
    s=${s//\#/"%23"}
    s=${s//&/"%26"}
    s=${s//\'/"%27"}
    s=${s//\//"%2F"}
    s=${s//:/"%3a"}
    s=${s//</"%3c"}
    s=${s//=/"%3d"}
    s=${s//\?/"%3f"}
    s=${s//>/"%3e"}
    s=${s//+/"%2B"}
    s=${s//\\/"%5C"}
    s=${s//|/"%7C"}
    s=${s//^/"%5E"}
    s=${s//\`/"%60"}
    s=${s//\{/"%7B"}
    s=${s//\}/"%7D"}
    s=${s//\[/"%5B"}
    s=${s//\]/"%5D"}
    s=${s// /"%20"}
    printf '%s' "$s"
}
