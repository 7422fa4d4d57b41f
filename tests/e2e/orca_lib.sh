# The screen reader a blind user runs, for the end-to-end scripts: Debian's Orca on the private
# display's accessibility bus, its speech written to its debug log instead of a sound device,
# and the program heard through it. Source it after lib.sh, inside a session bus
# (e2e_in_session_bus), and after e2e_begin and e2e_start_display.

# orca_italian_locale: the Italian UTF-8 locale for the screen reader and the program. Where
# the system has none, one is compiled into the run's work directory from Debian's locale
# sources (package locales) and found through LOCPATH.
orca_italian_locale() {
    if locale -a 2>/dev/null | grep -qix 'it_IT\.utf-\?8'; then
        return 0
    fi
    e2e_require_tools localedef
    mkdir -p "$e2e_work/locale"
    localedef -i it_IT -f UTF-8 "$e2e_work/locale/it_IT.UTF-8" >"$e2e_work/localedef.log" 2>&1 ||
        e2e_fail "cannot make the Italian locale (Debian's locales package): $(tail -n 2 "$e2e_work/localedef.log")"
    export LOCPATH="$e2e_work/locale"
}

# orca_start [--no-log]: Orca with its debug log, in the run's private home. Speech goes to a
# speech dispatcher with no sound device; what Orca says is in its log's "SPEECH OUTPUT" lines
# whatever becomes of the sound. Returns once Orca listens on the accessibility bus. With
# --no-log Orca runs as on a user's desktop, without the log, which slows it down.
orca_start() {
    orca_log="$e2e_work/orca-debug.log"
    local debug=(--debug-file="$orca_log")
    if [ "${1:-}" = --no-log ]; then
        orca_log=
        debug=()
    fi
    e2e_require_tools orca
    orca_italian_locale
    mkdir -p "$e2e_work/xdg/data/orca"
    # No speech server: Orca still writes each utterance to its log, and starts no speech
    # dispatcher, which finds no sound device here and would hold Orca up.
    cat >"$e2e_work/xdg/data/orca/orca-customizations.py" <<'SETTINGS'
import orca.debug
import orca.settings

# Each line of the debug log is written as it is made: the run reads it while Orca works.
if orca.debug.debugFile:
    orca.debug.debugFile.flush()
    orca.debug.debugFile = open(orca.debug.debugFile.name, "a", buffering=1)
orca.settings.speechServerFactory = None
orca.settings.speechFactoryModules = []
SETTINGS
    env -u QT_ACCESSIBILITY HOME="$e2e_work/home" XDG_RUNTIME_DIR="$e2e_work/runtime" \
        XDG_DATA_HOME="$e2e_work/xdg/data" XDG_CONFIG_HOME="$e2e_work/xdg/config" \
        XDG_CACHE_HOME="$e2e_work/xdg/cache" GSETTINGS_BACKEND=memory \
        LANG=it_IT.UTF-8 LANGUAGE=it LC_ALL=it_IT.UTF-8 \
        orca "${debug[@]}" >"$e2e_work/orca.log" 2>&1 </dev/null &
    orca_pid=$!
    e2e_wait 60 orca_ready || e2e_fail "Orca did not start: $(tail -n 5 "$e2e_work/orca.log")"
}

# Orca 43 takes SIGTERM as a request to shut down, which can wait on the accessibility bus for
# good: it gets a few seconds, then ends for sure.
orca_stop() {
    [ -n "${orca_pid:-}" ] || return 0
    kill "$orca_pid" 2>/dev/null
    e2e_wait 3 orca_ended || kill -KILL "$orca_pid" 2>/dev/null
    wait "$orca_pid" 2>/dev/null
    orca_pid=
}

orca_ended() {
    ! kill -0 "$orca_pid" 2>/dev/null
}

# Orca's log stays with the run's screenshots: what it heard and why it kept quiet.
e2e_extra_clean_up() {
    orca_stop
    [ -n "${orca_log:-}" ] && [ -n "${e2e_artefacts:-}" ] && cp "$orca_log" "$e2e_artefacts/" 2>/dev/null
    [ -n "${e2e_artefacts:-}" ] && cp "$e2e_work/program.log" "$e2e_artefacts/" 2>/dev/null
    return 0
}

orca_ready() {
    kill -0 "$orca_pid" 2>/dev/null || return 1
    if [ -n "$orca_log" ]; then
        grep -q 'SPEECH OUTPUT' "$orca_log" 2>/dev/null
    else
        /usr/bin/python3 -c 'import sys, pyatspi
sys.exit(not any(a is not None and a.name == "orca" for a in pyatspi.Registry.getDesktop(0)))'
    fi
}

# orca_start_program PROGRAM [VAR=VALUE...]: the program in Italian, started after Orca as on
# a desktop where the screen reader runs: Qt joins the accessibility bus because a screen
# reader is on, with nothing forcing it.
orca_start_program() {
    local program=$1
    shift
    e2e_start_program "$program" LANG=it_IT.UTF-8 LC_ALL=it_IT.UTF-8 ${LOCPATH:+LOCPATH="$LOCPATH"} "$@"
    e2e_wait 20 orca_heard_anywhere 'Registrazione nuovo utente - Oriv - ' ||
        e2e_fail "Orca did not read the program's window: $(orca_heard_since 0)"
}

# Each utterance of the log from line FIRST on, one a line.
orca_heard_since() {
    tail -n +"$(($1 + 1))" "$orca_log" |
        sed -n "s/^[0-9:.]* - SPEECH OUTPUT: '\(.*\)' \?\[\?{.*}\]\?\$/\1/p"
}

orca_heard_anywhere() {
    orca_heard_since 0 | grep -qF -- "$1"
}

# orca_mark: what Orca says from now on is what the next checks hear.
orca_mark() {
    orca_mark_line=$(wc -l <"$orca_log")
}

# orca_said FRAGMENT...: each fragment, in this order, in what Orca said since the mark.
orca_said() {
    local heard fragment
    heard=$(orca_heard_since "$orca_mark_line" | tr '\n' '|')
    for fragment in "$@"; do
        [ "${heard#*"$fragment"}" != "$heard" ] || return 1
        heard=${heard#*"$fragment"}
    done
}

# orca_press_and_hear KEYS FRAGMENT...: the keys (xdotool names, blank-separated) pressed one
# after the other, then Orca must say the fragments in order within a few seconds.
orca_press_and_hear() {
    local keys=$1
    shift
    orca_mark
    # shellcheck disable=SC2086
    e2e_key $keys
    e2e_wait 8 orca_said "$@" ||
        e2e_fail "after $keys Orca was to say [$(printf '%s; ' "$@")] but said: [$(
            orca_heard_since "$orca_mark_line" | tr '\n' '|')]"
}

# orca_type_and_hear TEXT FRAGMENT...: the text typed key by key into the focused control,
# then Orca must say the fragments in order.
orca_type_and_hear() {
    local text=$1
    shift
    orca_mark
    e2e_type "$text"
    e2e_wait 8 orca_said "$@" ||
        e2e_fail "after typing $text Orca was to say [$(printf '%s; ' "$@")] but said: [$(
            orca_heard_since "$orca_mark_line" | tr '\n' '|')]"
}
