#!/bin/bash
# Renders the PNG sizes of the icon from desktop/icons/tablescope.svg (needs librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/../desktop/icons"
for size in 16 24 32 48 64 128 256; do
    rsvg-convert -w "$size" -h "$size" tablescope.svg -o "tablescope-$size.png"
done
