#!/usr/bin/python3
"""Prints the text of the control that screen readers call NAME, in the windows of the
program called APP, as the AT-SPI accessibility bus shows it to a screen reader; with ROLE, of
the control of that role ("text" for an edit field, whose label has its name too).

    atspi_text.py APP NAME [ROLE]

Exits 1 when there is no such program or control (yet), 2 on a usage error."""
import sys

from gi.repository import Gio, GLib

ACCESSIBLE = "org.a11y.atspi.Accessible"


def call(bus, name, path, interface, method, args=None, reply="(v)"):
    return bus.call_sync(name, path, interface, method, args, GLib.VariantType(reply),
                         Gio.DBusCallFlags.NONE, 5000, None).unpack()


def property_of(bus, name, path, prop):
    return call(bus, name, path, "org.freedesktop.DBus.Properties", "Get",
                GLib.Variant("(ss)", (ACCESSIBLE, prop)))[0]


def children(bus, name, path):
    return call(bus, name, path, ACCESSIBLE, "GetChildren", reply="(a(so))")[0]


def role_of(bus, name, path):
    return call(bus, name, path, ACCESSIBLE, "GetRoleName", reply="(s)")[0]


def find(bus, name, path, wanted, role, depth=0):
    if property_of(bus, name, path, "Name") == wanted and (
            role is None or role_of(bus, name, path) == role):
        return name, path
    if depth > 12:
        return None
    for child_name, child_path in children(bus, name, path):
        found = find(bus, child_name, child_path, wanted, role, depth + 1)
        if found:
            return found
    return None


def main():
    if len(sys.argv) not in (3, 4):
        print(__doc__, file=sys.stderr)
        return 2
    app, wanted = sys.argv[1], sys.argv[2]
    role = sys.argv[3] if len(sys.argv) == 4 else None
    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    address = call(session, "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress",
                   reply="(s)")[0]
    bus = Gio.DBusConnection.new_for_address_sync(
        address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT |
        Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
    for name, path in children(bus, "org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root"):
        try:
            if app.lower() not in property_of(bus, name, path, "Name").lower():
                continue
            found = find(bus, name, path, wanted, role)
        except GLib.Error:
            continue
        if found:
            print(call(bus, *found, "org.a11y.atspi.Text", "GetText",
                       GLib.Variant("(ii)", (0, -1)), reply="(s)")[0])
            return 0
    return 1


if __name__ == "__main__":
    sys.exit(main())
