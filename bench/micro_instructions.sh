#!/usr/bin/env bash
# Instructions per call of one function inside one micro-benchmark, counted by callgrind: steady
# figures on a loaded machine, where the times of bench/run.sh spread.
#
# Usage: bench/micro_instructions.sh BENCH_BINARY FILTER FUNCTION
#   BENCH_BINARY  orivreg_bench_micro of a build with -DORIVREG_BUILD_BENCHMARKS=ON
#   FILTER        a --benchmark_filter, e.g. '^RemoveKey.middleOf500/'
#   FUNCTION      the function as callgrind names it, e.g. 'orivreg::KeyPage::RemoveKey(int)'
# Prints one line per call (the instructions of that call), in call order; the benchmark's own
# set-up calls come first, so read the calls it measures from its structure.
set -euo pipefail

[ $# -eq 3 ] || { sed -n '2,11p' "$0" >&2; exit 2; }
binary=$1 filter=$2 function=$3
work=$(mktemp -d /tmp/orivreg-instructions.XXXXXX)
trap 'rm -rf "$work"' EXIT

QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --collect-atstart=no \
    --toggle-collect="$function" --dump-after="$function" \
    --callgrind-out-file="$work/out" "$binary" --benchmark_filter="$filter" \
    >/dev/null 2>"$work/valgrind.log" || { cat "$work/valgrind.log" >&2; exit 1; }

# One profile per call, numbered in call order.
count=$(ls "$work" | grep -c '^out\.[0-9]*$' || true)
for call in $(seq "$count"); do
    awk '/^(summary|totals):/ { print $2; exit }' "$work/out.$call"
done
