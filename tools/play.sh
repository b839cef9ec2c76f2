#!/usr/bin/env bash
# Starts the game in a window, or says how to run it headless when there is no display.
set -euo pipefail
build=${1:-build/release}
bin="$build/src/app/slimemine"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found; run the game headless instead: $bin --headless --seconds 10 (or: xvfb-run make play)"
  exit 0
fi
exec "$bin" "${@:2}"
