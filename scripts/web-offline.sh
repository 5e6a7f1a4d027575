#!/usr/bin/env bash
# Makes the built page in SITE installable and usable offline: the icons of
# its web app manifest, drawn from the program's icon (assets/icon/) at the
# sizes ChromeOS and iPadOS ask for, and its service worker, which keeps every
# file of SITE, versioned by their contents.
#   web-offline.sh SITE
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
site=$1

# The largest of the program's icons, scaled; no time stamps, so that the
# same icon gives the same files.
icon="$root/assets/icon/morvela-128.png"
mkdir -p "$site/icons"
png() {  # OUT CONVERT-ARGUMENTS...
  local out=$1
  shift
  convert "$@" -strip -define png:exclude-chunks=date,time "$out"
}
for size in 48 72 96 128 144 152 167 180 192 256 512; do
  png "$site/icons/icon-$size.png" "$icon" -filter Lanczos -resize "${size}x${size}"
done
# iPadOS rounds the corners itself and fills what is transparent with black:
# the tile's own navy fills them instead.
png "$site/icons/apple-touch-icon.png" "$icon" -filter Lanczos -resize 180x180 -background '#000080' -alpha remove -alpha off

# Every file but the worker itself, and the folder's own address, which
# serves index.html.
worker="$site/service-worker.js"
rm -f "$worker"
mapfile -t files < <(cd "$site" && find . -type f -printf '%P\n' | LC_ALL=C sort)
version=$(cd "$site" && { printf '%s\n' "${files[@]}"; cat "${files[@]}"; } | sha256sum | cut -c1-16)
list=$(printf '"./"'; printf ', "%s"' "${files[@]}")
sed -e "s|@VERSION@|$version|" -e "s|@FILES@|[$list]|" "$root/web/offline/service-worker.js" >"$worker"
echo "service worker $version: ${#files[@]} files"
