#!/usr/bin/env bash
# Runs the end-to-end driver against the real quor binary: a private D-Bus session, the
# accessibility bus, and an Xvfb display of its own.
# Usage: run_e2e.sh QUOR QUORCTL OUTDIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${QUOR_E2E_INNER:-}" ]; then
  exec env QUOR_E2E_INNER=1 dbus-run-session -- bash "$0" "$@"
fi
display=:$((90 + RANDOM % 500))
Xvfb "$display" -screen 0 1280x900x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
launcher=
trap 'kill $xvfb ${launcher:-} 2>/dev/null || true' EXIT
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
launcher=$!
sleep 1
unset QT_QPA_PLATFORM
/usr/bin/python3 "$here/quor_e2e.py" "$@"
