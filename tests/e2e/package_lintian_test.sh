#!/usr/bin/env bash
# The package of `make package` as a Debian maintainer checks it: lintian -I --pedantic shows
# no tag at all (errors, warnings and hardening tags fixed; every other tag fixed or overridden
# with a reason on the line above it); the program and its print module carry every hardening
# feature; the package holds the manual pages, the machine-readable copyright, the changelog and
# the two texts, and the manual pages name every option the program itself lists.
#
#   package_lintian_test.sh --packages DIR   (the INTO of package_build.sh)
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/e2e/lib.sh
source "$here/lib.sh"
# shellcheck source=tests/e2e/package_lib.sh
source "$here/package_lib.sh"

packages=
e2e_read_options "packages" "$@"
e2e_require_arguments packages
e2e_require_tools lintian hardening-check dpkg-deb man
deb=$(package_first_build "$packages") || exit 1
work=$(mktemp -d /tmp/orivreg-package-lintian.XXXXXX) || e2e_fail "no temporary directory"
trap 'rm -rf "$work"' EXIT

echo "- lintian -I --pedantic $(basename "$deb")"
lintian -I --pedantic --show-overrides --fail-on none "$deb" >"$work/lintian.log" 2>&1
sed 's/^/    /' "$work/lintian.log"
# Overridden tags show as "O:", with the override's reason as "N:" lines above them.
! grep -qE '^[A-MP-Z]: ' "$work/lintian.log" ||
    e2e_fail "lintian reports tags that are neither fixed nor overridden"

dpkg-deb -x "$deb" "$work/root"
overrides=$work/root/usr/share/lintian/overrides/orivreg
if [ -f "$overrides" ]; then
    # Each override says why on the comment line just above it.
    awk '/^#/ {reason = 1; next} /^[[:space:]]*$/ {reason = 0; next}
         !reason {print "override without a reason: " $0; bad = 1} {reason = 0}
         END {exit bad}' "$overrides" || e2e_fail "an override gives no reason"
fi

program=$(find "$work/root/usr/lib" -type f -name orivreg)
module=$(find "$work/root/usr/lib" -type f -name liborivreg_print.so)
[ -n "$program" ] && [ -n "$module" ] || e2e_fail "no program or print module in the package"
# Debian 12's hardening=+all: PIE, stack protector, full RELRO with immediate binding and
# _FORTIFY_SOURCE (the module calls no function that it protects, so there it cannot show).
for binary in "$program" "$module"; do
    hardening-check "$binary" >"$work/hardening.log" 2>&1
    sed 's/^/    /' "$work/hardening.log"
    for feature in 'Stack protected: yes' 'Read-only relocations: yes' 'Immediate binding: yes'; do
        grep -qF "$feature" "$work/hardening.log" ||
            e2e_fail "${binary#"$work/root"}: not \"$feature\""
    done
done
# hardening-check also fails on what Debian 12 does not build with (control flow integrity).
hardening-check "$program" >"$work/hardening.log" 2>&1
grep -qF 'Position Independent Executable: yes' "$work/hardening.log" ||
    e2e_fail "the program is not a position-independent executable"
grep -qF 'Fortify Source functions: yes' "$work/hardening.log" ||
    e2e_fail "the program is not built with _FORTIFY_SOURCE"

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for wanted in ./usr/share/man/man1/orivreg.1.gz ./usr/share/man/it/man1/orivreg.1.gz \
    ./usr/share/doc/orivreg/copyright ./usr/share/doc/orivreg/changelog.gz \
    ./usr/share/orivreg/Registrazione.txt ./usr/share/orivreg/Privacy.txt; do
    grep -qxF "$wanted" <<<"$contents" || e2e_fail "the package lacks $wanted"
done
copyright=$work/root/usr/share/doc/orivreg/copyright
head -n 1 "$copyright" |
    grep -qxF 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    e2e_fail "the copyright file is not in the machine-readable format"
grep -q '^Files: \*$' "$copyright" || e2e_fail "the copyright file does not cover every file"
for text in Registrazione.txt Privacy.txt; do
    cmp -s "$(dirname "$program")/$text" "$here/../../resources/texts/$text" ||
        e2e_fail "$text does not lie beside the program, nor lead to the shipped text"
done
echo "- manual pages, DEP-5 copyright, changelog and texts present"

# Every option of --help-all in both manual pages.
"$program" --help-all >"$work/help.txt" || e2e_fail "the packaged program does not start"
options=$(grep -oE '^ +-[-a-z?]+(, --[-a-z]+)?' "$work/help.txt" | tr -d ' ' | tr ',' '\n')
[ "$(wc -l <<<"$options")" -ge 20 ] || e2e_fail "too few options read from --help-all"
for page in man1 it/man1; do
    MANWIDTH=200 man -l "$work/root/usr/share/man/$page/orivreg.1.gz" >"$work/page.txt" 2>&1 ||
        e2e_fail "man cannot show $page/orivreg.1"
    for option in $options; do
        grep -qE -- "(^|[^-a-z])$option([^-a-z]|$)" "$work/page.txt" ||
            e2e_fail "$page/orivreg.1 does not name the option $option"
    done
done
echo "- both manual pages name all $(wc -l <<<"$options") options of --help-all"
echo "package lintian test passed"
