#!/usr/bin/env bash
# Runs the end-to-end driver against the real quor binary: a private D-Bus session, the
# accessibility bus, and an Xvfb display of its own.
# Usage: run_e2e.sh QUOR QUORCTL OUTDIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${QUOR_E2E_INNER:-}" ]; then
  # A display or bus that fails to come up is tried once more, from scratch.
  QUOR_E2E_INNER=1 dbus-run-session -- bash "$0" "$@" && exit 0
  echo "retrying with a new display and bus"
  exec env QUOR_E2E_INNER=1 dbus-run-session -- bash "$0" "$@"
fi
# Xvfb picks a free display and writes its number once it accepts clients.
ready=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp 3>"$ready" >/dev/null 2>&1 &
xvfb=$!
launcher=
trap 'kill $xvfb ${launcher:-} 2>/dev/null || true; rm -f "$ready"' EXIT
for _ in $(seq 600); do [ -s "$ready" ] && break; sleep 0.1; done
[ -s "$ready" ] || { echo "FAILED: Xvfb did not start"; exit 1; }
export DISPLAY=:$(head -n 1 "$ready")
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
launcher=$!
sleep 1
unset QT_QPA_PLATFORM
/usr/bin/python3 "$here/quor_e2e.py" "$@"
