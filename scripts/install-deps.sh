#!/usr/bin/env bash
# Installs the Debian packages Plumade needs to build, run and test.
# Idempotent: only packages that are missing are installed, and the package
# lists are refreshed only when something is missing.
set -euo pipefail

packages=(
  build-essential cmake pkg-config python3
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-webengine-dev
  libpcre2-dev
  libicu-dev libfreetype-dev libfontconfig-dev libharfbuzz-dev libpng-dev
  pandoc texlive-xetex texlive-fonts-recommended texlive-science lmodern poppler-utils qpdf unzip
  bubblewrap libjs-mathjax
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  xvfb xauth libxcb1-dev
  fonts-noto-color-emoji fonts-noto-core fonts-noto-cjk fonts-symbola fonts-dejavu-core
  chromium
  libreoffice-writer-nogui libreoffice-math-nogui
  time
  dpkg-dev lintian desktop-file-utils appstream
  xdg-utils
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update
$sudo apt-get install -y --no-install-recommends "${missing[@]}"
