#!/usr/bin/env bash
# Sets up, builds and starts the game. Arguments go to the game (see 'build/bin/quillon --help').
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
./scripts/setup-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" >/dev/null
cmake --build build -j "$(nproc)"
headless=0
for a in "$@"; do [ "$a" = "--headless" ] && headless=1; done
if [ "$headless" = 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run.sh: no display found (DISPLAY and WAYLAND_DISPLAY are unset)."
  echo "Start the game headless instead, for example: ./run.sh --headless --frames 10"
  exit 1
fi
exec build/bin/quillon "$@"
