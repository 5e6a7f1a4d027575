#!/usr/bin/env bash
# The variety of every kind and level over 100 sheets at the kind's largest
# count, as tests/level_variety_test.cpp measures and bounds it (docs/kinds.md
# says what each figure means).
# usage: bench/level_variety.sh [BUILD_DIR]   (default build)
set -euo pipefail
build=${1:-build}
"$build/tests/level_variety_test" --gtest_brief=1 | grep -v '^\(Running main\|\[\)'
