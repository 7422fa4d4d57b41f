#!/usr/bin/env bash
# Runs one fuzz target for a bounded time, starting from its committed seed corpus. What the run
# finds goes to a scratch corpus in the build tree, so the committed seeds change only when
# someone adds to them. A crash, a broken property, a leak or an input that takes longer than
# the time limit ends the run with a non-zero status; the input is kept as an artifact.
# Usage: run-fuzzer.sh <fuzz target> <seed corpus> <work directory> <seconds>
set -euo pipefail

fuzzer=${1:?usage: run-fuzzer.sh <fuzz target> <seed corpus> <work directory> <seconds>}
seeds=${2:?}
work=${3:?}
seconds=${4:?}

mkdir -p "$work/corpus" "$work/artifacts"
# One input must never take seconds: the longest field is 120 characters, inputs run to 4 KB.
exec "$fuzzer" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 -max_len=4096 \
    -print_final_stats=1 -artifact_prefix="$work/artifacts/" "$work/corpus" "$seeds"
