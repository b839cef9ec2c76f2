#!/usr/bin/env bash
# Starts the game in a window, or says how to run it headless when there is no display.
set -euo pipefail
build=${1:-build/release}
bin="$build/src/app/slimemine"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found; run the game headless instead (it prints the state at the end):"
  echo "  $bin --headless --seconds 10 --screenshot mine.png --after 9"
  echo "or in a virtual display: xvfb-run make play"
  exit 0
fi
exec "$bin" "${@:2}"
