#!/usr/bin/env bash
# A screen reader's view of the program, out of process, on a private
# accessibility bus read by a client of that bus (pyatspi). First the view
# tool types a short scene: the view's text must be focused, named, with
# the typed text, the caret after it, the format run and the place of the
# character at the caret. Then the program opens a short script: only the
# script view is focused, the navigator's rows have places, descriptions
# and the caret's scene selected, the line at an offset is the wrapped
# line, and the toolbar's tools and the Format pane's buttons are named;
# a key typed into the script then makes Undo's tool signal that it is
# enabled.
# Skips (exit 77) where the session bus, the accessibility bus launcher or
# pyatspi is missing.
# Usage: atspi_check.sh VIEWSHOW_PROGRAM PROGRAM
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
orvane="$3"
"$launcher" --launch-immediately >/dev/null 2>&1 &
bus=$!
home="$(mktemp -d)"
cleanup() {
  [ -n "${program:-}" ] && kill "$program" 2>/dev/null
  kill "$bus" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$home"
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
"$python" "$here/atspi_check.py" view || exit 1
kill "$program" 2>/dev/null
wait "$program" 2>/dev/null

# The program with fresh user folders that ask nothing at the start, on a
# short script with a wrapped line of action.
mkdir -p "$home/config/Orvane" "$home/data"
printf 'Name=Reader\nShow start page=0\n[Warnings]\nBackup=0\n[Application window]\nMaximized=0\nXpos=0\nYpos=0\nWidth=1200\nHeight=900\n' \
  >"$home/config/Orvane/Orvane.conf"
cat >"$home/night.fountain" <<'SCRIPT'
INT. HOUSE - DAY

The rain comes down on the old house while the family sleeps upstairs, and nobody hears the door open below them in the dark of the night.

EXT. GARDEN - NIGHT

Wind moves the trees.
SCRIPT
XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" LSAN_OPTIONS=detect_leaks=0 \
  "$orvane" "$home/night.fountain" >"$home/out.log" 2>&1 &
program=$!
"$python" "$here/atspi_check.py" program $program
