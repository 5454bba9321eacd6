#!/bin/bash
# `make install` into a temporary DESTDIR with its own prefix: every file in its place, the desktop
# entry valid, and the installed program answering with the installed reader.
set -euo pipefail
build=$1
northwind=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
# A cache of earlier runs would answer without the reader.
export XDG_CACHE_HOME=$root/cache XDG_CONFIG_HOME=$root/config

DESTDIR=$root cmake --install "$build" --prefix /opt/ts >/dev/null
prefix=$root/opt/ts
for file in bin/tablescope bin/tablescope-window lib/tablescope/mdbloader \
            share/applications/tablescope.desktop share/mime/packages/tablescope.xml \
            share/icons/hicolor/scalable/apps/tablescope.svg \
            share/icons/hicolor/16x16/apps/tablescope.png share/icons/hicolor/256x256/apps/tablescope.png \
            share/man/man1/tablescope.1 share/man/man1/tablescope-window.1 \
            share/bash-completion/completions/tablescope share/bash-completion/completions/tablescope-window; do
    [ -e "$prefix/$file" ] || { echo "missing: $file"; exit 1; }
done
desktop-file-validate "$prefix/share/applications/tablescope.desktop"

"$prefix/bin/tablescope" --version | grep -qx "tablescope [0-9.]*"
# The reader the installed program runs is the installed one (a stand-in notes its use).
loader=$prefix/lib/tablescope/mdbloader
mv "$loader" "$loader.real"
printf '#!/bin/sh\ntouch "%s"\nexec "%s" "$@"\n' "$root/used" "$loader.real" >"$loader"
chmod +x "$loader"
out=$("$prefix/bin/tablescope" --query "SELECT Count(*) AS n FROM Shippers" "$northwind" | tr -d "\r")
[ "$out" = $'n\n3' ] || { echo "unexpected answer: $out"; exit 1; }
[ -e "$root/used" ] || { echo "the installed reader was not used"; exit 1; }
echo "installed under $prefix: ok"
