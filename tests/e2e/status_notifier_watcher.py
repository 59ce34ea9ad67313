#!/usr/bin/python3
# A StatusNotifier watcher that is also its own host, as a panel's is: it owns
# org.kde.StatusNotifierWatcher on the session bus, and when an item
# registers it reads the item's properties and writes them to REPORT, one
# "Name=value" line each (IconPixmap as its sizes, "22x22 64x64"), then
# "registered SERVICE" last. It runs until it is killed. With --no-host it is
# a watcher that no host has registered with, as a session component may
# leave behind: it says so, and still takes items, which no panel then shows;
# on SIGUSR1 a host registers with it.
# Usage: status_notifier_watcher.py [--no-host] REPORT   (DBUS_SESSION_BUS_ADDRESS from the environment)
import signal
import sys

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

WATCHER = "org.kde.StatusNotifierWatcher"
ITEM = "org.kde.StatusNotifierItem"
PROPERTIES = "org.freedesktop.DBus.Properties"

# Qt reads IsStatusNotifierHostRegistered through an interface built from
# the introspection data, so the properties must be listed there.
INTROSPECTION = """<node>
 <interface name="org.kde.StatusNotifierWatcher">
  <method name="RegisterStatusNotifierItem"><arg name="service" type="s" direction="in"/></method>
  <method name="RegisterStatusNotifierHost"><arg name="service" type="s" direction="in"/></method>
  <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
  <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
  <property name="ProtocolVersion" type="i" access="read"/>
  <signal name="StatusNotifierItemRegistered"><arg type="s"/></signal>
  <signal name="StatusNotifierItemUnregistered"><arg type="s"/></signal>
  <signal name="StatusNotifierHostRegistered"/>
 </interface>
 <interface name="org.freedesktop.DBus.Properties">
  <method name="Get"><arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="v" direction="out"/></method>
  <method name="GetAll"><arg type="s" direction="in"/><arg type="a{sv}" direction="out"/></method>
 </interface>
 <interface name="org.freedesktop.DBus.Introspectable">
  <method name="Introspect"><arg type="s" direction="out"/></method>
 </interface>
</node>"""


class Watcher(dbus.service.Object):
    def __init__(self, bus, report, host):
        super().__init__(bus, "/StatusNotifierWatcher")
        self.bus = bus
        self.report = report
        self.host = host
        self.items = []

    def properties(self):
        return {"RegisteredStatusNotifierItems": dbus.Array(self.items, signature="s"),
                "IsStatusNotifierHostRegistered": dbus.Boolean(self.host),
                "ProtocolVersion": dbus.Int32(0)}

    @dbus.service.method("org.freedesktop.DBus.Introspectable", out_signature="s")
    def Introspect(self):
        return INTROSPECTION

    @dbus.service.method(PROPERTIES, in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        return self.properties()[name]

    @dbus.service.method(PROPERTIES, in_signature="s", out_signature="a{sv}")
    def GetAll(self, interface):
        return self.properties()

    @dbus.service.method(WATCHER, in_signature="s", sender_keyword="sender")
    def RegisterStatusNotifierItem(self, service, sender=None):
        path = service if service.startswith("/") else "/StatusNotifierItem"
        name = sender if service.startswith("/") else service
        self.items.append(name + path)
        self.StatusNotifierItemRegistered(name + path)
        # Read once the call has returned to the item.
        GLib.idle_add(self.describe, name, path)

    @dbus.service.method(WATCHER, in_signature="s")
    def RegisterStatusNotifierHost(self, service):
        pass

    @dbus.service.signal(WATCHER, signature="s")
    def StatusNotifierItemRegistered(self, item):
        pass

    @dbus.service.signal(WATCHER)
    def StatusNotifierHostRegistered(self):
        pass

    def host_registers(self):
        self.host = True
        self.StatusNotifierHostRegistered()
        return True

    def describe(self, name, path):
        item = dbus.Interface(self.bus.get_object(name, path), PROPERTIES)
        values = item.GetAll(ITEM)
        lines = []
        for key in ("Id", "Title", "Status", "IconName"):
            lines.append("%s=%s" % (key, values.get(key, "")))
        sizes = ["%dx%d" % (int(w), int(h)) for w, h, _ in values.get("IconPixmap", [])]
        lines.append("IconPixmap=%s" % " ".join(sizes))
        lines.append("registered %s" % name)
        with open(self.report, "w") as out:
            out.write("\n".join(lines) + "\n")
        return False


def main():
    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    host = sys.argv[1:2] != ["--no-host"]
    watcher = Watcher(bus, sys.argv[-1], host)
    name = dbus.service.BusName(WATCHER, bus, do_not_queue=True)  # held while it lives
    if host:
        watcher.StatusNotifierHostRegistered()
    else:
        GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGUSR1, watcher.host_registers)
    GLib.MainLoop().run()
    del name


main()
