#!/usr/bin/env bash
# Installs what is missing and builds the browser page into build/web/ (or
# $MORVELA_BUILD_DIR/web): the core compiled by emscripten into
# morvela-core.js, the glyph pictures as PNG files under glyphs/, named as the
# trace names them, and the page's own files from web/page/. Serve the folder
# from any static host, or open its index.html from disk.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${MORVELA_BUILD_DIR:-$root/build}"
site="$build/web"
bash "$root/scripts/install-deps.sh"

# emcc runs its JavaScript tools with the machine's Node; Debian's modules
# (acorn) are found only through NODE_PATH when that Node is not Debian's own.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
# Debian's emscripten ships its system libraries (libc, libc++, embind)
# prebuilt in a read-only cache under /usr/share/emscripten, so emcc builds
# none of them and needs no root. A cache of one's own (EM_CACHE=DIR with
# EM_FROZEN_CACHE= empty) is built on its first use: some three CPU minutes.

# The QR codes' modules come from the QR library Debian packages for the
# desktop (libqrcodegencpp-dev); the browser's core compiles that library's
# own source, taken from Debian's source package and never kept in the tree.
qrcodegen="$(bash "$root/scripts/fetch-qrcodegen.sh" "$build/qrcodegen")"

# Only the core: no Qt, no tests (their framework is not built for the browser).
emcmake cmake -S "$root" -B "$build/web-core" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DMORVELA_WITH_QT=OFF -DMORVELA_BUILD_TESTS=OFF -DMORVELA_BUILD_BENCHMARKS=OFF -DMORVELA_BUILD_TOOLS=OFF \
  -DMORVELA_WARNINGS_AS_ERRORS="${MORVELA_WARNINGS_AS_ERRORS:-OFF}" -DMORVELA_QRCODEGEN_SOURCE="$qrcodegen" >/dev/null
cmake --build "$build/web-core" --parallel "$(nproc)" --target morvela_core

# The folder is made afresh, so that it holds what the page loads and nothing
# left from before.
rm -rf "$site"
mkdir -p "$site/glyphs"
cp "$build/web-core/web/morvela-core.js" "$site/"

# The glyphs as the trace names them: 0-9, times, name, open, close, red0-red9,
# the other kinds' plus, minus and bracket, and the decimals' point and
# redpoint.
glyph() {  # BMP NAME
  # No time stamps: the same pictures give the same files.
  convert "$root/assets/glyphs/$1.bmp" -strip -define png:exclude-chunks=date,time "$site/glyphs/$2.png"
}
for d in 0 1 2 3 4 5 6 7 8 9; do
  glyph "digit$d" "$d"
  glyph "red-digit$d" "red$d"
done
for name in times name open close plus minus bracket point; do glyph "$name" "$name"; done
glyph red-point redpoint

# The QR library is compiled into the core: its notice goes with it.
sed -n '1,/\*\//p' "$qrcodegen/qrcodegen.cpp" >"$site/qrcodegen-license.txt"

# The page itself, as it is written.
if [[ -d "$root/web/page" ]]; then
  cp -r "$root/web/page/." "$site/"
fi
echo "built $site"
