/*
 * Simulates ad loading and playback as a small state machine driven by Tick. Create makes a
 * placement, LoadAds starts its countdown, and a later Tick settles the result and reports it to
 * the bridge's listener. ShowAds turns a loaded full-screen placement into the one playing ad,
 * which then runs out in Tick or SkipToEnd and leaves the screen through Close. State is changed
 * before the listener is told, so a callback that calls back in finds the new state.
 */
#include "sdk/desktop/ZRDesktopAdsPlugin.h"

#include <vector>

#include "engine/core/Log.h"
#include "sdk/bridge/ZRPluginSDKMgr.h"

namespace Zarn {
namespace {

using ZRPluginSDK::IZRADSListener;
using ZRPluginSDK::ZRPluginSDKMgr;

// The listener at the moment of the callback; callbacks with none installed are lost, as the
// native SDK's are.
template <typename Call>
void Report(Call&& call) {
  if (IZRADSListener* listener = ZRPluginSDKMgr::ADSListener()) call(*listener);
}

}  // namespace

ZRDesktopAdsPlugin::ZRDesktopAdsPlugin(ZRDesktopAdsSettings settings)
    : m_settings(std::move(settings)), m_random(m_settings.seed) {}

// The "-zh" ending is dropped first, so "interstitial-zh" is an Interstitial. Every id other than
// the two full-screen names, "rect" included, counts as a Banner.
ZRDesktopAdsPlugin::Kind ZRDesktopAdsPlugin::KindOf(const std::string& adsID) {
  const std::string base = ZRDesktopAdsSettings::BaseId(adsID);
  if (base == "rewardedvideo") return Kind::RewardedVideo;
  if (base == "interstitial") return Kind::Interstitial;
  return Kind::Banner;
}

void ZRDesktopAdsPlugin::Create(const std::string& name) {
  // Creating a name again finds the existing placement, so its load state and position survive.
  Placement& p = m_placements[name];
  p.kind = KindOf(name);
}

void ZRDesktopAdsPlugin::LoadAds(const std::string& name) {
  auto it = m_placements.find(name);
  if (it == m_placements.end()) {
    engine::LogWarning("ZRDesktopAds: LoadAds before Create for '" + name + "'");
    Report([&](IZRADSListener& l) { l.onAdFailedToLoad(name, "not created"); });
    return;
  }
  Placement& p = it->second;
  // Requests made while a load is pending share its one answer and do not restart the delay.
  if (p.loading) return;
  if (p.loaded) {
    Report([&](IZRADSListener& l) { l.onAdLoaded(name); });
    return;
  }
  p.loading = true;
  p.answerIn = m_settings.loadDelay;
}

void ZRDesktopAdsPlugin::ShowAds(const std::string& name) {
  auto it = m_placements.find(name);
  if (it == m_placements.end()) return;
  Placement& p = it->second;
  if (p.kind == Kind::Banner) {
    p.shown = true;
    return;
  }
  // A full-screen ad needs a loaded ad and a free screen; otherwise the request is ignored.
  if (!p.loaded || m_playing || !IsPermission(name)) return;
  // The ad is used up when it starts, not when it closes, so a new load can already be requested
  // while it plays.
  p.loaded = false;
  const float length = p.kind == Kind::RewardedVideo ? m_settings.videoSeconds : m_settings.interstitialSeconds;
  m_playing = Playing{name, p.kind, length, false};
  Report([&](IZRADSListener& l) {
    l.onAdOpened(name);
    l.onAdStarted(name);
  });
}

void ZRDesktopAdsPlugin::HideAds(const std::string& name) {
  auto it = m_placements.find(name);
  if (it != m_placements.end()) it->second.shown = false;
}

bool ZRDesktopAdsPlugin::AdsIsReady(const std::string& name) {
  auto it = m_placements.find(name);
  return it != m_placements.end() && it->second.loaded && IsPermission(name);
}

void ZRDesktopAdsPlugin::ForceUpdatePosition(const std::string& name, int x, int y) {
  auto it = m_placements.find(name);
  if (it != m_placements.end()) it->second.position = glm::ivec2(x, y);
}

void ZRDesktopAdsPlugin::Destory(const std::string& name) {
  // Destroying the playing placement clears the screen without a completed, reward or closed
  // callback; a pending load likewise goes unanswered.
  if (m_playing && m_playing->id == name) m_playing.reset();
  m_placements.erase(name);
}

bool ZRDesktopAdsPlugin::IsPermission(const std::string& name) { return !m_settings.IsDenied(name); }

bool ZRDesktopAdsPlugin::rollFill() {
  // Both ends return without drawing a number, so the generator does not advance at a fill of 0 or
  // 1. In between, the shifted draw is 0 to 16777215 and the roll stays below 1: at fill 0.5,
  // draws under 8388608 fill.
  if (m_settings.fill >= 1.f) return true;
  if (m_settings.fill <= 0.f) return false;
  // 24 bits of the generator: the same numbers for a seed on every standard library.
  const float roll = static_cast<float>(m_random() >> 8) / 16777216.f;
  return roll < m_settings.fill;
}

void ZRDesktopAdsPlugin::Tick(float seconds) {
  // Answers are collected first: a listener may ask for a new load while being told.
  std::vector<std::pair<std::string, bool>> answers;
  // The map visits ids in sorted order, so loads due in the same tick draw their fill numbers in a
  // repeatable order. With a 0.5 s delay and ticks of 0.2 s, the answer comes on the third tick.
  for (auto& [id, p] : m_placements) {
    if (!p.loading) continue;
    p.answerIn -= seconds;
    if (p.answerIn > 0.f) continue;
    p.loading = false;
    // A placement that always fails skips the roll and takes no number from the sequence.
    p.loaded = !m_settings.AlwaysFails(id) && rollFill();
    answers.emplace_back(id, p.loaded);
  }
  for (const auto& answer : answers) {
    Report([&](IZRADSListener& l) {
      if (answer.second)
        l.onAdLoaded(answer.first);
      else
        l.onAdFailedToLoad(answer.first, "no fill");
    });
  }
  if (m_playing && !m_playing->finished) {
    m_playing->remaining -= seconds;
    if (m_playing->remaining <= 0.f) finish();
  }
}

void ZRDesktopAdsPlugin::finish() {
  m_playing->remaining = 0.f;
  m_playing->finished = true;
  // The id and kind are copied because a listener may call Close or Destory during the callbacks,
  // which empties m_playing.
  const std::string id = m_playing->id;
  const bool rewarded = m_playing->kind == Kind::RewardedVideo;
  Report([&](IZRADSListener& l) {
    if (rewarded) l.onAdRewarded(id, "complete", 1.f);
    l.onAdCompleted(id);
  });
}

void ZRDesktopAdsPlugin::SkipToEnd() {
  if (m_playing && !m_playing->finished) finish();
}

void ZRDesktopAdsPlugin::Close() {
  if (!m_playing) return;
  // Copied before the reset, since the callbacks still need the id; with m_playing already empty,
  // a listener can show another loaded ad from onAdClosed.
  const Playing playing = *m_playing;
  m_playing.reset();
  Report([&](IZRADSListener& l) {
    // Closed before the end: the player gets no reward, and the game hears so.
    if (playing.kind == Kind::RewardedVideo && !playing.finished) l.onAdRewarded(playing.id, "cancel", 0.f);
    l.onAdClosed(playing.id);
  });
}

}  // namespace Zarn
