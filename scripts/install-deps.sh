#!/usr/bin/env bash
# Installs the Debian packages that building, running or testing OrivReg needs,
# and only those that are missing. Usage: install-deps.sh run|package|test
set -euo pipefail

build_packages=(
    cmake make g++ pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6 qt6-translations-l10n libcups2-dev
    libgl-dev xdg-utils fonts-liberation fonts-dejavu-core
    qt6-wayland  # the platform plugin of Wayland sessions that have no XWayland
)
# What `make package` needs besides: Debian's package tool chain.
package_packages=(
    dpkg-dev debhelper dh-strip-nondeterminism git
)
test_packages=(
    xvfb xauth xdotool openbox
    cups cups-client cups-bsd printer-driver-cups-pdf poppler-utils
    x11-utils x11-xserver-utils xclip imagemagick dbus-daemon at-spi2-core python3-pyatspi
    orca locales  # the screen reader the program is heard through, in Italian
    weston
    appstream desktop-file-utils dpkg-dev file
    lintian devscripts  # the package's checks: lintian and hardening-check
    clang libclang-rt-14-dev
    clang-format python3  # the format and include checks of .ci/run
)

wanted=("${build_packages[@]}")
case ${1:-run} in
    package) wanted+=("${package_packages[@]}") ;;
    test) wanted+=("${package_packages[@]}" "${test_packages[@]}") ;;
esac

missing=()
for pkg in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$pkg")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
