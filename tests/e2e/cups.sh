# A private CUPS scheduler for the fax runs: its own configuration, spool and socket in a
# temporary directory, so a print system already on the machine is neither used nor changed.
# One raw queue is the default printer; the spooler keeps each document exactly as the program
# sent it: a PDF file whose text pdftotext reads back.
# Needs root and lib.sh (e2e_track, e2e_wait, e2e_fail, e2e_require_tools).
# shellcheck source=tests/support/private_cups.sh
source "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/../support/private_cups.sh"

cups_queue=OrivRegCard

# cups_prepare WAY: the print system the program meets on a run of that way: for the fax, a
# private scheduler (only root can start one: the run is skipped without); on line, none,
# whatever the machine has: a scheduler that is not there. Sets cups_program_env, what the
# program's environment needs for it. Call after e2e_begin.
cups_prepare() {
    if [ "$1" = fax ]; then
        [ "$(id -u)" -eq 0 ] || e2e_skip "the fax run needs root to start a private CUPS scheduler"
        cups_start "$e2e_work/cups"
        cups_program_env=(CUPS_SERVER="$CUPS_SERVER")
    else
        cups_program_env=(CUPS_SERVER="$e2e_work/no-scheduler.sock")
    fi
}

# cups_start DIR: starts the scheduler and exports CUPS_SERVER for the clients and the program.
cups_start() {
    cups_dir=$1
    export PATH="$PATH:/usr/sbin:/sbin"
    e2e_require_tools cupsd lpadmin lpstat pdftotext
    private_cups_configure "$cups_dir"

    private_cups_launch "$cups_dir"
    e2e_track $!
    e2e_wait 10 private_cups_running ||
        e2e_fail "the CUPS scheduler did not start: $(cat "$cups_dir/log/cupsd.out")"
    lpadmin -p "$cups_queue" -E -v file:/dev/null -m raw 2>>"$cups_dir/log/lpadmin.err" ||
        e2e_fail "cannot add the print queue: $(cat "$cups_dir/log/lpadmin.err")"
    lpadmin -d "$cups_queue" || e2e_fail "cannot make $cups_queue the default printer"
}

# lpstat -r exits 0 whether the scheduler answers or not: its words tell.

cups_jobs_done() {
    [ -z "$(lpstat -o 2>/dev/null)" ]
}

# The spooled document of the last completed job.
cups_last_document() {
    e2e_wait 15 cups_jobs_done || return 1
    local job
    job=$(lpstat -W completed -o "$cups_queue" | tail -n 1 | awk '{print $1}' | sed 's/.*-//')
    [ -n "$job" ] || return 1
    local document
    document=$(printf '%s/spool/d%05d-001' "$cups_dir" "$job")
    [ -f "$document" ] || return 1
    echo "$document"
}

# cups_text_contains FILE TEXT: the text is in the file; blanks and line ends count as one.
cups_text_contains() {
    tr -s '[:space:]' ' ' <"$1" | grep -qF -- "$(printf '%s' "$2" | tr -s '[:space:]' ' ')"
}
