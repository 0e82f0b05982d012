#pragma once
// Small pieces the in-level panels share.
#include <memory>
#include <string>

#include "frame/ZRValue.h"

namespace engine {
class Image;
class Sprite;
}

namespace Zarn {

// The picture a level hands to a panel through "ZRUIUserData": a sprite (sent as
// ZRValue::Any(std::shared_ptr<engine::Sprite>)) or a sprite's resource path. Null for
// anything else.
std::shared_ptr<engine::Sprite> PanelPicture(const ZRValue& data);

// Destroys the panel of `uiid` ("ZRUIDestory") at the end of the current frame, from a routine
// on the director's persistent host, so that it outlives the panel and the scene it closes.
void DelayClosePanel(int uiid);

// The common start of a panel's ways on: the current level's id, or "" without a level.
const std::string& CurLevelID();

}  // namespace Zarn
