/*
 * Mirrors the ad plugin's state into UI objects once per frame. Update ticks the plugin first,
 * which may run listener callbacks that add, show or remove placements, and only then brings the
 * banner boxes and the full-screen overlay into line with the result. Buttons on the overlay call
 * back into the plugin and never touch the overlay themselves; it changes at the next sync. The
 * view holds the plugin weakly and does nothing once it is gone.
 */
#include "sdk/desktop/ZRDesktopAdsView.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Scene.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "sdk/QNADSManager.h"
#include "sdk/desktop/ZRDesktopAdsPlugin.h"

namespace Zarn {
namespace {

// Sizes are drawn for the 1080-pixel-wide reference screen and scaled to the real one.
float Scale() { return static_cast<float>(engine::Screen::width()) / 1080.f; }

// The cast is unchecked, so the object must have a RectTransform; the objects passed here come
// from CreateUIObject.
engine::RectTransform* Rt(engine::GameObject* go) { return static_cast<engine::RectTransform*>(go->transform()); }

// A child placed by its centre, in pixels from the parent's top-left corner.
engine::GameObject* TopLeftBox(const std::string& name, engine::Transform* parent, glm::vec2 centre, glm::vec2 size) {
  engine::GameObject* go = engine::CreateUIObject(name, parent);
  Rt(go)->setAnchorMin({0.f, 1.f});
  Rt(go)->setAnchorMax({0.f, 1.f});
  // Both anchors sit at the parent's top-left corner and UI y grows upwards, so the downward
  // distance is negated: a centre of (540, 100) becomes (540, -100).
  Rt(go)->setAnchoredPosition({centre.x, -centre.y});
  Rt(go)->setSizeDelta(size);
  return go;
}

engine::Text* Label(engine::GameObject* go, const std::string& text, float size, glm::vec4 color) {
  auto* t = go->AddComponent<engine::Text>();
  t->setText(text);
  t->setFontSize(static_cast<int>(std::lround(size)));
  t->setColor(color);
  t->setAlignment(engine::TextAlignment::MiddleCenter);
  // A label must not catch touches, or it would cover the button or see-through box it is drawn
  // on.
  t->setRaycastTarget(false);
  return t;
}

const char* KindLabel(ZRDesktopAdsPlugin::Kind kind) {
  switch (kind) {
    case ZRDesktopAdsPlugin::Kind::RewardedVideo: return "Rewarded video";
    case ZRDesktopAdsPlugin::Kind::Interstitial: return "Interstitial";
    default: return "Banner";
  }
}

}  // namespace

ZRDesktopAdsView* ZRDesktopAdsView::Create(std::shared_ptr<ZRDesktopAdsPlugin> plugin) {
  engine::GameObject* root = engine::CreateUIObject(kObjectName);
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->setSortingOrder(kSortingOrder);
  root->AddComponent<engine::GraphicRaycaster>();
  engine::DontDestroyOnLoad(root);
  auto* view = root->AddComponent<ZRDesktopAdsView>();
  // Only a weak reference is stored, so the caller has to keep its own shared pointer to the
  // plugin; otherwise Update finds nothing to draw.
  view->m_plugin = std::move(plugin);
  return view;
}

engine::GameObject* ZRDesktopAdsView::Box(const std::string& adsID) const {
  auto it = m_boxes.find(adsID);
  return it == m_boxes.end() ? nullptr : it->second.get();
}

void ZRDesktopAdsView::Update() {
  std::shared_ptr<ZRDesktopAdsPlugin> plugin = m_plugin.lock();
  if (!plugin) return;
  plugin->Tick(engine::Time::unscaledDeltaTime());
  syncBanners();
  syncOverlay();
}

void ZRDesktopAdsView::syncBanners() {
  // Not checked for null: Update is the caller and holds a shared pointer for the whole sync. The
  // same goes for syncOverlay and buildOverlay.
  std::shared_ptr<ZRDesktopAdsPlugin> plugin = m_plugin.lock();
  const float k = Scale();
  for (const auto& [id, p] : plugin->Placements()) {
    engine::GameObject* box = Box(id);
    if (!plugin->IsVisible(p)) {
      if (box) engine::Destroy(box);
      // Erasing here is fine during the loop, which walks the plugin's placements and not m_boxes.
      m_boxes.erase(id);
      continue;
    }
    const bool rect = ZRDesktopAdsSettings::BaseId(id) == "rect";
    // The bottom banner is as high as the band the levels leave for it, scaled as their
    // canvases are (by the screen's height), and as wide as the screen.
    const float bannerHeight = QNADSManager::BannerReferenceHeight * static_cast<float>(engine::Screen::height()) /
                               QNADSManager::ReferenceScreenHeight;
    // The rectangle fills the 600x250 box the win and lose panels keep for it; a taller one
    // ran off the bottom of the screen.
    const glm::vec2 size = rect ? glm::vec2(600.f, 250.f) * k
                                : glm::vec2(static_cast<float>(engine::Screen::width()), bannerHeight);
    // Without a given position the box rests on the bottom edge. On a 1080x1920 screen a "rect" is
    // 600x250, so its centre is (540, 1795).
    const glm::vec2 centre = p.position ? glm::vec2(*p.position)
                                        : glm::vec2(engine::Screen::width() / 2.f, engine::Screen::height() - size.y / 2.f);
    // A box drawn for another screen size is drawn again (the window was resized).
    if (box && Rt(box)->sizeDelta() != size) {
      engine::Destroy(box);
      box = nullptr;
    }
    if (!box) {
      box = TopLeftBox("ZRAdBox " + id, transform(), centre, size);
      auto* image = box->AddComponent<engine::Image>();
      if (rect) {
        // See-through and deaf to touches: the panel it stands in stays visible and playable.
        image->setColor({0.93f, 0.93f, 0.88f, 0.7f});
        image->setRaycastTarget(false);
      } else {
        // Opaque and catching touches, as a real banner is: the levels leave its band free.
        image->setColor({0.93f, 0.93f, 0.88f, 1.f});
      }
      // The label fills the box: its centre is half the box size, measured from the box's own
      // top-left corner.
      engine::GameObject* text = TopLeftBox("Label", box->transform(), size / 2.f, size);
      Label(text, "Ad: " + id + " (simulated)", 40.f * k, {0.35f, 0.35f, 0.32f, 1.f});
      // Also replaces the entry of a box that was just destroyed for having the wrong size.
      m_boxes[id] = box;
    }
    // Set every frame, so a box already on screen follows a new ForceUpdatePosition.
    Rt(box)->setAnchoredPosition({centre.x, -centre.y});
  }
  // Placements removed by Destory are no longer visited by the loop above, so their leftover boxes
  // are found from this side. erase returns the next iterator, which is why only the other branch
  // advances.
  for (auto it = m_boxes.begin(); it != m_boxes.end();) {
    if (!plugin->Placements().contains(it->first)) {
      if (engine::GameObject* go = it->second.get()) engine::Destroy(go);
      it = m_boxes.erase(it);
    } else {
      ++it;
    }
  }
}

void ZRDesktopAdsView::syncOverlay() {
  std::shared_ptr<ZRDesktopAdsPlugin> plugin = m_plugin.lock();
  const auto& playing = plugin->Current();
  // Close and Destory both end up here: once no ad is playing, the overlay goes and the remembered
  // id is cleared.
  if (!playing) {
    if (engine::GameObject* go = m_overlay.get()) engine::Destroy(go);
    m_overlay = {};
    m_overlayId.clear();
    return;
  }
  // A different id means one ad ended and another began between two syncs, so the title and
  // subtitle must be rebuilt. If the same id plays again, the overlay is kept and the lines below
  // refresh its button and countdown.
  if (!m_overlay.get() || m_overlayId != playing->id) {
    if (engine::GameObject* go = m_overlay.get()) engine::Destroy(go);
    buildOverlay();
  }
  // After the end there is nothing left to skip, and only the close button remains useful.
  if (engine::GameObject* skip = m_skip.get()) skip->SetActive(!playing->finished);
  if (engine::Text* text = m_countdown.get()) {
    // Rounded up, so 2.1 s left reads as 3 and 0.2 s as 1; the count does not show 0 while the ad
    // still runs.
    const int left = static_cast<int>(std::ceil(playing->remaining));
    const bool rewarded = playing->kind == ZRDesktopAdsPlugin::Kind::RewardedVideo;
    if (playing->finished)
      text->setText(rewarded ? "Reward earned: close the video" : "Ad over: close it");
    else
      text->setText((rewarded ? "Reward in " : "Ends in ") + std::to_string(left) + " s");
  }
}

void ZRDesktopAdsView::buildOverlay() {
  std::shared_ptr<ZRDesktopAdsPlugin> plugin = m_plugin.lock();
  // Requires a playing ad; syncOverlay has checked that before calling.
  const auto& playing = *plugin->Current();
  const float k = Scale();
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  m_overlayId = playing.id;

  engine::GameObject* root = engine::CreateUIObject("ZRAdOverlay", transform());
  // Anchors at opposite corners with a zero size delta stretch the overlay over its whole parent.
  Rt(root)->setAnchorMin({0.f, 0.f});
  Rt(root)->setAnchorMax({1.f, 1.f});
  Rt(root)->setSizeDelta({0.f, 0.f});
  // Covers the screen and swallows every touch: the game is inert under a full-screen ad.
  root->AddComponent<engine::Image>()->setColor({0.05f, 0.06f, 0.09f, 0.97f});
  m_overlay = root;

  Label(TopLeftBox("Title", root->transform(), {w / 2.f, 260.f * k}, {1000.f * k, 110.f * k}), KindLabel(playing.kind),
        72.f * k, {1.f, 1.f, 1.f, 1.f});
  Label(TopLeftBox("Subtitle", root->transform(), {w / 2.f, 360.f * k}, {1000.f * k, 70.f * k}),
        "simulated ad network: " + playing.id, 40.f * k, {0.7f, 0.74f, 0.8f, 1.f});
  engine::GameObject* screen = TopLeftBox("Video", root->transform(), {w / 2.f, h / 2.f}, {900.f * k, 600.f * k});
  screen->AddComponent<engine::Image>()->setColor({0.2f, 0.34f, 0.52f, 1.f});
  // The countdown is a child of the video box, so its centre is half of that box's 900x600 and not
  // a screen position.
  engine::GameObject* count = TopLeftBox("Countdown", screen->transform(), {450.f * k, 300.f * k}, {880.f * k, 200.f * k});
  m_countdown = Label(count, "", 64.f * k, {1.f, 1.f, 1.f, 1.f});

  // Builds a labelled button that runs one plugin method. The listener captures a weak pointer, so
  // a button does not keep the plugin alive and a click after its end does nothing.
  auto button = [&](const char* name, glm::vec2 centre, glm::vec2 size, const char* text, glm::vec4 color,
                    void (ZRDesktopAdsPlugin::*action)()) {
    engine::GameObject* b = TopLeftBox(name, root->transform(), centre, size);
    auto* image = b->AddComponent<engine::Image>();
    image->setColor(color);
    auto* btn = b->AddComponent<engine::Button>();
    btn->setTargetGraphic(image);
    std::weak_ptr<ZRDesktopAdsPlugin> weak = m_plugin;
    btn->onClick().AddListener([weak, action] {
      if (auto p = weak.lock()) ((*p).*action)();
    });
    Label(TopLeftBox("Label", b->transform(), size / 2.f, size), text, 48.f * k, {1.f, 1.f, 1.f, 1.f});
    return b;
  };
  // Placed from the right edge: on a 1080-wide screen the centre is x = 950 and the button spans
  // 850 to 1050.
  button(kCloseButton, {w - 130.f * k, 130.f * k}, {200.f * k, 110.f * k}, "Close", {0.55f, 0.2f, 0.2f, 1.f},
         &ZRDesktopAdsPlugin::Close);
  m_skip = button(kSkipButton, {w / 2.f, h - 300.f * k}, {520.f * k, 130.f * k}, "Skip to end", {0.25f, 0.5f, 0.3f, 1.f},
                  &ZRDesktopAdsPlugin::SkipToEnd);
}

}  // namespace Zarn
