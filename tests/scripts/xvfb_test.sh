#!/usr/bin/env bash
# Runs a test program of the window on an X server of its own, on Qt's X
# platform: for what the offscreen platform cannot show (what the X server
# tells a window to redraw).
#
# usage: xvfb_test.sh TEST_PROGRAM [ARGUMENT...]
set -euo pipefail
program=$1
shift
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=xvfb_session.sh
source "$here/xvfb_session.sh"
start_xvfb 1280x1024x24
QT_QPA_PLATFORM=xcb "$program" "$@"
