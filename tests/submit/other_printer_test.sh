#!/usr/bin/env bash
# A private CUPS scheduler with two raw queues: the default one stopped, the other working.
# The program's print fails on the default queue; the user takes another printer, chosen
#   1. in the real print dialog, which starts on the working queue: Enter prints there;
#   2. through a stand-in for the dialog that names the working queue;
# and each time the card is the one job that reaches the working queue, completes there and
# carries the customer's data, while the stopped queue holds no job.
# Needs root. Exits 77 (skipped) when it cannot run.
# Usage: other_printer_test.sh <other_printer_tool>
set -uo pipefail
# shellcheck source=tests/support/cups_test.sh
source "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/../support/cups_test.sh"

tool=${1:?usage: other_printer_test.sh <other_printer_tool>}
export PATH="$PATH:/usr/sbin:/sbin"
stopped_queue=OrivRegStopped
other_queue=OrivRegOther

cups_test_require "$tool" "cups, cups-client, cups-bsd, poppler-utils" \
    cupsd lpadmin lpstat cupsdisable pdftotext

work=$(mktemp -d /tmp/orivreg-other.XXXXXX) || fail "no temporary directory"
mkdir -p "$work/home"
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
export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
private_cups_start "$work" || fail "the scheduler did not start: $(cat "$work/log/cupsd.out")"

for queue in "$stopped_queue" "$other_queue"; do
    lpadmin -p "$queue" -E -v file:/dev/null -m raw 2>/dev/null || fail "no queue $queue"
done
lpadmin -d "$stopped_queue" || fail "no default queue"
cupsdisable "$stopped_queue" || fail "the default queue could not be stopped"

completed_jobs() {  # queue
    lpstat -W completed -o "$1" 2>/dev/null | awk '{print $1}' | sed 's/.*-//' | sort -n
}

run=0
for mode in dialog "chosen $other_queue"; do
    run=$((run + 1))
    # shellcheck disable=SC2086
    timeout 60 "$tool" $mode || fail "run $run ($mode): the program did not print on the other queue"
    for _ in $(seq 1 100); do
        [ -z "$(lpstat -o "$other_queue" 2>/dev/null)" ] && break
        sleep 0.1
    done
    [ -z "$(lpstat -o "$stopped_queue")" ] || fail "run $run: a job waits on the stopped queue"
    [ -z "$(completed_jobs "$stopped_queue")" ] || fail "run $run: a job went to the stopped queue"
    jobs=$(completed_jobs "$other_queue")
    [ "$(printf '%s\n' "$jobs" | grep -c .)" -eq "$run" ] ||
        fail "run $run: $(printf '%s\n' "$jobs" | grep -c .) jobs on $other_queue"
    job=$(printf '%s\n' "$jobs" | tail -n 1)
    grep -qF "[Job $job] Job completed." "$work/log/error_log" ||
        fail "run $run: job $job did not complete"
    text=$(pdftotext -layout "$(printf '%s/spool/d%05d-001' "$work" "$job")" - | tr -s '[:space:]' ' ')
    for expected in "TIPOGRAFIA ESEMPIO SRL" "REGGIO NELL'EMILIA" "SCHEDA DI REGISTRAZIONE"; do
        [[ $text == *"$expected"* ]] || fail "run $run: \"$expected\" not on the printed card: $text"
    done
done
echo "PASSED"
