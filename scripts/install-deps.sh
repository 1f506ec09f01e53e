#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the game need; only what is missing.
set -euo pipefail
packages=(
  build-essential cmake pkg-config googletest libgtest-dev
  libsdl2-dev libsdl2-image-dev libgl-dev
  libzzip-dev zlib1g-dev
  libpng-dev libjpeg-dev
  libmng-dev
  libavformat-dev libavcodec-dev libswscale-dev libavutil-dev
  libogg-dev libvorbis-dev libsdl2-mixer-dev
  libfreetype-dev fonts-dejavu-core fonts-urw-base35 fonts-noto-color-emoji
  libx11-dev
  xvfb xauth xdotool
  # The end-to-end runs: a window manager to run under, window and root-window queries,
  # screenshots and their pixels.
  openbox x11-utils imagemagick
  clang libclang-rt-14-dev
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "install-deps: installing ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y --no-install-recommends "${missing[@]}"
