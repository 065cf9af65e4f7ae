#!/usr/bin/env bash
# The main job without hardware: a simulated logger's records are downloaded, saved as a
# record file and added to the record library; with a display, quor starts with that logger
# attached and the file open in the data view; without one, the records are listed,
# exported and charted on the command line instead.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QUOR_BUILD_DIR:-$root/build}
# Only the programs the demo runs: quor, quorctl and quorctl's drawing helper (for plot).
"$root/scripts/build.sh" quor quorctl quorctl-draw >/dev/null
quorctl=$build/src/cli/quorctl
quor=$build/src/app/quor
out=${QUOR_DEMO_DIR:-$root/demo-output}
mkdir -p "$out"

# A simulated type 5 logger (temperature, humidity, pressure) with 2000 stored records;
# the download is also added to the record library (the user's own, or QUOR_LIBRARY).
rm -f "$out/sample.QuorRec"
"$quorctl" --simulate 5:2000 download --yes -o "$out/sample.QuorRec"
echo "the record library now holds:"
"$quorctl" library list --logger QA0001 | sed -n 1,6p

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "starting quor with a simulated logger and $out/sample.QuorRec"
  exec "$quor" --simulate 5:2000 "$out/sample.QuorRec"
fi

echo "no display: showing the command-line demo instead of the desktop program"
"$quorctl" show "$out/sample.QuorRec" > "$out/sample-show.txt"
sed -n 1,40p "$out/sample-show.txt"
echo "... (all records in $out/sample-show.txt)"
"$quorctl" export "$out/sample.QuorRec" "$out/sample.txt"
"$quorctl" export "$out/sample.QuorRec" "$out/sample.xlsx"
"$quorctl" plot "$out/sample.QuorRec" "$out/sample.png"
echo "files written to $out"
