#!/usr/bin/env python3
"""Checks that the includes of src/ run down the house only.

Each folder of src/ stands on a layer; a file may include files of its own folder and of folders
on lower layers, never of a folder beside or above its own. The pure rules include no widget
header. Prints every include that breaks a rule and exits 1 if there is one.
"""
import pathlib
import re
import sys

# Top to bottom. Folders on one layer are peers and include nothing of each other.
LAYERS = [
    ["app"],                                  # the shell: window, navigation, keys, start-up
    ["keys", "customer", "texts", "summary"],  # the pages
    ["submit"],                               # the completion: address and card
    ["kit"],                                  # shared controls and layout
    ["rules"],                                # values, tables and pure rules
    ["platform"],                             # the services of the system
]
# Headers every folder may include: generated at configure time.
NEUTRAL = {"BuildConfig.h"}
# Folders whose files must not include Qt's widget headers.
NO_WIDGETS = {"rules"}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.MULTILINE)


def layer_of(folder):
    for depth, folders in enumerate(LAYERS):
        if folder in folders:
            return depth
    return None


def widget_headers():
    names = set()
    for root in ("/usr/include/x86_64-linux-gnu/qt6/QtWidgets", "/usr/include/qt6/QtWidgets",
                 "/usr/include/aarch64-linux-gnu/qt6/QtWidgets"):
        path = pathlib.Path(root)
        if path.is_dir():
            names.update(entry.name for entry in path.iterdir())
    return names


def main():
    src = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent.parent / "src")
    widgets = widget_headers()
    if not widgets:
        print("check-layers: Qt's widget headers not found; install qt6-base-dev", file=sys.stderr)
        return 2
    faults = []
    for file in sorted(src.rglob("*")):
        if file.suffix not in (".h", ".cpp") or not file.is_file():
            continue
        relative = file.relative_to(src)
        folder = relative.parts[0] if len(relative.parts) > 1 else None
        own = layer_of(folder) if folder else -1
        if folder and own is None:
            faults.append(f"{relative}: folder '{folder}' has no layer in scripts/check-layers.py")
            continue
        for kind, target in INCLUDE.findall(file.read_text(encoding="utf-8")):
            if kind == "<":
                name = target.split("/")[-1]
                if folder in NO_WIDGETS and (target.startswith("QtWidgets") or name in widgets):
                    faults.append(f"{relative}: includes the widget header <{target}>")
                continue
            if target in NEUTRAL:
                continue
            parts = target.split("/")
            target_folder = parts[0] if len(parts) > 1 else None
            if target_folder == folder:
                continue
            target_layer = layer_of(target_folder)
            if target_layer is None:
                faults.append(f"{relative}: includes \"{target}\" from outside the layers")
            elif target_layer <= own:
                where = "beside" if target_layer == own else "above"
                faults.append(f"{relative}: includes \"{target}\", {where} its own folder")
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) run against the layers", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
