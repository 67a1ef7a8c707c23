#!/usr/bin/python3
"""A stand-in for the main program's automation service, written on GLib's D-Bus library.

Owns com.morvisystems.Vantu on the bus of its argument (an address), serves the factory at
/PrintServer and one object per Create, and prints one line per call it receives:
  Create -> <path>, OpenForm <file>, Release <path>
It prints "ready" once the name is its own, and ends when its standard input closes.
"""
import sys

from gi.repository import Gio, GLib

SERVICE = "com.morvisystems.Vantu"
NODE = Gio.DBusNodeInfo.new_for_xml("""
<node>
  <interface name="com.morvisystems.Vantu.PrintServerFactory">
    <method name="Create"><arg type="o" direction="out"/></method>
    <method name="Release"><arg type="o" direction="in"/></method>
  </interface>
  <interface name="com.morvisystems.Vantu.PrintServer">
    <method name="OpenForm"><arg type="s" direction="in"/></method>
  </interface>
</node>""")
FACTORY, SERVER = NODE.interfaces

created = []


def say(text):
    print(text, flush=True)


def on_call(connection, sender, path, interface, method, params, invocation):
    if method == "Create":
        created.append("/PrintServer/%d" % (len(created) + 1))
        connection.register_object(created[-1], SERVER, on_call, None, None)
        say("Create -> " + created[-1])
        invocation.return_value(GLib.Variant("(o)", (created[-1],)))
    elif method == "Release":
        say("Release " + params.unpack()[0])
        invocation.return_value(None)
    elif method == "OpenForm":
        say("OpenForm " + params.unpack()[0] + " on " + path)
        invocation.return_value(None)


def main():
    flags = (Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT |
             Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION)
    bus = Gio.DBusConnection.new_for_address_sync(sys.argv[1], flags, None, None)
    bus.register_object("/PrintServer", FACTORY, on_call, None, None)
    bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                  "RequestName", GLib.Variant("(su)", (SERVICE, 4)), None,
                  Gio.DBusCallFlags.NONE, -1, None)
    say("ready")
    loop = GLib.MainLoop()
    GLib.io_add_watch(GLib.IOChannel.unix_new(sys.stdin.fileno()), GLib.PRIORITY_DEFAULT,
                      GLib.IOCondition.HUP | GLib.IOCondition.IN, lambda *a: loop.quit())
    loop.run()


main()
