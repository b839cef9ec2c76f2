#!/usr/bin/env bash
# Installs the Debian packages that the build, the game and the tests need.
# Runs apt-get when it may (root, or sudo without a password); otherwise prints
# the one line to run and fails.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libgmp-dev nlohmann-json3-dev zlib1g-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libcairo2-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  mono-mcs mono-runtime libmono-system-numerics4.0-cil
  xvfb xauth
)
if [ "${1:-}" = "--with-fuzz" ]; then packages+=(clang libclang-rt-14-dev); fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  apt=(apt-get)
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  apt=(sudo apt-get)
else
  echo "Missing Debian packages. Run: sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${apt[@]}" update -q || true
"${apt[@]}" install -y -q --no-install-recommends "${missing[@]}"
