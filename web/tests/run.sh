#!/usr/bin/env bash
# Runs the browser page's tests in Debian's chromium: run.sh [MORVELA [WEB_DIR [TESTS]]].
# MORVELA is the desktop program whose PDFs the prints are held against
# (default build/app/morvela), WEB_DIR the built page (default build/web, made
# by scripts/build-web.sh), TESTS the test file (default page.test.js). The
# test's npm packages come from the lock file.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
MORVELA_BIN="$(realpath -m "${1:-${MORVELA_BIN:-$root/build/app/morvela}}")"
MORVELA_WEB_DIR="$(realpath -m "${2:-${MORVELA_WEB_DIR:-$root/build/web}}")"
export MORVELA_BIN MORVELA_WEB_DIR
cd "$here"
if [[ ! -f node_modules/puppeteer-core/package.json ]]; then
  npm ci --no-audit --no-fund --loglevel=error
fi
exec node --test --test-concurrency=1 "${3:-page.test.js}"
