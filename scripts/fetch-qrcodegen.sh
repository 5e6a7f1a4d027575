#!/usr/bin/env bash
# Fetches the source of Debian's QR library (source package qr-code-generator,
# whose binary packages the desktop build links) into DIR and writes the
# folder holding qrcodegen.cpp and qrcodegen.hpp on standard output:
#   fetch-qrcodegen.sh DIR
# The browser's build compiles it. apt fetches the package's upstream tarball
# through a deb-src list of its own, made from the machine's sources, so that
# nothing of the machine's apt set-up changes and no root is needed. A source
# already fetched is used again.
set -euo pipefail
dir="$(realpath -m "$1")"
source_dir="$dir/source"
if [[ -f "$source_dir/qrcodegen.cpp" && -f "$source_dir/qrcodegen.hpp" ]]; then
  echo "$source_dir"
  exit 0
fi
apt_dir="$dir/apt"
rm -rf "$apt_dir"
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$dir/download"

# The machine's deb sources, as deb-src.
: >"$apt_dir/sources.list"
for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [[ -f "$list" ]] && sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$list" >>"$apt_dir/sources.list"
done
for sources in /etc/apt/sources.list.d/*.sources; do
  [[ -f "$sources" ]] && sed 's/^Types:.*$/Types: deb-src/' "$sources" >"$apt_dir/sources.list.d/$(basename "$sources")"
done

apt_options=(
  -o "Dir::Etc::SourceList=$apt_dir/sources.list"
  -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
  -o "Dir::State::Lists=$apt_dir/lists"
  -o "Dir::Cache=$apt_dir/cache"
  -o "Debug::NoLocking=true"
)
# As root apt hands its downloads to its own user, which cannot write here.
[[ "$(id -u)" == 0 ]] && apt_options+=(-o "APT::Sandbox::User=root")
apt-get "${apt_options[@]}" -qq update >&2
# The Debian part of the package may be missing from the mirror, and then
# apt-get fails after it has fetched the upstream tarball, which is all that
# is needed: the tarball decides, not the exit status.
(cd "$dir/download" && apt-get "${apt_options[@]}" -qq source --download-only qr-code-generator >&2) || true
tarball="$(find "$dir/download" -maxdepth 1 -name 'qr-code-generator_*.orig.tar.*' | sort | tail -n 1)"
if [[ -z "$tarball" ]]; then
  echo "fetch-qrcodegen.sh: apt fetched no qr-code-generator_*.orig.tar.* from the machine's sources" >&2
  exit 1
fi

rm -rf "$dir/unpacked" "$source_dir"
mkdir -p "$dir/unpacked" "$source_dir"
tar -xf "$tarball" -C "$dir/unpacked"
cpp="$(find "$dir/unpacked" -path '*/cpp/qrcodegen.cpp' | head -n 1)"
if [[ -z "$cpp" || ! -f "$(dirname "$cpp")/qrcodegen.hpp" ]]; then
  echo "fetch-qrcodegen.sh: $(basename "$tarball") holds no cpp/qrcodegen.cpp and qrcodegen.hpp" >&2
  exit 1
fi
cp "$cpp" "$(dirname "$cpp")/qrcodegen.hpp" "$source_dir/"
echo "$source_dir"
