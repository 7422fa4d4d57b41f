#!/usr/bin/env bash
# Faults of the print system between the printer check and the print, through a real CUPS
# scheduler: the window (print_fault_tool) reaches the summary with registration by fax while a
# printer is there, then
#   1. nothing breaks: the card reaches the queue and the success question is asked;
#   2. the queue is disabled: "La stampa della scheda di registrazione è fallita.", no job;
#   3. the queue rejects jobs: the same message, no job;
#   4. the queue takes the job and holds it, and the job is cancelled during the pause that
#      follows the print: the same message, no job left; the same when the queue is stopped
#      during the pause, with the job in it, which must not print later;
#   5. the default queue is deleted: the same message, no job;
#   6. the scheduler stops: the same message; started again, it holds no job of ours;
#   7. a scheduler with no queue, and no scheduler at all: the fax is offered all the same and
#      the card is saved as a PDF file.
# After every failure the user takes the offer of a PDF file instead; every run checks that
# nothing but that file appears in the home, temporary and runtime folders.
# Each run must end by itself: a hang fails the test. The scheduler is a private one (its
# configuration, spool and socket in a temporary directory), so a print system already on the
# machine is neither used nor changed.
# Needs root. Exits 77 (skipped) when it cannot run.
# Usage: print_faults_test.sh <print_fault_tool>
set -uo pipefail
# shellcheck source=tests/support/cups_test.sh
source "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/../support/cups_test.sh"

tool=${1:?usage: print_faults_test.sh <print_fault_tool>}
export PATH="$PATH:/usr/sbin:/sbin"
queue=OrivRegFaults

cups_test_require "$tool" "cups, cups-client, cups-bsd" \
    cupsd lpadmin lpstat cupsdisable cupsreject cupsaccept cancel timeout

work=$(mktemp -d /tmp/orivreg-print-faults.XXXXXX) || fail "no temporary directory"
chmod 0755 "$work"
mkdir -p "$work/etc/ppd" "$work/spool/tmp" "$work/cache" "$work/state" "$work/log" "$work/home" \
    "$work/tmp"
mkdir -m 0700 "$work/runtime"

clean_up() {
    local status=$?
    private_cups_stop
    rm -rf "$work"
    exit "$status"
}
trap clean_up EXIT
trap 'exit 1' INT TERM HUP

private_cups_configure "$work"
export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" TMPDIR="$work/tmp"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}


start_scheduler() {
    private_cups_start "$work" || fail "the scheduler did not start: $(cat "$work/log/cupsd.out")"
}

jobs_of() {  # which: not-completed | completed
    lpstat -W "$1" -o "$queue" 2>/dev/null | wc -l
}

# Every job that the faults created has ended: none waits, held or stopped, in any queue.
no_job_left() {  # what just happened
    local left
    left=$(lpstat -W not-completed -o 2>/dev/null)
    [ -z "$left" ] || fail "a job is left behind after $1: $left"
}

run_tool() {  # fault, argument
    timeout 120 "$tool" "$@"
    local status=$?
    [ "$status" -ne 124 ] || fail "the program hung on fault '$1'"
    [ "$status" -eq 0 ] || fail "the program did not answer fault '$1' as it should"
}

start_scheduler
lpadmin -p "$queue" -E -v file:/dev/null -m raw 2>>"$work/log/lpadmin.err" ||
    fail "cannot add the queue: $(cat "$work/log/lpadmin.err")"
lpadmin -d "$queue" || fail "cannot make $queue the default printer"

echo "1. nothing breaks: the card is printed"
run_tool none
for _ in $(seq 1 100); do
    [ "$(jobs_of completed)" -ge 1 ] && break
    sleep 0.1
done
[ "$(jobs_of completed)" -eq 1 ] || fail "the card did not reach the queue"

echo "2. the queue is disabled before the print"
run_tool disable-queue "$queue"
no_job_left "printing on a disabled queue"
cupsenable "$queue" || fail "cannot enable $queue again"

echo "3. the queue rejects jobs"
completed_before=$(jobs_of completed)
run_tool reject-queue "$queue"
no_job_left "printing on a rejecting queue"
[ "$(jobs_of completed)" -eq "$completed_before" ] || fail "the rejecting queue printed a job"
cupsaccept "$queue" || fail "cannot make $queue accept jobs again"

echo "4. the job is cancelled during the pause"
held_queue=OrivRegHeld
lpadmin -p "$held_queue" -E -v file:/dev/null -m raw -o job-hold-until-default=indefinite \
    2>>"$work/log/lpadmin.err" || fail "cannot add the holding queue: $(cat "$work/log/lpadmin.err")"
lpadmin -d "$held_queue" || fail "cannot make $held_queue the default printer"
# A held job is on its way: the question is asked, and the job waits.
run_tool none
[ "$(lpstat -W not-completed -o "$held_queue" | wc -l)" -eq 1 ] || fail "no held job"
cancel -a "$held_queue" || fail "cannot cancel the held job"
run_tool cancel-in-pause "$held_queue"
no_job_left "a job cancelled during the pause"
run_tool disable-in-pause "$held_queue"
no_job_left "a job whose queue stopped during the pause"
cupsenable "$held_queue" || fail "cannot enable $held_queue again"

echo "5. the default queue is deleted before the print"
run_tool remove-queue "$held_queue"
no_job_left "printing on a deleted queue"
lpadmin -d "$queue" || fail "cannot make $queue the default printer again"

echo "6. the scheduler stops before the print"
run_tool stop-scheduler "$private_cups_pid"
wait "$private_cups_pid" 2>/dev/null
private_cups_pid=
start_scheduler
no_job_left "printing with the scheduler stopped"

echo "7. no printer: a scheduler without queues, then no scheduler"
for each in $(lpstat -e 2>/dev/null); do
    lpadmin -x "$each" || fail "cannot delete the queue $each"
done
[ -z "$(lpstat -e 2>/dev/null)" ] || fail "queues are left: $(lpstat -e)"
run_tool no-printer
CUPS_SERVER="$work/no-scheduler.sock" run_tool no-printer

echo "print faults test passed"
