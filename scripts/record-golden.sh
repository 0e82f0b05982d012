#!/usr/bin/env bash
# Re-records the golden end states of the walkthroughs (content/walkthroughs/<id>.golden) after
# an intended change to a level, a walkthrough or what the state holds: builds the game, plays
# every walkthrough headless and writes the state each one ends in. Review the diff, commit it.
# Give level ids to record only the runs up to those levels.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-dummy}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
cmake --build build --target quillon
levels=("$@")
if [ ${#levels[@]} -eq 0 ]; then
  for walkthrough in content/walkthroughs/*.json; do
    id="$(basename "$walkthrough" .json)"
    [ "$id" = Level0 ] || levels+=("$id")
  done
fi
# Each run records Level0 and every level before its target too; they end the same way in
# every run, so the last write is as good as the first.
for id in "${levels[@]}"; do
  build/bin/quillon --headless --autoplay "$id" --golden content/walkthroughs --record-golden
done
