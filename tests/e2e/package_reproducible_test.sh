#!/usr/bin/env bash
# Two clean clones of one commit, in different folders, built at different times by different
# shells (time zone, locale, umask), give the same package byte for byte: anyone can check that a
# package was built from the published sources. The first build is package_build.sh's; this
# test makes the second, later, and compares.
#
#   package_reproducible_test.sh --source DIR --packages DIR   (the INTO of package_build.sh)
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/e2e/lib.sh
source "$here/lib.sh"
# shellcheck source=tests/e2e/package_lib.sh
source "$here/package_lib.sh"

source_dir=
packages=
e2e_read_options "source=source_dir packages" "$@"
e2e_require_arguments source_dir packages
e2e_require_tools git make dpkg-buildpackage dpkg-deb
commit=$(cat "$packages/commit") || e2e_fail "no commit in $packages: run package_build.sh first"

# Another folder, of another depth and length, and another environment.
clone=$packages/second/a-folder-of-another-name/orivreg-clone
second=$(umask 0002 && TZ=Pacific/Kiritimati LC_ALL=C.UTF-8 \
    package_build "$source_dir" "$commit" "$clone") || exit 1
first=$(package_first_build "$packages") || exit 1
echo "- $(basename "$first") built in $(dirname "$first")"
echo "  and again, $(($(stat -c %Y "$second") - $(stat -c %Y "$first"))) s later, in $(dirname "$second")"
if cmp -s "$first" "$second"; then
    echo "- the two packages are the same: $(sha256sum <"$first" | cut -d' ' -f1)"
    echo "package reproducibility test passed"
    exit 0
fi

# Where they differ, file by file.
work=$(mktemp -d /tmp/orivreg-package-reproducible.XXXXXX) || e2e_fail "no temporary directory"
trap 'rm -rf "$work"' EXIT
for which in first second; do
    deb=${!which}
    mkdir -p "$work/$which/control"
    dpkg-deb -x "$deb" "$work/$which/root"
    dpkg-deb -e "$deb" "$work/$which/control"
    dpkg-deb -c "$deb" >"$work/$which/listing"
done
diff "$work/first/listing" "$work/second/listing" >&2
diff -r "$work/first" "$work/second" >&2
e2e_fail "the two packages differ"
