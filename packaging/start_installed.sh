#!/usr/bin/env bash
# On the current X display: the installed quorctl saves a simulated logger's records and
# charts them through its installed drawing helper; the installed quor opens that file as
# a file manager would start it, and its main window must show the file in its title
# within a minute.
set -euo pipefail
work=$(mktemp -d)
quor_pid=
trap 'kill $quor_pid 2>/dev/null || true; rm -rf "$work"' EXIT
# A clean user: settings and data folders of its own.
export HOME=$work XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data LANG=C.UTF-8
/usr/bin/quorctl --simulate 5:200 download --yes -o "$work/sample.QuorRec" >"$work/quorctl.log" 2>&1 ||
  { cat "$work/quorctl.log"; exit 1; }
/usr/bin/quorctl plot "$work/sample.QuorRec" "$work/sample.png"
/usr/bin/quor "$work/sample.QuorRec" >"$work/quor.log" 2>&1 &
quor_pid=$!
if ! window=$(timeout 60 xdotool search --sync --onlyvisible --name 'sample'); then
  echo "FAILED: no quor window showing sample.QuorRec"
  cat "$work/quor.log"
  exit 1
fi
xwininfo -id "$(head -n 1 <<<"$window")" | grep -E 'xwininfo|Width|Height'
echo "installed quor started"
