#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need.
# Idempotent: apt-get runs only when something is missing.
set -euo pipefail
packages=(
  g++ cmake ninja-build make pkg-config
  qt6-base-dev qt6-base-dev-tools
  libsqlcipher-dev libsodium-dev libcurl4-openssl-dev libjpeg62-turbo-dev libasound2-dev espeak-ng
  libgtest-dev libbenchmark-dev clang-format ccache
  fonts-noto-cjk
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO=sudo
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
