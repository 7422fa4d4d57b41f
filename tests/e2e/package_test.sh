#!/usr/bin/env bash
# The Debian package, as a customer gets it: `make package` builds it in a clean clone
# (package_build.sh), apt-get installs it, the menu entry's command starts the installed
# program, which finds its two texts beside it, and a whole on-line registration runs against
# it. The package is removed again afterwards, with anything apt-get
# brought in for it, so the machine is left as found.
#
#   package_test.sh --packages DIR --artefacts DIR   (DIR: the INTO of package_build.sh)
#
# Installs system packages: runs only as root, and only where no orivreg package is installed
# already (the test would otherwise replace it).
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/e2e/lib.sh
source "$here/lib.sh"

packages=
artefacts=
e2e_read_options "packages artefacts" "$@"
e2e_require_arguments packages artefacts

[ "$(id -u)" -eq 0 ] || e2e_skip "only root can install the package with apt-get"
if dpkg-query -W -f='${Status}' orivreg 2>/dev/null | grep -q 'installed'; then
    e2e_skip "an orivreg package is already installed on this machine; it is left alone"
fi
e2e_need_x_server "run the installed program"
e2e_require_tools dpkg-deb apt-get

e2e_begin package "$artefacts"

installed_packages() {
    dpkg-query -W -f='${Package}:${Architecture} ${db:Status-Status}\n' |
        awk '$2 == "installed" {print $1}' | sort
}

package_installed=no
e2e_extra_clean_up() {
    [ "$package_installed" = yes ] || return 0
    DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq orivreg >/dev/null 2>&1
    # Whatever apt-get installed for the package goes too.
    local added
    added=$(comm -13 "$e2e_work/packages-before" <(installed_packages))
    if [ -n "$added" ]; then
        echo "- removing what the package brought in: $added"
        # shellcheck disable=SC2086
        DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq $added >/dev/null 2>&1
    fi
}

deb=$(find "$packages/first/orivreg/build" -maxdepth 1 -name 'orivreg_*.deb' 2>/dev/null)
[ -n "$deb" ] && [ -f "$deb" ] ||
    e2e_fail "no package in $packages: the test debian_package_build makes it"
depends=$(dpkg-deb -f "$deb" Depends)
e2e_step "$(basename "$deb"): Depends: $depends"
for dependency in libqt6widgets6 libqt6printsupport6 qt6-translations-l10n libqt6svg6 xdg-utils \
    fonts-liberation fonts-dejavu-core; do
    grep -qE "(^|, )$dependency( |,|$)" <<<"$depends" ||
        e2e_fail "the package does not depend on $dependency"
done
recommends=$(dpkg-deb -f "$deb" Recommends)
e2e_step "Recommends: $recommends"
grep -qE "(^|, )qt6-wayland( |,|$)" <<<"$recommends" ||
    e2e_fail "the package does not recommend qt6-wayland, which Wayland sessions need"

e2e_step "installing it with apt-get"
installed_packages >"$e2e_work/packages-before"
package_installed=yes
(cd "$(dirname "$deb")" && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
    "./$(basename "$deb")") >"$e2e_work/apt.log" 2>&1 ||
    e2e_fail "apt-get install failed: $(tail -n 10 "$e2e_work/apt.log")"
dpkg-query -W -f='${Status}' orivreg | grep -q 'install ok installed' ||
    e2e_fail "the package is not installed"

# A desktop starts the menu entry's command through the PATH.
entry=/usr/share/applications/orivreg.desktop
[ -f "$entry" ] || e2e_fail "the package put no menu entry at $entry"
command_name=$(sed -n 's/^Exec=//p' "$entry")
program=$(PATH=/usr/local/bin:/usr/bin:/bin command -v "$command_name") ||
    e2e_fail "the menu entry's command \"$command_name\" is not on the PATH"
[ "$(readlink -f "$program")" = "$(dpkg -L orivreg | grep '/orivreg/orivreg$')" ] ||
    e2e_fail "the menu entry starts $program, not the packaged program"
e2e_step "the menu entry starts $program -> $(readlink -f "$program")"
program_dir=$(dirname "$(readlink -f "$program")")
for text in Registrazione.txt Privacy.txt; do
    cmp -s "$program_dir/$text" "$here/../../resources/texts/$text" ||
        e2e_fail "$text is not beside the installed program in $program_dir"
done
e2e_step "the texts beside it lead to $(dirname "$(readlink -f "$program_dir/Privacy.txt")")"

e2e_step "a whole on-line registration with the installed program"
bash "$here/registration_test.sh" --program "$program" --artefacts "$artefacts/online"
status=$?
[ "$status" -eq 0 ] || exit "$status"

e2e_step "removing the package"
DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq orivreg >"$e2e_work/purge.log" 2>&1 ||
    e2e_fail "apt-get purge failed: $(tail -n 10 "$e2e_work/purge.log")"
e2e_extra_clean_up
package_installed=no
[ ! -e "$entry" ] && [ ! -e /usr/bin/orivreg ] || e2e_fail "the package left files behind"
comm -3 "$e2e_work/packages-before" <(installed_packages) >"$e2e_work/difference"
[ ! -s "$e2e_work/difference" ] ||
    e2e_fail "the installed packages differ from before: $(cat "$e2e_work/difference")"
echo "package test passed"
