#pragma once
// AdsUtils: the rewarded-video flow behind every "watch a video for a hint" button.
//
// ShowRewardedVideo checks, through the ad facade, that the player may get a rewarded video and
// that one is loaded. When either fails the player sees one localized message in a dialog with
// a close button and the caller hears nothing. Otherwise the caller's handler is kept, the
// flow listens once for "RewardedVideoOverADS" and the video is shown; the handler is then
// called with the tag and [bool rewarded].
//
// One outcome is awaited at a time: a second request before the first video ended replaces
// the handler, so only the newest caller is told. An adapter that reports the outcome inside
// its own show call reaches the handler before ShowRewardedVideo returns.
#include <optional>
#include <string>
#include <string_view>

#include "frame/ZREventManager.h"
#include "frame/ZRSingleton.h"
#include "sdk/QNRewardLedger.h"

namespace Zarn {

class AdsUtils : public ZRSingleton<AdsUtils> {
public:
  // Chooses the dialog texts by the device language, once per run.
  void Init();
  // `grant` names what the reward unlocks; a rewarded outcome records it in the reward ledger
  // before the handler runs, so that it is granted again should the process die before the
  // progress is saved.
  void ShowRewardedVideo(ZREventHandler handler, std::optional<QNRewardGrant> grant = std::nullopt);
  // The bus handler of "RewardedVideoOverADS": hands the outcome to the waiting handler.
  void onRewardedVideoOverADS(std::string_view tag, const ZREventArgs& args);

  bool IsInit() const { return m_IsInit; }
  const std::string& NoPermission() const { return m_NoPermission; }
  const std::string& NoReady() const { return m_NoReady; }
  const std::string& CloseBtn() const { return m_CloseBtn; }
  bool IsWaiting() const { return static_cast<bool>(m_Handler); }

  // Back to a fresh run: texts not chosen, no handler, no bus registration (tests).
  void Reset();

  ~AdsUtils();

private:
  friend class ZRSingleton<AdsUtils>;
  AdsUtils() = default;

  void showMessage(const std::string& message) const;

  bool m_IsInit = false;
  std::string m_NoPermission;
  std::string m_NoReady;
  std::string m_CloseBtn;
  ZREventHandler m_Handler;
  std::optional<QNRewardGrant> m_Grant;
};

}  // namespace Zarn
