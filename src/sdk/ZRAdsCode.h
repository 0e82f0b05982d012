#pragma once
// ZRAdsCode: the result of every ad show request. The facade hands these values on as plain
// integers, unchanged, so the numbers are part of the adapter contract.
#include <cstdint>

namespace Zarn {

enum class ZRAdsCode : std::int32_t {
  None = 0,          // passed on without a check (banner), or not acted on (interstitial)
  Null = 1,          // no ad unit with this id
  NoPermission = 2,  // the native side does not permit this ad for the player
  NoReady = 3,       // no ad is loaded
  OK = 4,            // the ad was asked to show
  Error = 5,         // the ad system is not initialised
};

}  // namespace Zarn
