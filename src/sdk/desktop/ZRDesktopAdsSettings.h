#pragma once
// The settings of the desktop's simulated ad network, with the runner's `--ads` overrides.
//
//   --ads fill=0.5,seed=7        half of the loads fill, decided by a generator seeded with 7
//   --ads delay=2,video=8        loads answer after 2 s, rewarded videos run 8 s
//   --ads fail=banner+rect       these placements never load
//   --ads deny=rewardedvideo     the player may not get these placements (no permission)
//   --ads off                    no ad network at all: nothing is ever permitted or loaded
//   --ads debug                  the debug adapter instead: everything granted at once
// Ids are given without the "-zh" suffix of the Chinese ad set; they match either form.
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace Zarn {

struct ZRDesktopAdsSettings {
  float fill = 1.f;          // chance that one load fills, 0..1
  float loadDelay = 0.5f;    // seconds between a load request and its answer
  float videoSeconds = 5.f;  // length of a rewarded video
  float interstitialSeconds = 3.f;
  std::uint32_t seed = 1;          // the fill decisions are a fixed sequence for a seed
  std::set<std::string> failLoad;  // placements whose loads always fail
  std::set<std::string> denied;    // placements the player has no permission for
  bool off = false;
  bool debug = false;

  // Applies a comma-separated list of overrides. Answers an error naming the bad item, and
  // leaves the settings unchanged then.
  std::optional<std::string> Apply(std::string_view overrides);

  // The id as the settings name it: without the Chinese ad set's suffix.
  static std::string BaseId(std::string_view adsID);
  bool IsDenied(std::string_view adsID) const { return off || denied.contains(BaseId(adsID)); }
  bool AlwaysFails(std::string_view adsID) const { return off || failLoad.contains(BaseId(adsID)); }
};

}  // namespace Zarn
