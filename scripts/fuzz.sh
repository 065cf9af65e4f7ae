#!/usr/bin/env bash
# Builds the libFuzzer targets and their seed corpora with clang, runs each target for a
# while (default 50 s) from its seeds with the flags the corpus names for it
# (corpus/<target>.flags), and ends with each target's coverage (libFuzzer's
# final "cov:", the code edges reached) so that a target that stays blind shows.
# A crash stops the run; its input is kept in build-fuzz/fuzz/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-fuzz
seconds=${1:-50}
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUOR_FUZZ=ON -DQUOR_SANITIZE=ON -DQUOR_CORE_ONLY=ON -DQUOR_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target quor_fuzz
# The seeds and flags reach the inputs each target needs (e.g. whole record files).
ctest --test-dir "$build" -R '_fuzz_seeds$' --output-on-failure

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
summary=""
for target in "$build"/fuzz/*_fuzz; do
  name=$(basename "$target")
  seeds=$build/fuzz/corpus/$name
  mkdir -p "$work/$name" "$seeds"
  # The target's own flags (one a line), such as the longest input it needs.
  flags=()
  if [[ -f $seeds.flags ]]; then mapfile -t flags <"$seeds.flags"; fi
  echo "== $name for ${seconds}s from $(ls "$seeds" | wc -l) seeds ${flags[*]}"
  if ! "$target" "${flags[@]}" -max_total_time="$seconds" -print_final_stats=1 \
      -artifact_prefix="$build/fuzz/$name-" "$work/$name" "$seeds" >"$work/$name.log" 2>&1; then
    tail -n 40 "$work/$name.log"
    echo "$name failed; the input is in $build/fuzz/"
    exit 1
  fi
  grep -E '^(#[0-9]+[[:space:]]+(INITED|DONE)|stat::(number_of_executed_units|average_exec_per_sec))' \
    "$work/$name.log" || true
  status=$(grep -E '^#[0-9]+[[:space:]]+DONE' "$work/$name.log" | tail -n 1 || true)
  cov=$(sed -nE 's/.* cov: ([0-9]+).*/\1/p' <<<"$status")
  corp=$(sed -nE 's/.* corp: ([0-9]+).*/\1/p' <<<"$status")
  summary+=$(printf '%-20s cov: %-6s corpus: %s' "$name" "${cov:-?}" "${corp:-?}")$'\n'
done
echo "== coverage"
printf '%s' "$summary"
