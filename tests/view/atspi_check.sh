#!/usr/bin/env bash
# A screen reader's view of the script view, out of process: the view tool
# types a short scene on a private accessibility bus, and a client of that
# bus (pyatspi) must find the view's text focused, named, with the typed
# text and the caret after it. Skips (exit 77) where the session bus, the
# accessibility bus launcher or pyatspi is missing.
# Usage: atspi_check.sh VIEWSHOW_PROGRAM
set -uo pipefail
here="$(cd "${0%/*}" && pwd)"
launcher=/usr/libexec/at-spi-bus-launcher
python=/usr/bin/python3
if [ "${1:-}" != "--inside" ]; then
  command -v dbus-run-session >/dev/null || { echo "skipped: no dbus-run-session"; exit 77; }
  [ -x "$launcher" ] || { echo "skipped: no $launcher"; exit 77; }
  "$python" -c "import pyatspi" 2>/dev/null || { echo "skipped: no pyatspi"; exit 77; }
  [ -n "${DISPLAY:-}" ] || { echo "skipped: no display"; exit 77; }
  exec dbus-run-session -- "$0" --inside "$@"
fi
viewshow="$2"
"$launcher" --launch-immediately >/dev/null 2>&1 &
bus=$!
cleanup() {
  [ -n "${program:-}" ] && kill "$program" 2>/dev/null
  kill "$bus" 2>/dev/null
  wait 2>/dev/null
}
trap cleanup EXIT
# The toolkit connects to the accessibility bus when it starts: wait until
# the launcher owns its name.
for _ in $(seq 1 100); do
  dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
    string:org.a11y.Bus 2>/dev/null | grep -q "boolean true" && break
  sleep 0.1
done
"$viewshow" 1 1.0 90 1 type >/dev/null 2>&1 &
program=$!
"$python" "$here/atspi_check.py"
