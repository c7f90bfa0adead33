#!/usr/bin/python3
"""Prints the text on the X clipboard of $DISPLAY (UTF-8), as a program that pastes it gets it.

Exits 1 when nothing owns the clipboard or its owner gives no text within a few seconds. Talks to
Xlib through ctypes: the test machines have libX11 but no clipboard tool or Xlib module.
"""

import ctypes
import ctypes.util
import sys
import time

x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")

Atom = ctypes.c_ulong
Window = ctypes.c_ulong
SELECTION_NOTIFY = 31


class SelectionEvent(ctypes.Structure):
    _fields_ = [
        ("type", ctypes.c_int),
        ("serial", ctypes.c_ulong),
        ("send_event", ctypes.c_int),
        ("display", ctypes.c_void_p),
        ("requestor", Window),
        ("selection", Atom),
        ("target", Atom),
        ("property", Atom),
        ("time", ctypes.c_ulong),
    ]


class Event(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("selection", SelectionEvent), ("pad", ctypes.c_long * 24)]


x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = Window
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XCreateSimpleWindow.restype = Window
x11.XCreateSimpleWindow.argtypes = (
    [ctypes.c_void_p, Window] + [ctypes.c_int] * 2 + [ctypes.c_uint] * 3 + [ctypes.c_ulong] * 2)
x11.XInternAtom.restype = Atom
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XGetSelectionOwner.restype = Window
x11.XGetSelectionOwner.argtypes = [ctypes.c_void_p, Atom]
x11.XConvertSelection.argtypes = [ctypes.c_void_p, Atom, Atom, Atom, Window, ctypes.c_ulong]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XPending.argtypes = [ctypes.c_void_p]
x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(Event)]
x11.XGetWindowProperty.argtypes = [
    ctypes.c_void_p, Window, Atom, ctypes.c_long, ctypes.c_long, ctypes.c_int, Atom,
    ctypes.POINTER(Atom), ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong),
    ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_void_p)]
x11.XFree.argtypes = [ctypes.c_void_p]
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]


def clipboard_text(limit_seconds=5.0):
    display = x11.XOpenDisplay(None)
    if not display:
        return None
    try:
        clipboard = x11.XInternAtom(display, b"CLIPBOARD", 0)
        if not x11.XGetSelectionOwner(display, clipboard):
            return None
        utf8 = x11.XInternAtom(display, b"UTF8_STRING", 0)
        target = x11.XInternAtom(display, b"KVOR_CLIPBOARD", 0)
        root = x11.XDefaultRootWindow(display)
        window = x11.XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0)
        x11.XConvertSelection(display, clipboard, utf8, target, window, 0)
        x11.XFlush(display)
        deadline = time.monotonic() + limit_seconds
        event = Event()
        while time.monotonic() < deadline:
            if not x11.XPending(display):
                time.sleep(0.02)
                continue
            x11.XNextEvent(display, ctypes.byref(event))
            if event.type != SELECTION_NOTIFY:
                continue
            if not event.selection.property:
                return None
            kind, bits = Atom(), ctypes.c_int()
            count, left, data = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_void_p()
            x11.XGetWindowProperty(display, window, target, 0, 1 << 20, 1, 0, ctypes.byref(kind),
                                   ctypes.byref(bits), ctypes.byref(count), ctypes.byref(left),
                                   ctypes.byref(data))
            if not data:
                return None
            text = ctypes.string_at(data, count.value).decode("utf-8", "replace")
            x11.XFree(data)
            return text
        return None
    finally:
        x11.XCloseDisplay(display)


if __name__ == "__main__":
    text = clipboard_text()
    if text is None:
        sys.exit(1)
    sys.stdout.write(text)
