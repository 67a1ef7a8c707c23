#!/usr/bin/python3
"""A client of the automation service on the session bus, written on GLib's D-Bus library.

Reads a JSON list of steps from its argument and prints one JSON line per step:
  ["connect"]                  a new connection, a client of its own (client 0, 1 ...)
  ["start", c]                 client c has the bus start the service from its activation
                               file: {"value": 1} when started, 2 when it ran already
  ["pid", c]                   the process id of the service's owner: {"value": pid}
  ["create", c]                client c asks /PrintServer for an object: {"path": ...}
  ["call", c, o, member, sig, args...]
                               client c calls member on the object created by client o:
                               {"value": ...} or {"error": name, "message": text}
  ["release", c]               client c frees its object
  ["leave", c]                 client c leaves the bus
  ["members", xml]             the methods of interface com.morvisystems.Vantu.PrintServer in
                               an introspection document, as "Name(in)(out)" texts, sorted
  ["introspect", c, o]         the introspection document of client o's object, asked by c
"""
import json
import sys
import xml.etree.ElementTree as ElementTree

from gi.repository import Gio, GLib

SERVICE = "com.morvisystems.Vantu"
FACTORY = "com.morvisystems.Vantu.PrintServerFactory"
INTERFACE = "com.morvisystems.Vantu.PrintServer"
TIMEOUT_MS = 120000


def members(document):
    found = []
    for interface in ElementTree.fromstring(document).iter("interface"):
        if interface.get("name") != INTERFACE:
            continue
        for method in interface.iter("method"):
            ins = "".join(a.get("type") for a in method.iter("arg") if a.get("direction", "in") == "in")
            outs = "".join(a.get("type") for a in method.iter("arg") if a.get("direction") == "out")
            found.append("%s(%s)(%s)" % (method.get("name"), ins, outs))
    return sorted(found)


def call(connection, path, interface, member, signature, args):
    parameters = GLib.Variant("(" + signature + ")", tuple(args)) if signature else None
    try:
        reply = connection.call_sync(SERVICE, path, interface, member, parameters, None,
                                     Gio.DBusCallFlags.NO_AUTO_START, TIMEOUT_MS, None)
    except GLib.Error as error:
        name = Gio.DBusError.get_remote_error(error)
        # GLib puts the error name before the service's own text.
        prefix = "GDBus.Error:%s: " % name
        text = error.message[len(prefix):] if error.message.startswith(prefix) else error.message
        return {"error": name, "message": text}
    values = reply.unpack()
    return {"value": values[0] if len(values) == 1 else list(values)}


def main():
    steps = json.loads(sys.argv[1])
    address = Gio.dbus_address_get_for_bus_sync(Gio.BusType.SESSION, None)
    clients = []
    objects = {}
    for step in steps:
        kind = step[0]
        if kind == "connect":
            clients.append(Gio.DBusConnection.new_for_address_sync(
                address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT |
                Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None))
            result = {"client": len(clients) - 1}
        elif kind in ("start", "pid"):
            member, signature, args = (("StartServiceByName", "su", [SERVICE, 0]) if kind == "start"
                                       else ("GetConnectionUnixProcessID", "s", [SERVICE]))
            reply = clients[step[1]].call_sync(
                "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", member,
                GLib.Variant("(" + signature + ")", tuple(args)), None, Gio.DBusCallFlags.NONE,
                TIMEOUT_MS, None)
            result = {"value": reply.unpack()[0]}
        elif kind == "create":
            result = call(clients[step[1]], "/PrintServer", FACTORY, "Create", "", [])
            if "value" in result:
                objects[step[1]] = result["value"]
                result = {"path": result["value"]}
        elif kind == "call":
            result = call(clients[step[1]], objects[step[2]], INTERFACE, step[3], step[4],
                          step[5:])
        elif kind == "release":
            result = call(clients[step[1]], "/PrintServer", FACTORY, "Release", "o",
                          [objects[step[1]]])
        elif kind == "leave":
            clients[step[1]].close_sync(None)
            result = {}
        elif kind == "members":
            with open(step[1], encoding="utf-8") as document:
                result = {"value": members(document.read())}
        elif kind == "introspect":
            answer = call(clients[step[1]], objects[step[2]],
                          "org.freedesktop.DBus.Introspectable", "Introspect", "", [])
            result = {"value": members(answer["value"])} if "value" in answer else answer
        else:
            raise SystemExit("unknown step " + kind)
        print(json.dumps(result), flush=True)


if __name__ == "__main__":
    main()
