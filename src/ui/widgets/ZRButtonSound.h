#pragma once
// The click sound of the game's buttons. ZRButtonScale and ZRButtonToggle hold their sound
// (BtnAudio) but do not play it themselves: after a click they hand it here, and whoever runs
// the buttons decides what playing means. The game installs a player that goes through the
// audio manager (src/launch); tools, tests and benchmarks that install none stay silent.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/resources/Asset.h"

namespace Zarn::ZRButtonSound {

using Player = void (*)(std::shared_ptr<engine::AudioClip> clip);

// Installs the player (nullptr: silence), once per process, with the game.
void SetPlayer(Player player);

// Plays the clip through the installed player; nothing when no player is installed or the
// button has no sound. The clip loads on the first click (AssetRef), not with the scene.
void Play(const engine::AssetRef<engine::AudioClip>& clip);

}  // namespace Zarn::ZRButtonSound
