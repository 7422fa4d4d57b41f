#!/usr/bin/env bash
# `cmake --install` into a staging directory, as a packager does, and the tree it leaves:
# the program in a directory of its own with links to its two texts (in share/orivreg) beside
# it, a relative link in bin/, the manual pages, the menu entry, the icon and the AppStream
# metadata, each valid and where desktops look.
# Then the program is started through the link on a private X server and read through the
# accessibility bus: it shows the presentation text that lies beside its real location.
#
#   install_tree_test.sh --build DIR --artefacts DIR
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/e2e/lib.sh
source "$here/lib.sh"

build=
artefacts=
e2e_read_options "build artefacts" "$@"
e2e_require_arguments build artefacts

e2e_begin install-tree "$artefacts"
e2e_require_tools desktop-file-validate appstreamcli

root="$e2e_work/root"
prefix=/usr
DESTDIR="$root" cmake --install "$build" --prefix "$prefix" >"$e2e_work/install.log" 2>&1 ||
    e2e_fail "cmake --install failed: $(tail -n 5 "$e2e_work/install.log")"
tree="$root$prefix"
e2e_step "installed into $tree"

link="$tree/bin/orivreg"
[ -L "$link" ] || e2e_fail "bin/orivreg is not a link"
case $(readlink "$link") in
    /*) e2e_fail "bin/orivreg points to an absolute path: $(readlink "$link")" ;;
esac
program=$(readlink -f "$link")
[ -x "$program" ] && [ -f "$program" ] || e2e_fail "bin/orivreg leads to no program"
program_dir=$(dirname "$program")
case $program_dir in
    "$tree"/lib*/orivreg) ;;
    *) e2e_fail "the program lies in $program_dir, not in a directory of its own under lib" ;;
esac
# The texts are data under share/orivreg; relative links beside the program lead there.
for text in Registrazione.txt Privacy.txt; do
    [ -f "$tree/share/orivreg/$text" ] && [ ! -L "$tree/share/orivreg/$text" ] ||
        e2e_fail "$text is not a file in share/orivreg"
    [ -L "$program_dir/$text" ] || e2e_fail "$text beside the program is not a link"
    case $(readlink "$program_dir/$text") in
        /*) e2e_fail "$text beside the program points to an absolute path" ;;
    esac
    cmp -s "$program_dir/$text" "$here/../../resources/texts/$text" ||
        e2e_fail "$text beside the program in $program_dir does not lead to the shipped text"
done
e2e_step "bin/orivreg -> ${program#"$tree"/}, texts in share/orivreg, linked beside it"
nothing_else=$(find "$tree/bin" -mindepth 1 ! -name orivreg)
[ -z "$nothing_else" ] || e2e_fail "bin/ holds more than the link: $nothing_else"

for page in man1/orivreg.1 it/man1/orivreg.1; do
    [ -f "$tree/share/man/$page" ] || e2e_fail "no manual page share/man/$page"
done

desktop="$tree/share/applications/orivreg.desktop"
[ -f "$desktop" ] || e2e_fail "no menu entry at share/applications/orivreg.desktop"
desktop-file-validate "$desktop" || e2e_fail "desktop-file-validate refuses the menu entry"
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
[ "$exec_line" = orivreg ] || e2e_fail "the menu entry starts \"$exec_line\", not orivreg"
icon_name=$(sed -n 's/^Icon=//p' "$desktop")
[ -f "$tree/share/icons/hicolor/scalable/apps/$icon_name.svg" ] ||
    e2e_fail "no icon $icon_name.svg in share/icons/hicolor/scalable/apps"
e2e_step "menu entry valid: Exec=$exec_line, Icon=$icon_name"

metainfo=$(find "$tree/share/metainfo" -name '*.metainfo.xml' 2>/dev/null | head -n 1)
[ -n "$metainfo" ] || e2e_fail "no AppStream metadata in share/metainfo"
appstreamcli validate --no-net "$metainfo" >"$e2e_work/appstream.log" 2>&1 ||
    e2e_fail "appstreamcli refuses the metadata: $(cat "$e2e_work/appstream.log")"
appstreamcli validate-tree --no-net "$tree" >"$e2e_work/appstream-tree.log" 2>&1 ||
    e2e_fail "appstreamcli refuses the installed tree: $(cat "$e2e_work/appstream-tree.log")"
grep -q '<launchable type="desktop-id">orivreg.desktop</launchable>' "$metainfo" ||
    e2e_fail "the metadata does not launch orivreg.desktop"
e2e_step "AppStream metadata valid: $(basename "$metainfo")"

version=$("$link" --version) || e2e_fail "the program does not start through the link"
e2e_step "through the link: $version"

# The program finds its texts beside its real location when started through the link. This
# part needs an X server, and is the only one skipped without.
e2e_need_x_server "start the installed program"
bash "$here/atspi_smoke_test.sh" --program "$link" --artefacts "$artefacts/atspi" \
    --text-file "$program_dir/Registrazione.txt"
status=$?
[ "$status" -eq 0 ] || exit "$status"
echo "install tree test passed"
