/*
 * Draws a numbered level item from two stored states, lock and selection. The setters redraw only
 * on a change, and both drawing methods write the number's colour and the highlight, so the one
 * called last decides the look. A tap does not change the item itself: it calls the handler, and
 * the screen answers through SelectType.
 */
#include "game/screens/NumStageItem.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace Zarn {

void NumStageItem::InitData(const std::string& levelID, int levelNum, std::int32_t lockType) {
  m_levelID = levelID;
  if (engine::Text* txt = m_NumTxt.get()) txt->setText(std::to_string(levelNum));
  // Stored directly instead of through LockType(value), which would return early for a new locked
  // item, as 0 is already the default, and leave the locked look undrawn.
  m_lockType = lockType;
  updateSelected();
  updateLock();
}

void NumStageItem::LockType(std::int32_t value) {
  if (value == m_lockType) return;
  m_lockType = value;
  updateLock();
}

void NumStageItem::SelectType(std::int32_t value) {
  if (value == m_selectType) return;
  m_selectType = value;
  updateSelected();
}

void NumStageItem::updateSelected() {
  if (m_selectType == 1) {
    setNumColor(m_SelectedColor);
    setHighlight(true);
  } else if (m_selectType == 0) {
    setNumColor(m_NormaledColor);
    setHighlight(false);
  }
}

void NumStageItem::updateLock() {
  setNumColor(m_lockType != 0 ? m_NormaledColor : m_DisableColor);
  setHighlight(false);
  setShown(m_LockImg, m_lockType == 0);
}

void NumStageItem::setShown(const engine::Ref<engine::GameObject>& object, bool on) {
  if (engine::GameObject* go = object.get(); go && go->activeSelf() != on) go->SetActive(on);
}

void NumStageItem::setNumColor(glm::vec4 color) {
  if (engine::Text* txt = m_NumTxt.get()) txt->setColor(color);
}

void NumStageItem::setHighlight(bool on) {
  if (engine::Image* img = m_SelectedImg.get()) img->setEnabled(on);
}

void NumStageItem::OnPointerClick(engine::PointerEventData& /*e*/) {
  // A locked item, or one whose handler is not set yet, ignores the tap; calling an empty
  // std::function would throw.
  if (m_lockType != 0 && OnSelectedHanld) OnSelectedHanld(*this);
}

void NumStageItem::Describe(engine::FieldVisitor& v) {
  StageItem::Describe(v);
  v.Field("m_NumTxt", m_NumTxt);
  v.Field("m_SelectedImg", m_SelectedImg);
  v.Field("m_LockImg", m_LockImg);
  v.Field("m_NormaledColor", m_NormaledColor);
  v.Field("m_SelectedColor", m_SelectedColor);
  v.Field("m_DisableColor", m_DisableColor);
}

}  // namespace Zarn
