/*
 * Keeps one level card in step with its lock type. InitData and LockType store the type and run
 * updateLock, which switches both the pointer rays and the grey of m_Image. A tap travels from the
 * listener to onClickItem, which checks the lock type again and hands the bookmark to
 * OnSelectedHanld, where the owner decides what happens.
 */
#include "game/screens/Bookmark.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"

namespace Zarn {

void Bookmark::Awake() {
  // m_listening keeps a repeated Awake from adding a second handler, which would report each tap
  // twice.
  if (ZREventTriggerListener* listener = m_Listener.get(); listener && !m_listening) {
    m_listening = true;
    // The handler keeps a Ref instead of this and looks the bookmark up on each tap, doing nothing
    // when it is gone.
    engine::Ref<Bookmark> self(this);
    listener->OnClick.Add([self](engine::GameObject*, engine::PointerEventData&) {
      if (Bookmark* item = self.get()) item->onClickItem();
    });
  }
}

void Bookmark::InitData(const std::string& levelID, int /*levelNum*/, std::int32_t lockType) {
  m_levelID = levelID;
  m_lockType = lockType;
  // Unlike LockType, this refreshes even when the type is unchanged, so the first fill always sets
  // up the image.
  updateLock();
}

void Bookmark::LockType(std::int32_t value) {
  if (value == m_lockType) return;
  m_lockType = value;
  updateLock();
}

void Bookmark::SelectType(std::int32_t value) { m_selectType = value; }

ZRImageGray* Bookmark::ImageGray() {
  if (ZRImageGray* gray = m_ImageGray.get()) return gray;
  engine::Image* img = m_Image.get();
  if (!img) return nullptr;
  ZRImageGray* gray = img->gameObject()->GetComponent<ZRImageGray>();
  if (!gray) gray = img->gameObject()->AddComponent<ZRImageGray>();
  m_ImageGray = gray;
  return gray;
}

void Bookmark::updateLock() {
  // Any non-zero type counts as open here, so 11 and 12 keep their colour and their pointer rays;
  // onClickItem is what drops their taps.
  const bool open = m_lockType != 0;
  if (engine::Image* img = m_Image.get()) img->setRaycastTarget(open);
  if (ZRImageGray* gray = ImageGray()) gray->setIsGray(!open);
}

bool Bookmark::SetCardPicture(const std::string& path) {
  engine::Image* img = m_Image.get();
  if (!img || path.empty()) return false;
  std::shared_ptr<engine::Sprite> sprite = engine::Resources::Load<engine::Sprite>(path);
  if (!sprite) return false;
  img->setSprite(std::move(sprite));
  return true;
}

void Bookmark::ShowPass(bool on) {
  if (engine::Image* mark = pass.get(); mark && mark->gameObject()->activeSelf() != on) mark->gameObject()->SetActive(on);
}

void Bookmark::onClickItem() {
  // 11 and 12 are lock states of other kinds of level (kept inert here like a locked one).
  if (m_lockType == 0 || m_lockType == 11 || m_lockType == 12) return;
  if (OnSelectedHanld) OnSelectedHanld(*this);
}

void Bookmark::Describe(engine::FieldVisitor& v) {
  StageItem::Describe(v);
  v.Field("m_Image", m_Image);
  v.Field("m_Listener", m_Listener);
  v.Field("m_NumTxt", m_NumTxt);
  v.Field("pass", pass);
}

}  // namespace Zarn
