#!/usr/bin/env bash
# What scripts/run.sh gives a user, checked: builds the release tree (scripts/build-release.sh),
# checks that its program folder holds no test support, then lets a private session bus start
# the built program for automation from the program folder's activation file and asks
# "/PrintServer" to Create a print server, which must answer an object.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build-release.sh

bin="$PWD/build/release/bin"
# The programs the program starts from its folder lie there: libmdb reads Access files in
# AccessReader, FreeXL Excel workbooks in ExcelReader.
for program in AccessReader ExcelReader; do
  if [ ! -x "$bin/$program" ]; then
    echo "The release program folder lacks $program" >&2
    exit 1
  fi
done
work="$(mktemp -d)"
bus_pid=""
cleanup() {
  if [ -n "$bus_pid" ]; then kill "$bus_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# A data root, per-user settings and runtime folder of the check's own, so that neither a
# running Vantu nor the tests' settings meet it.
mkdir -p "$work/home" "$work/config" "$work/run"
chmod 700 "$work/run"
export VANTU_HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/run"
export QT_QPA_PLATFORM=offscreen

# The private session bus, its folder and the program's service files filled in.
conf="$(<scripts/private-bus.conf)"
conf="${conf//@WORK@/"$work"}"
printf '%s\n' "${conf//@SERVICES@/"$bin/dbus-1/services"}" >"$work/bus.conf"
exec {address_fd}< <(dbus-daemon --nofork --print-address=1 --print-pid=1 --config-file="$work/bus.conf")
read -r -u "$address_fd" DBUS_SESSION_BUS_ADDRESS
read -r -u "$address_fd" bus_pid
export DBUS_SESSION_BUS_ADDRESS

answer="$(gdbus call --session --timeout 120 --dest com.morvisystems.Vantu \
          --object-path /PrintServer --method com.morvisystems.Vantu.PrintServerFactory.Create)"
echo "Create answered: $answer"
object="$(sed -n "s/^(objectpath '\(\/[^']*\)',)$/\1/p" <<<"$answer")"
if [ -z "$object" ]; then
  echo "The release program answered no print server object" >&2
  exit 1
fi
# The client's leaving released its object: the program ends with it.
for _ in $(seq 120); do
  owned="$(gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
           --method org.freedesktop.DBus.NameHasOwner com.morvisystems.Vantu)"
  [ "$owned" = "(false,)" ] && break
  sleep 0.5
done
if [ "$owned" != "(false,)" ]; then
  echo "The release program did not end with its last object" >&2
  exit 1
fi

# The registry the program filled at its start may name only libraries of the program.
/usr/bin/python3 scripts/check-program-folder.py "$bin" build/release/program-folder-libraries.txt \
    "$XDG_CONFIG_HOME/Morvi Systems/Vantu.conf"
echo "The release program starts for automation and serves a print server"
