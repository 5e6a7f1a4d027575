#!/usr/bin/env bash
# The browser page's speed and weight: bash bench/web_page.sh [WEB_DIR]
# (default build/web, made by scripts/build-web.sh). ROUNDS=N sets the rounds;
# THROTTLE=6 slows the CPU six times, as on a school Chromebook.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if [[ "${1:-}" == --help ]]; then sed -n '2,4p' "$0"; exit 0; fi
web="${1:-$root/build/web}"
[[ -f "$web/index.html" ]] || { echo "no page in $web: run bash scripts/build-web.sh" >&2; exit 2; }
if [[ ! -f "$root/web/tests/node_modules/puppeteer-core/package.json" ]]; then
  (cd "$root/web/tests" && npm ci --no-audit --no-fund --loglevel=error)
fi
exec node "$root/bench/web_page.mjs" "$web"
