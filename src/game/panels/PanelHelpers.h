#pragma once
// Small pieces the in-level panels share.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "data/UserData.h"
#include "frame/ZREventManager.h"
#include "frame/ZRValue.h"
#include "sdk/QNRewardLedger.h"

namespace engine {
class Image;
class RectTransform;
class Sprite;
}  // namespace engine

namespace Zarn {

class ZRUIBaseView;

// The picture a level hands to a panel through "ZRUIUserData": a sprite (sent as
// ZRValue::Any(std::shared_ptr<engine::Sprite>)) or a sprite's resource path. Null for
// anything else.
std::shared_ptr<engine::Sprite> PanelPicture(const ZRValue& data);

// Destroys the panel of `uiid` ("ZRUIDestory") at the end of the current frame, from a routine
// on the director's persistent host, so that it outlives the panel and the scene it closes.
void DelayClosePanel(int uiid);

// The common start of a panel's ways on: the current level's id, or "" without a level.
const std::string& CurLevelID();

// The progress record of the level being played; none without a current level or record.
std::optional<UserLevelData> CurLevelData();

// Sends `tag` on the bus (nothing when the bus is gone, at shutdown).
void SendPanelEvent(std::string_view tag, const ZREventArgs& args = {});

// Asks AdsUtils for a rewarded video unless one was asked for within kRepeatTapSeconds and is
// still awaited. A second tap before the video covers the screen would otherwise replace the
// first handler and ask the network twice; the player expects it to do nothing. True when the
// request went out.
inline constexpr double kRepeatTapSeconds = 3.0;
// `kind` is what the reward unlocks for the current level (the ledger grants it again after a
// crash); by default the next help the level lacks, as UnlockNextHelp gives it.
bool RequestRewardedVideo(ZREventHandler handler, std::optional<QNRewardKind> kind = std::nullopt);

// The next rung of a level's help ladder after a fully watched video, as the HUD, the lose
// panel and the settings panel climb it: with the hint unlocked, the answer (unlocked now if
// it is not yet) and the answer panel's id; otherwise the hint and the hint panel's id.
// 0 without a current level or progress record (nothing is unlocked then).
int UnlockNextHelp();

// The pop-in every in-level panel body does when it shows: scale 0 to 1 over 0.3 s, out-back.
// A pop still running from an earlier showing is dropped first.
void PopInPanel(engine::RectTransform* box);
inline constexpr float kPanelPopSeconds = 0.3f;

// Shows the rectangle advertisement at the world position of `box` through the main camera.
void ShowRectAdAt(engine::RectTransform* box);

// The show of a panel that stands inside the HUD (or the lose panel after a loss) rather than
// on the UI canvas: activates it when it has a parent, else asks to be adopted
// ("QNUI_GameUI_AddChild"); with nobody to adopt it the UI canvas takes it, so it is never
// left outside every canvas, unseen and out of reach.
void ShowAsChildPanel(ZRUIBaseView& view, std::string_view who);

}  // namespace Zarn
