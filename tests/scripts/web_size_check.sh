#!/usr/bin/env bash
# The browser page must stay light enough for a school's slow network and a
# tablet: everything it loads, built into SITE, weighs at most LIMIT bytes.
#   web_size_check.sh SITE LIMIT
# Exits 77 (skipped) when the page has not been built.
set -euo pipefail
site=$1 limit=$2
if [[ ! -f "$site/morvela-core.js" ]]; then
  echo "$site is not built; run scripts/build-web.sh"
  exit 77
fi
bytes() { find "$@" -type f -printf '%s\n' | awk '{ total += $1 } END { print total + 0 }'; }
total=$(bytes "$site")
echo "morvela-core.js $(bytes "$site/morvela-core.js") bytes, glyphs $(bytes "$site/glyphs") bytes, in all $total of $limit bytes"
if ((total > limit)); then
  echo "$site weighs $total bytes, more than $limit:"
  find "$site" -type f -printf '%s %P\n' | sort -rn | head -n 10
  exit 1
fi
