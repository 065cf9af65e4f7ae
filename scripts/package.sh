#!/usr/bin/env bash
# Makes the Debian package from the build of scripts/test.sh (nothing is compiled again
# when that build is up to date), then installs it with apt-get, checks that installing
# refreshed the MIME and desktop databases, starts the installed quor on a virtual
# display and removes the package again. Installing needs root (sudo otherwise).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QUOR_BUILD_DIR:-$root/build}
"$root/scripts/build.sh"
rm -rf "$build/package"
cpack --config "$build/CPackConfig.cmake" -B "$build/package" >/dev/null
deb=$(echo "$build"/package/quor_*.deb)
echo "== $deb"
dpkg-deb --field "$deb" Package Version Depends Recommends

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get install -y -qq "$deb" >/dev/null
trap '"${sudo_cmd[@]}" apt-get remove -y -qq quor >/dev/null' EXIT
echo "== installed: $(dpkg-query -W -f='${Package} ${Version} ${Status}' quor)"

# The file triggers of shared-mime-info and desktop-file-utils ran: a record file now
# opens in quor from a file manager.
grep -q '^application/x-quorrec=.*quor\.desktop' /usr/share/applications/mimeinfo.cache ||
  { echo "FAILED: the desktop database does not open record files with quor"; exit 1; }
grep -qi ':application/x-quorrec:\*\.quorrec$' /usr/share/mime/globs2 ||
  { echo "FAILED: the MIME database does not know record files"; exit 1; }

xvfb-run --auto-servernum --server-args="-screen 0 1280x900x24 -nolisten tcp" \
  bash "$root/packaging/start_installed.sh"
