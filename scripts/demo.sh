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

"$quorctl" generate --type 5 --records 2000 -o "$out/sample.QuorRec"
"$quorctl" show "$out/sample.QuorRec" | head -n 40
"$quorctl" export "$out/sample.QuorRec" "$out/sample.txt"
"$quorctl" export "$out/sample.QuorRec" "$out/sample.xlsx"
echo "files written to $out"
