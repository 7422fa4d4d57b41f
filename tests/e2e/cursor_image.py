"""Prints the mouse pointer the X server shows now: "WIDTH HEIGHT HOTX HOTY OPAQUE", where
OPAQUE is the number of pixels that are not transparent. Reads it with the XFixes extension,
which gives the pointer image as the server really draws it.

Usage: cursor_image.py   (DISPLAY names the server)
"""

import ctypes
import ctypes.util
import sys


class XFixesCursorImage(ctypes.Structure):
    _fields_ = [
        ("x", ctypes.c_short),
        ("y", ctypes.c_short),
        ("width", ctypes.c_ushort),
        ("height", ctypes.c_ushort),
        ("xhot", ctypes.c_ushort),
        ("yhot", ctypes.c_ushort),
        ("cursor_serial", ctypes.c_ulong),
        ("pixels", ctypes.POINTER(ctypes.c_ulong)),
        ("atom", ctypes.c_ulong),
        ("name", ctypes.c_char_p),
    ]


def main():
    xlib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    xfixes = ctypes.CDLL(ctypes.util.find_library("Xfixes") or "libXfixes.so.3")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    xlib.XFree.argtypes = [ctypes.c_void_p]
    xfixes.XFixesGetCursorImage.restype = ctypes.POINTER(XFixesCursorImage)
    xfixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]

    display = xlib.XOpenDisplay(None)
    if not display:
        print("cannot open the display", file=sys.stderr)
        return 1
    image_pointer = xfixes.XFixesGetCursorImage(display)
    if not image_pointer:
        print("the server gives no pointer image", file=sys.stderr)
        return 1
    image = image_pointer.contents
    opaque = sum(1 for i in range(image.width * image.height)
                 if (image.pixels[i] >> 24) & 0xFF)
    print(image.width, image.height, image.xhot, image.yhot, opaque)
    xlib.XFree(image_pointer)
    xlib.XCloseDisplay(display)
    return 0


if __name__ == "__main__":
    sys.exit(main())
