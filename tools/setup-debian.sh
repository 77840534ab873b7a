#!/bin/sh
# Installs every Debian 13 and Debian 12 package that building, testing and benchmarking
# Kelvaro needs. Non-interactive and idempotent: when everything is present it
# only checks and returns.
set -eu

PACKAGES="
  ca-certificates g++ make cmake pkg-config git
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libqt6gui6 libgl-dev
  mdbtools mdbtools-dev libglib2.0-dev libsqlite3-dev libssl-dev unicode-data bzip2 opencc libopencc1.1 libopencc-dev libopencc-data
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  clang-format clang-tidy
  fonts-arphic-uming qt6-translations-l10n
  xvfb xauth xdotool xclip x11-utils imagemagick twm x11vnc iproute2
  weston qt6-wayland
  dbus-daemon at-spi2-core libatspi2.0-dev
  desktop-file-utils dpkg-dev file lintian appstream man-db
"

missing=""
for p in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done
[ -z "$missing" ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null 2>&1 || { echo "setup: run as root (or install sudo) to install:$missing" >&2; exit 1; }
  SUDO="sudo"
fi
echo "setup: installing$missing"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
# shellcheck disable=SC2086
$SUDO apt-get install -y -qq --no-install-recommends $missing
