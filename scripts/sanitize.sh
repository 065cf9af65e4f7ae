#!/usr/bin/env bash
# Runs the window-free tests (model, link, simulated logger, table texts, export)
# under AddressSanitizer and UndefinedBehaviorSanitizer, with the standard library's
# bounds checks (_GLIBCXX_ASSERTIONS).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-sanitize
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUOR_SANITIZE=ON \
  -DQUOR_CORE_ONLY=ON -DQUOR_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
