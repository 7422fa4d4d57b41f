#!/usr/bin/env bash
# Builds the Debian package of the program alone (no test programs) with dpkg-buildpackage and
# debian/, from a copy of the tracked sources under BUILD_DIR/debian-package/, and leaves
# orivreg_<version>_<arch>.deb in BUILD_DIR. Usage: build-package.sh [BUILD_DIR]
#
# JOBS sets the parallel jobs (default: the processor count); ORIVREG_CMAKE_ARGS passes
# configure options such as -DORIVREG_SITE_ADDRESS=... The package is reproducible: its
# time is SOURCE_DATE_EPOCH, or the last commit's when that is unset, and no compiler cache
# is used.
set -euo pipefail

source_dir=$(cd "$(dirname "$0")/.." && pwd)
build_dir=$(realpath -m "${1:-build}")
work=$build_dir/debian-package
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}

for tool in dpkg-buildpackage dh; do
    command -v "$tool" >/dev/null 2>&1 ||
        { echo "$tool is missing: run scripts/install-deps.sh package" >&2; exit 1; }
done

# dpkg-buildpackage writes beside the source tree, so the tree is a copy of its own.
rm -rf "$work"
mkdir -p "$work/orivreg"
if git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    (cd "$source_dir" && git ls-files -z | tar --null --no-recursion -T - -cf -) |
        tar -xf - -C "$work/orivreg"
    if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
        SOURCE_DATE_EPOCH=$(git -C "$source_dir" log -1 --format=%ct)
        export SOURCE_DATE_EPOCH
    fi
else
    # Not a git checkout: everything but build trees; the time comes from debian/changelog.
    (cd "$source_dir" && tar --exclude='./build*' --exclude=./.git -cf - .) |
        tar -xf - -C "$work/orivreg"
fi

(
    cd "$work/orivreg"
    export CCACHE_DISABLE=1
    export DEB_BUILD_OPTIONS="parallel=$jobs ${DEB_BUILD_OPTIONS:-}"
    dpkg-buildpackage --build=binary --no-sign
)

rm -f "$build_dir"/orivreg_*.deb
deb=$(find "$work" -maxdepth 1 -name 'orivreg_*.deb' ! -name '*dbgsym*')
cp "$deb" "$build_dir/"
echo "Package: $build_dir/$(basename "$deb")"
