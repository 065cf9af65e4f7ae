#!/usr/bin/env bash
# Checks that every C++ source of the tree is formatted as .clang-format says.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
echo "formatting: every source as .clang-format says"
