#!/usr/bin/env bash
# Builds the Debian package from a build folder into a folder of its own and
# checks it as Debian's tools do: what it holds, its control fields, the menu
# entry, the AppStream metadata, the manual page (against the program's own
# --help) and lintian, which fails the check on errors only.
# Usage: package_check.sh CPACK BUILD_DIR
set -euo pipefail
cpack="$1"
build="$2"
app_id=io.morvela.Morvela

work="$(mktemp -d "${TMPDIR:-/tmp}/morvela-package.XXXXXX")"
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# --- build ---
if ! (cd "$work" && "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/out") >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log" >&2
  echo "FAIL: cpack could not build the package" >&2
  exit 1
fi
debs=("$work"/out/*.deb)
if [[ ${#debs[@]} -ne 1 || ! -f ${debs[0]} ]]; then
  echo "FAIL: expected one .deb in the cpack output, found: ${debs[*]}" >&2
  exit 1
fi
deb="${debs[0]}"
echo "built $(basename "$deb")"

# --- contents ---
dpkg-deb -c "$deb" | awk '{print $NF}' | sed 's|^\./|/|' >"$work/contents"
expected=(
  /usr/bin/morvela
  /usr/share/applications/$app_id.desktop
  /usr/share/metainfo/$app_id.metainfo.xml
  /usr/share/man/man1/morvela.1.gz
  /usr/share/doc/morvela/copyright
  /usr/share/doc/morvela/changelog.Debian.gz
)
for size in 16 24 32 48 64 128; do
  expected+=("/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png")
done
for path in "${expected[@]}"; do
  grep -qxF "$path" "$work/contents" || fail "the package lacks $path"
done
if grep -v '^/usr/' "$work/contents" | grep -qv '^/$'; then
  fail "the package installs outside /usr: $(grep -v '^/usr/' "$work/contents" | grep -v '^/$' | tr '\n' ' ')"
fi

root="$work/root"
dpkg-deb -x "$deb" "$root"

# --- control fields ---
field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == morvela ]] || fail "Package is '$(field Package)'"
[[ $(field Section) == education ]] || fail "Section is '$(field Section)'"
[[ -n $(field Maintainer) ]] || fail "no Maintainer"
depends="$(field Depends)"
# The fonts and libcups (opened while running) come from the package's own
# list, the linked libraries from dpkg-shlibdeps.
for package in fonts-ipafont-gothic fonts-dejavu-core libqt6widgets6 libqt6printsupport6 libcups2; do
  [[ ", $depends," == *", $package "* || ", $depends," == *", $package,"* ]] ||
    fail "Depends lacks $package: $depends"
done
[[ $(field Recommends) == *qt6-translations-l10n* ]] || fail "Recommends lacks qt6-translations-l10n"

# The changelog's latest entry is this package, and AppStream's latest release
# its upstream version.
version="$(field Version)"
zcat "$root/usr/share/doc/morvela/changelog.Debian.gz" >"$work/changelog"
changelog_version="$(dpkg-parsechangelog -l "$work/changelog" -S Version)"
[[ $changelog_version == "$version" ]] ||
  fail "changelog.Debian's latest entry is $changelog_version, the package $version"
metainfo="$root/usr/share/metainfo/$app_id.metainfo.xml"
release="$(grep -o '<release version="[^"]*"' "$metainfo" | head -n 1 | cut -d '"' -f 2)"
[[ $release == "${version%-*}" ]] ||
  fail "the metainfo's latest release is '$release', the package's upstream version ${version%-*}"

# --- desktop entry and AppStream metadata ---
desktop="$root/usr/share/applications/$app_id.desktop"
if ! desktop-file-validate "$desktop" >"$work/desktop.log" 2>&1 ||
   grep -qE ': (error|warning): ' "$work/desktop.log"; then
  cat "$work/desktop.log" >&2
  fail "desktop-file-validate"
fi
icon="$(sed -n 's/^Icon=//p' "$desktop")"
[[ -f $root/usr/share/icons/hicolor/48x48/apps/$icon.png ]] || fail "the desktop entry's icon '$icon' is not installed"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate"
# The whole tree: the metainfo's launchable finds its desktop entry.
appstreamcli validate-tree --no-net "$root" || fail "appstreamcli validate-tree"

# --- manual page ---
manual="$root/usr/share/man/man1/morvela.1.gz"
if ! LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$manual" >"$work/man.txt" 2>"$work/man.log" ||
   [[ -s $work/man.log ]]; then
  cat "$work/man.log" >&2
  fail "man --warnings"
fi
# Every option the packaged program offers is in the manual page.
zcat "$manual" | sed 's/\\-/-/g' >"$work/manual.roff"
for command in problems print; do
  if ! "$root/usr/bin/morvela" "$command" --help >"$work/help.txt" 2>&1; then
    cat "$work/help.txt" >&2
    fail "morvela $command --help"
    continue
  fi
  for option in $(grep -oE -- '--[a-z][a-z-]*' "$work/help.txt" | sort -u); do
    grep -qE -- "(^|[^a-z-])$option([^a-z-]|\$)" "$work/manual.roff" ||
      fail "the manual page lacks $option of 'morvela $command'"
  done
done

# --- lintian ---
lintian --fail-on error --info "$deb" || fail "lintian found errors"

if ((failures)); then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "the package passed every check"
