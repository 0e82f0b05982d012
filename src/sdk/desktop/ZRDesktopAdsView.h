#pragma once
// ZRDesktopAdsView: draws the simulated ad network in the game window and runs its clock.
//
// It lives on a hidden object ("ZRDesktopAds") kept across scene loads, with a canvas above the
// game and below the native dialogs. Banner-type placements are labelled boxes: the bottom
// banner is opaque and takes the touches on it, as a real one does (levels leave its band
// free), the rectangle ad in the end panels is see-through and lets touches through; a
// full-screen ad covers everything and takes every touch,
// with a countdown, a close button ("ZRAdClose") and a "skip to end" button ("ZRAdSkip") that
// scripts can tap by name. The clock runs in unscaled time: ads play on while the game is
// paused.
#include <map>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace Zarn {

class ZRDesktopAdsPlugin;

class ZRDesktopAdsView : public engine::Component {
public:
  static constexpr const char* kObjectName = "ZRDesktopAds";
  static constexpr const char* kCloseButton = "ZRAdClose";
  static constexpr const char* kSkipButton = "ZRAdSkip";
  // Above every canvas of the game, below the native dialogs.
  static constexpr int kSortingOrder = 20000;

  // Makes the view object for `plugin` (persistent, hidden from the game's scenes).
  static ZRDesktopAdsView* Create(std::shared_ptr<ZRDesktopAdsPlugin> plugin);

  void Update() override;

  // The overlay of the full-screen ad, or null.
  engine::GameObject* Overlay() const { return m_overlay.get(); }
  engine::GameObject* Box(const std::string& adsID) const;

private:
  void syncBanners();
  void syncOverlay();
  void buildOverlay();

  std::weak_ptr<ZRDesktopAdsPlugin> m_plugin;
  std::map<std::string, engine::Ref<engine::GameObject>> m_boxes;
  engine::Ref<engine::GameObject> m_overlay;
  engine::Ref<engine::Text> m_countdown;
  engine::Ref<engine::GameObject> m_skip;
  std::string m_overlayId;
};

}  // namespace Zarn
