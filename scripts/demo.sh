#!/usr/bin/env bash
# The main job, end to end without hardware: a simulated logger's records are
# downloaded, saved as a record file, listed, exported and charted.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QUOR_BUILD_DIR:-$root/build}
"$root/scripts/build.sh" >/dev/null
quorctl=$build/src/cli/quorctl
out=${QUOR_DEMO_DIR:-$root/demo-output}
mkdir -p "$out"

# A simulated type 5 logger (temperature, humidity, pressure) with 2000 stored records.
"$quorctl" --simulate 5:2000 download --yes -o "$out/sample.QuorRec"
"$quorctl" show "$out/sample.QuorRec" > "$out/sample-show.txt"
sed -n 1,40p "$out/sample-show.txt"
echo "... (all records in $out/sample-show.txt)"
"$quorctl" export "$out/sample.QuorRec" "$out/sample.txt"
"$quorctl" export "$out/sample.QuorRec" "$out/sample.xlsx"
"$quorctl" plot "$out/sample.QuorRec" "$out/sample.png"
echo "files written to $out"
