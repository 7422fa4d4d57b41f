# shellcheck shell=bash
# Helpers of the package tests: a clean clone of one commit, and `make package` in it.
# Needs lib.sh (e2e_fail).

# package_build SOURCE COMMIT CLONE: clones SOURCE at COMMIT into CLONE (made afresh) and runs
# `make package` there as on a command line of its own, its output in CLONE.log; prints the
# package's path.
package_build() {
    local source=$1 commit=$2 clone=$3 deb
    rm -rf "$clone" "$clone.log"
    mkdir -p "$(dirname "$clone")"
    {
        git clone --quiet --no-checkout "$source" "$clone" &&
            git -C "$clone" checkout --quiet --detach "$commit" &&
            env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL make -C "$clone" package
    } >"$clone.log" 2>&1 || e2e_fail "make package failed: $(tail -n 20 "$clone.log")"
    deb=$(find "$clone/build" -maxdepth 1 -name 'orivreg_*.deb')
    [ "$(wc -l <<<"$deb")" -eq 1 ] && [ -f "$deb" ] ||
        e2e_fail "make package left no single build/orivreg_*.deb: ${deb:-none}"
    echo "$deb"
}

# package_first_build DIR: the package that package_build.sh made into DIR.
package_first_build() {
    local deb
    deb=$(find "$1/first/orivreg/build" -maxdepth 1 -name 'orivreg_*.deb' 2>/dev/null)
    [ -n "$deb" ] && [ -f "$deb" ] ||
        e2e_fail "no package in $1: the test debian_package_build makes it"
    echo "$deb"
}
