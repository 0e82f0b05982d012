#pragma once
// Bookmark: a level on the card select, drawn as the level's card. One tap on an open level
// starts it; a won level also shows its passed mark; a locked level is grey and takes no
// pointer rays at all, so it never even receives a tap.
//
// The card shows the level row's Img picture when the row names one that loads (new levels
// bring their own card), else the picture authored on m_Image.
//
// Content: {"type": "Bookmark", "m_Image": {"ref": 3, "component": "Image"},
//           "m_Listener": {"ref": 3, "component": "ZREventTriggerListener"},
//           "m_NumTxt": {"ref": 4, "component": "Text"}, "pass": {"ref": 5, "component": "Image"}}
// m_Image's object carries the listener and a ZRImageGray (found, or added, on first use).
// m_NumTxt is authored per slot; this component does not write it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/screens/StageItem.h"
#include "ui/widgets/ZREventTriggerListener.h"
#include "ui/widgets/ZRImageGray.h"

namespace Zarn {

class Bookmark : public StageItem {
public:
  engine::Ref<engine::Image> m_Image;
  engine::Ref<ZREventTriggerListener> m_Listener;
  engine::Ref<engine::Text> m_NumTxt;
  engine::Ref<engine::Image> pass;

  void InitData(const std::string& levelID, int levelNum, std::int32_t lockType) override;
  std::int32_t LockType() const override { return m_lockType; }
  void LockType(std::int32_t value) override;
  std::int32_t SelectType() const override { return m_selectType; }
  void SelectType(std::int32_t value) override;
  const std::string& LevelID() const override { return m_levelID; }

  // The grey switch of m_Image, found or added on first use; null without an image.
  ZRImageGray* ImageGray();
  // Sets the card's picture from a resource path; false (picture unchanged) when it does not load.
  bool SetCardPicture(const std::string& path);
  void ShowPass(bool on);
  void onClickItem();

  void Awake() override;
  void Describe(engine::FieldVisitor& v) override;

private:
  void updateLock();

  engine::Ref<ZRImageGray> m_ImageGray;
  bool m_listening = false;
};

}  // namespace Zarn
