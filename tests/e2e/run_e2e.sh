#!/usr/bin/env bash
# Runs the end-to-end driver against the real quor binary: a private D-Bus session, the
# accessibility bus, and an Xvfb display of its own.
# Usage: run_e2e.sh QUOR QUORCTL OUTDIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${QUOR_E2E_INNER:-}" ]; then
  exec env QUOR_E2E_INNER=1 dbus-run-session -- bash "$0" "$@"
fi
# Xvfb picks a free display and writes its number once it accepts clients.
ready=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp 3>"$ready" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -f "$ready"' EXIT
for _ in $(seq 1200); do [ -s "$ready" ] && break; sleep 0.1; done
[ -s "$ready" ] || { echo "FAILED: Xvfb did not start within 120 s"; exit 1; }
export DISPLAY=:$(head -n 1 "$ready")
# One accessibility bus for quor and the driver: the session bus starts its launcher on
# this first request and answers once the bus is up; quor and the driver then ask the
# session bus (or the display, where the launcher also writes the address) and find the
# same one. (A second launcher started beside the activated one, as was done before,
# could leave the program and the driver on two different buses. Qt 6.4 does not come up
# on a bus given by AT_SPI_BUS_ADDRESS, so the address is not passed that way.)
dbus-update-activation-environment DISPLAY
dbus-send --session --print-reply --reply-timeout=120000 --dest=org.a11y.Bus /org/a11y/bus \
  org.a11y.Bus.GetAddress >/dev/null || { echo "FAILED: the accessibility bus did not start"; exit 1; }
unset QT_QPA_PLATFORM
# The driver finds the controls by their Chinese names, whatever the locale here.
export QUOR_LANG=zh
/usr/bin/python3 "$here/quor_e2e.py" "$@"
