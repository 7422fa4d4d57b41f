#!/usr/bin/env bash
# Runs every test of a configured and built tree headless.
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
ctest --output-on-failure --timeout 600 -j "$(nproc 2>/dev/null || echo 2)"
