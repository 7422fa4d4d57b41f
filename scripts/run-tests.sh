#!/usr/bin/env bash
# Runs every test of a configured and built tree headless.
#
# Under CI (CI=true) a skipped test is a failure: CI runs as root with every package the README
# installs, so nothing may be left out there. Every skipped test is named with its reason and
# the run fails. On a developer's machine a skip (no root, no X server) is reported but passes.
set -euo pipefail
build_dir=${1:-build}

export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
if [ -z "${XDG_RUNTIME_DIR:-}" ] || [ ! -d "${XDG_RUNTIME_DIR}" ]; then
    XDG_RUNTIME_DIR=$(mktemp -d /tmp/orivreg-runtime.XXXXXX)
    chmod 0700 "$XDG_RUNTIME_DIR"
    export XDG_RUNTIME_DIR
fi

# A tree built with ORIVREG_SANITIZE: a finding of a sanitizer fails its test, and the leaks
# that Qt and the system libraries keep for the life of a process are not reported.
if grep -q '^ORIVREG_SANITIZE:STRING=.' "$build_dir/CMakeCache.txt" 2>/dev/null; then
    source_dir=$(cd "$(dirname "$0")/.." && pwd)
    export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:check_initialization_order=1:strict_init_order=1}
    export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
    export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$source_dir/tests/hardening/lsan.supp:print_suppressions=0}
fi

cd "$build_dir"
junit=$(mktemp /tmp/orivreg-ctest.XXXXXX.xml)
trap 'rm -f "$junit"' EXIT
status=0
# The whole output of every test goes to the report, so that a QSKIP in a program whose other
# functions pass is seen too.
ctest --output-on-failure --no-tests=error --timeout 600 -j "$(nproc 2>/dev/null || echo 2)" \
    --test-output-size-passed 4194304 --output-junit "$junit" || status=$?

# Each skip and its reason: a test program's "SKIP   :" lines (a QSKIP; CTest counts the program
# as passed), a script's "SKIPPED:" line (exit 77, a CTest skip), or CTest's own message.
skipped=$(python3 - "$junit" <<'PYTHON'
import sys
import xml.etree.ElementTree as tree

for case in tree.parse(sys.argv[1]).getroot().iter("testcase"):
    skip = case.find("skipped")
    output = case.findtext("system-out") or ""
    reasons = [line.strip() for line in output.splitlines()
               if line.startswith("SKIP   :") or line.startswith("SKIPPED:")]
    if skip is not None and not reasons:
        reasons = [skip.get("message") or "no reason given"]
    for reason in reasons:
        print(f"{case.get('name')}: {reason}")
PYTHON
)
if [ -n "$skipped" ]; then
    echo
    echo "Skipped tests:"
    printf '%s\n' "$skipped" | sed 's/^/  /'
    if [ "${CI:-}" = true ]; then
        echo "FAILED: a test was skipped under CI, where every test must run." >&2
        status=1
    fi
fi
exit "$status"
