#!/usr/bin/env bash
# Installs the Debian 12 packages needed to build, test, benchmark and fuzz quor; with
# --demo only those that scripts/demo.sh needs to build and run quor and quorctl.
# Safe to run again: apt-get skips what is already installed.
# Usage: install-deps.sh [--demo]
set -euo pipefail

# Building and running the programs (the test and benchmark libraries too: the build is
# configured with them).
packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libqt6opengl6-dev qt6-svg-dev qt6-translations-l10n libx11-dev
  libfontconfig-dev  # the font files of a face, which name the kept plain font copies
  qt6-l10n-tools qt6-tools-dev  # lupdate, lrelease and their CMake functions (translations/)
  libhidapi-dev libudev-dev libxlsxwriter-dev
  libgsf-1-dev python3-xlrd  # the .xls workbook's container; its tests read it back with xlrd
  libsqlite3-dev libpq-dev  # the record library's two stores
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-noto-cjk
)
# Testing, benchmarking, fuzzing and packaging.
tools=(
  clang libclang-rt-14-dev clang-format
  xvfb x11-apps x11-utils imagemagick xdotool
  dbus at-spi2-core python3-pyatspi  # the end-to-end tests drive quor over AT-SPI
  unzip
  poppler-utils  # pdftotext, pdfinfo, pdftoppm: the print tests read their PDFs back
  help2man bash-completion  # quorctl's man page and its completion test
  desktop-file-utils libxml2-utils shared-mime-info  # checks of the installed desktop files
  dpkg-dev file xauth  # the Debian package (dpkg-shlibdeps) and xvfb-run for its start check
  locales  # localedef, for the tests' comma-decimal locale
  postgresql  # the record library's tests start a throwaway server
)
case "${1:-}" in
  --demo) ;;
  "") packages+=("${tools[@]}") ;;
  *) echo "usage: install-deps.sh [--demo]" >&2; exit 2 ;;
esac

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
