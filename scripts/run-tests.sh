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

cd "$build_dir"
ctest --output-on-failure --timeout 600 -j "$(nproc 2>/dev/null || echo 2)"
