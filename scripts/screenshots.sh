#!/bin/bash
# Makes the README's picture of the builder: the real window on a virtual X display opens
# samples/Northwind.mdb, then the sample queries through "Queries" > "Open Queries...", the
# builder's area is dragged taller and the query's tables opened by clicks, and the window is grabbed
# into docs/query-builder.png. Needs xvfb, xdotool and imagemagick (scripts/install-deps.sh
# --screenshots). The clicks are at the places the window shows on a first start.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
out=$root/docs/query-builder.png
export DISPLAY=:${SCREENSHOT_DISPLAY:-97}

config=$(mktemp -d) # a first start: the layout as built
Xvfb "$DISPLAY" -screen 0 1024x768x24 -nolisten tcp 2>/dev/null &
xvfb=$!
window=
trap 'kill $window $xvfb 2>/dev/null || true; rm -rf "$config"' EXIT
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

cd "$root"
XDG_CONFIG_HOME=$config QT_QPA_PLATFORM=xcb "$build/tablescope/tablescope-window" samples/Northwind.mdb &
window=$!
wid=$(xdotool search --sync --name "Quillmoor Tablescope" | head -1)
xdotool windowmove --sync "$wid" 0 0
xdotool windowsize --sync "$wid" 960 700
sleep 1
click() { xdotool mousemove --window "$wid" "$1" "$2" click 1; sleep 0.5; }

# Queries > Open Queries...: the file dialog takes the path typed into its name field.
click 130 8
xdotool key Down Return
dialog=$(xdotool search --sync --name "Open Queries" | head -1)
eval "$(xdotool getwindowgeometry --shell "$dialog")"
xdotool mousemove $((X + 50)) $((Y + 50))
xdotool type --delay 5 "$root/samples/Northwind.tsq"
xdotool key Return # takes the completion
sleep 0.3
xdotool key Return # opens
sleep 2

# The builder's area taller, then the query's sentences open, its tables and the link's condition.
xdotool mousemove --window "$wid" 451 124 mousedown 1 mousemove --window "$wid" 451 420 mouseup 1
sleep 0.5
click 152 58  # the query's "..."
click 31 78   # Source tables
click 395 118 # the link's "...": its condition
xdotool mousemove --window "$wid" 700 30
sleep 1

import -window "$wid" "$out"
echo "wrote $out"
