#include "ui/widgets/ZRButtonSound.h"

namespace Zarn::ZRButtonSound {
namespace {

// Installed once with the game, like the director's parts, so a reset of process state keeps
// it (the reset registry holds state, not wiring).
Player s_player = nullptr;

}  // namespace

void SetPlayer(Player player) { s_player = player; }

void Play(const engine::AssetRef<engine::AudioClip>& clip) {
  if (!s_player || clip.empty()) return;
  if (auto loaded = clip.get()) s_player(std::move(loaded));
}

}  // namespace Zarn::ZRButtonSound
