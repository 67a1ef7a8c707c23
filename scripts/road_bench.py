#!/usr/bin/python3
"""The benchmark of the whole road, run by scripts/bench.sh (BENCHMARKS=road).

Each run prints every row of a dBase table of ROWS rows (python3-dbf writes it) over the
automation object to the ZPL printer "Zebra" on port "FILE:": a private session bus starts the
program of a program folder from that folder's activation file, in a fresh copy of a data root
the setup program wrote (vantu_road_setup: the label with a Code 128 and a text in Arial bound to
the table's field, the printer, the data source), and a client on GLib's D-Bus library opens the
label and calls Print for ROWS labels into a file. It reports the labels a second of the Print
call, the program's start (bus activation to the first answer) and the peak resident memory of
the program's process (VmHWM once the print ended), and checks that the file holds ROWS labels
and whether every run, of every folder, wrote the same bytes.

  road_bench.py --setup PROGRAM [--rows 10000,100000] [--rounds 3] FOLDER [FOLDER...]

With two or more program folders (say, release trees of two versions) the runs alternate between
them, round after round, so that both see the same load of the machine.
"""
import argparse
import hashlib
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

from gi.repository import Gio, GLib

SERVICE = "com.morvisystems.Vantu"
FACTORY = "com.morvisystems.Vantu.PrintServerFactory"
INTERFACE = "com.morvisystems.Vantu.PrintServer"
PRINT_TIMEOUT_MS = 3600 * 1000

# The private session bus, as the release check starts it.
BUS_CONFIG = os.path.join(os.path.dirname(os.path.abspath(__file__)), "private-bus.conf")


def write_table(folder, rows):
    """PEOPLE.DBF of rows rows, each its own NAME."""
    subprocess.run(
        ["/usr/bin/python3", "-c",
         "import sys, dbf\n"
         "t = dbf.Table(sys.argv[1] + '/PEOPLE.DBF', 'NAME C(20)', codepage='cp1252')\n"
         "t.open(dbf.READ_WRITE)\n"
         "for i in range(1, int(sys.argv[2]) + 1):\n"
         "    t.append(('Row %06d' % i,))\n"
         "t.close()\n", folder, str(rows)], check=True)


def prepare(setup, scratch, rows):
    """The data root every run of rows rows copies."""
    base = os.path.join(scratch, "rows-%d" % rows)
    home = os.path.join(base, "home")
    tables = os.path.join(base, "tables")
    os.makedirs(home)
    os.makedirs(tables)
    write_table(tables, rows)
    for name in ("setup-config", "setup-run"):
        os.makedirs(os.path.join(base, name), mode=0o700)
    env = dict(os.environ, VANTU_HOME=home, QT_QPA_PLATFORM="offscreen",
               XDG_CONFIG_HOME=os.path.join(base, "setup-config"),
               XDG_RUNTIME_DIR=os.path.join(base, "setup-run"))
    subprocess.run([setup, home, tables], check=True, env=env)
    return home


def call(connection, path, interface, member, signature, args, timeout=120000):
    parameters = GLib.Variant("(" + signature + ")", tuple(args)) if signature else None
    reply = connection.call_sync(SERVICE, path, interface, member, parameters, None,
                                 Gio.DBusCallFlags.NO_AUTO_START, timeout, None)
    values = reply.unpack()
    return values[0] if len(values) == 1 else values


def peak_kib(pid):
    with open("/proc/%d/status" % pid, encoding="ascii") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def count_labels(path):
    """The labels of a ZPL file: a print quantity "^PQ" each, read in pieces."""
    count = 0
    tail = b""
    with open(path, "rb") as stream:
        while True:
            piece = stream.read(1 << 20)
            if not piece:
                break
            text = tail + piece
            count += text.count(b"^PQ")
            # A command cut between two pieces is counted with the next.
            tail = text[-2:] if not text.endswith(b"^PQ") else b""
    return count


def run_once(folder, template, rows, scratch):
    work = tempfile.mkdtemp(prefix="run-", dir=scratch)
    home = os.path.join(work, "home")
    shutil.copytree(template, home)
    for name in ("config", "run"):
        os.makedirs(os.path.join(work, name), mode=0o700)
    with open(BUS_CONFIG, encoding="utf-8") as template_file:
        bus_config = template_file.read()
    with open(os.path.join(work, "bus.conf"), "w", encoding="utf-8") as config:
        config.write(bus_config.replace("@WORK@", work).replace(
            "@SERVICES@", os.path.join(folder, "dbus-1", "services")))
    env = dict(os.environ, VANTU_HOME=home, XDG_CONFIG_HOME=os.path.join(work, "config"),
               XDG_RUNTIME_DIR=os.path.join(work, "run"), QT_QPA_PLATFORM="offscreen")
    env.pop("DBUS_SESSION_BUS_ADDRESS", None)
    bus = subprocess.Popen(["dbus-daemon", "--nofork", "--print-address=1",
                            "--config-file=" + os.path.join(work, "bus.conf")],
                           stdout=subprocess.PIPE, env=env, text=True)
    pid = 0
    try:
        address = bus.stdout.readline().strip()
        connection = Gio.DBusConnection.new_for_address_sync(
            address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT |
            Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
        bus_call = lambda member, signature, args: connection.call_sync(
            "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", member,
            GLib.Variant(signature, tuple(args)), None, Gio.DBusCallFlags.NONE, 120000,
            None).unpack()[0]
        started = time.monotonic()
        bus_call("StartServiceByName", "(su)", [SERVICE, 0])
        pid = bus_call("GetConnectionUnixProcessID", "(s)", [SERVICE])
        obj = call(connection, "/PrintServer", FACTORY, "Create", "", [])
        doc = os.path.join(home, "Road.dct")
        call(connection, obj, INTERFACE, "OpenDocument", "s", [doc])
        call(connection, obj, INTERFACE, "SetActiveDocument", "s", [doc])
        ready = time.monotonic()
        output = os.path.join(work, "labels.prn")
        printed = call(connection, obj, INTERFACE, "Print", "sis", ["Zebra", rows, output],
                       PRINT_TIMEOUT_MS)
        done = time.monotonic()
        peak = peak_kib(pid)
        call(connection, "/PrintServer", FACTORY, "Release", "o", [obj])
        connection.close_sync(None)
        labels = count_labels(output) if os.path.exists(output) else 0
        digest = hashlib.sha256()
        if os.path.exists(output):
            with open(output, "rb") as stream:
                for piece in iter(lambda: stream.read(1 << 20), b""):
                    digest.update(piece)
        size = os.path.getsize(output) if os.path.exists(output) else 0
        if not printed or labels != rows:
            log = os.path.join(home, "Error.Log")
            text = open(log, encoding="latin-1").read() if os.path.exists(log) else ""
            raise SystemExit("%s: Print answered %s and the file holds %d of %d labels\n%s"
                             % (folder, printed, labels, rows, text))
        # The program ends with its last object.
        for _ in range(600):
            if not os.path.exists("/proc/%d" % pid):
                break
            time.sleep(0.1)
        return {"labels_per_s": rows / (done - ready), "seconds": done - ready,
                "start_s": ready - started, "peak_mb": peak / 1024.0, "bytes": size,
                "sha256": digest.hexdigest()}
    finally:
        if pid and os.path.exists("/proc/%d" % pid):
            os.kill(pid, signal.SIGKILL)
        bus.terminate()
        bus.wait()
        if not os.environ.get("ROAD_KEEP"):
            shutil.rmtree(work, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--setup", required=True, help="the vantu_road_setup program")
    parser.add_argument("--rows", default="10000,100000")
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--scratch", default=None, help="folder for the data roots and files")
    parser.add_argument("folders", nargs="+", help="program folders (each with dbus-1/services)")
    options = parser.parse_args()
    counts = [int(n) for n in options.rows.split(",") if n]
    folders = [os.path.abspath(f) for f in options.folders]
    for folder in folders:
        if not os.path.exists(os.path.join(folder, "dbus-1", "services")):
            raise SystemExit("%s holds no activation file" % folder)
    scratch = tempfile.mkdtemp(prefix="vantu-road-", dir=options.scratch)
    try:
        templates = {rows: prepare(os.path.abspath(options.setup), scratch, rows)
                     for rows in counts}
        results = {(i, rows): [] for i in range(len(folders)) for rows in counts}
        for round_ in range(options.rounds):
            # Every other round the other folder goes first.
            order = list(range(len(folders)))
            if round_ % 2 == 1:
                order.reverse()
            for rows in counts:
                for i in order:
                    folder = folders[i]
                    result = run_once(folder, templates[rows], rows, scratch)
                    results[(i, rows)].append(result)
                    print("round %d  %-40s %7d rows  %8.0f labels/s  %6.1f s  start %4.1f s  "
                          "peak %6.1f MB  %d bytes"
                          % (round_ + 1, folder, rows, result["labels_per_s"], result["seconds"],
                             result["start_s"], result["peak_mb"], result["bytes"]), flush=True)
        print()
        print("%-40s %8s %16s %12s %10s" % ("program folder", "rows", "labels/s (median)",
                                            "peak MB", "start s"))
        for i, folder in enumerate(folders):
            for rows in counts:
                runs = results[(i, rows)]
                print("%-40s %8d %16.0f %12.1f %10.1f"
                      % (folder, rows, statistics.median(r["labels_per_s"] for r in runs),
                         max(r["peak_mb"] for r in runs),
                         statistics.median(r["start_s"] for r in runs)))
        # The folders print the same bytes, or the figures compare different work.
        for rows in counts:
            digests = {r["sha256"] for i in range(len(folders)) for r in results[(i, rows)]}
            print("%d rows: %s" % (rows, "every run wrote the same file" if len(digests) == 1
                                   else "the runs wrote %d different files" % len(digests)))
    finally:
        if not os.environ.get("ROAD_KEEP"):
            shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
