#!/usr/bin/env bash
# `make package` in a clean clone of the sources' last commit, as the customer's package is
# built: the package that the lintian, reproducibility and installation tests check.
#
#   package_build.sh --source DIR --into DIR
#
# Leaves the clone in INTO/first/orivreg, its package in INTO/first/orivreg/build/ and the
# commit in INTO/commit. Uncommitted changes are not in the package.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/e2e/lib.sh
source "$here/lib.sh"
# shellcheck source=tests/e2e/package_lib.sh
source "$here/package_lib.sh"

source_dir=
into=
e2e_read_options "source=source_dir into" "$@"
e2e_require_arguments source_dir into
e2e_require_tools git make dpkg-buildpackage dh

commit=$(git -C "$source_dir" rev-parse --verify HEAD) ||
    e2e_fail "$source_dir is not a git checkout: the package is built from a clean clone"
if [ -n "$(git -C "$source_dir" status --porcelain --untracked-files=no)" ]; then
    echo "- note: uncommitted changes in $source_dir are not in the package"
fi
rm -rf "$into"
mkdir -p "$into"
echo "$commit" >"$into/commit"
started=$(date +%s)
deb=$(package_build "$source_dir" "$commit" "$into/first/orivreg") || exit 1
echo "- $(basename "$deb") of $commit built in $(($(date +%s) - started)) s"
echo "package build passed"
