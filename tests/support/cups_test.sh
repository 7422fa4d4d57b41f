# The start of a test script that runs a private CUPS scheduler (private_cups.sh): its skip and
# fail, and the checks before the run. Source it; it defines functions only. The script keeps
# its temporary directory in $work.

# shellcheck source=tests/support/private_cups.sh
source "$(dirname "${BASH_SOURCE[0]}")/private_cups.sh"

skip() { echo "SKIPPED: $*"; exit 77; }
fail() {
    echo "FAILED: $*" >&2
    if [ -n "${work:-}" ] && [ -f "$work/log/error_log" ]; then
        echo "--- scheduler log:" >&2
        tail -n 30 "$work/log/error_log" >&2
    fi
    exit 1
}

# cups_test_require TOOL PACKAGES COMMAND...: skips without root or without one of the
# commands (PACKAGES names the packages that hold them), fails without the test's tool.
cups_test_require() {
    local tool=$1 packages=$2 command
    shift 2
    [ "$(id -u)" -eq 0 ] || skip "only root can run a CUPS scheduler and add print queues"
    [ -x "$tool" ] || fail "no print tool at $tool"
    for command in "$@"; do
        command -v "$command" >/dev/null 2>&1 || skip "$command is missing (packages $packages)"
    done
}
