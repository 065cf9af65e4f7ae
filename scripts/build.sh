#!/usr/bin/env bash
# Configures quor in build/ (or $QUOR_BUILD_DIR) and builds the named targets, or
# everything (programs, tests, benchmarks) when none is named.
# Usage: build.sh [TARGET...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QUOR_BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)" ${1:+--target "$@"}
