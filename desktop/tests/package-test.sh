#!/bin/bash
# `make package`: a .deb with its dependencies declared that, unpacked into a clean folder, runs.
set -euo pipefail
build=$1
northwind=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CACHE_HOME=$work/cache XDG_CONFIG_HOME=$work/config

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >/dev/null
deb=$(ls "$work"/out/tablescope_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libqt6core6 qt6-qpa-plugins libmdb; do
    grep -q "$needed" <<<"$depends" || { echo "Depends lacks $needed: $depends"; exit 1; }
done
listing=$(dpkg-deb -c "$deb")
for file in applications/tablescope.desktop man/man1/tablescope.1 man/man1/tablescope-window.1 \
            bash-completion/completions/tablescope bash-completion/completions/tablescope-window; do
    grep -q "./usr/share/$file" <<<"$listing" || { echo "the package lacks $file"; exit 1; }
done

dpkg -x "$deb" "$work/root"
cd "$work"
"$work/root/usr/bin/tablescope" --version | grep -qx "tablescope [0-9.]*"
loader=$work/root/usr/lib/tablescope/mdbloader
mv "$loader" "$loader.real"
printf '#!/bin/sh\ntouch "%s"\nexec "%s" "$@"\n' "$work/used" "$loader.real" >"$loader"
chmod +x "$loader"
out=$("$work/root/usr/bin/tablescope" --query "SELECT Count(*) AS n FROM Shippers" "$northwind" | tr -d "\r")
[ "$out" = $'n\n3' ] || { echo "unexpected answer: $out"; exit 1; }
[ -e "$work/used" ] || { echo "the packaged reader was not used"; exit 1; }
echo "$(basename "$deb"): Depends: $depends"
