/*
 * Builds each dialog as a tree of UI objects under a root canvas of its own and keeps the roots in
 * m_open by id. Button clicks, keys and queued answers all end in Press, which closes the dialog
 * first and then sends the answer. Buttons and the per-dialog view hold only the id and look the
 * service up again when they fire, so they keep no pointer to it.
 */
#include "ui/widgets/ZRDesktopDialogPlugin.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace Zarn {
namespace {

constexpr glm::vec4 kInk{0.24f, 0.17f, 0.12f, 1.f};
constexpr glm::vec4 kLabel{1.f, 1.f, 1.f, 1.f};

// Null when the installed service is of another kind; the callers then do nothing.
ZRDesktopDialogPlugin* Desktop() { return dynamic_cast<ZRDesktopDialogPlugin*>(&ZRNativeDialogPlugin::Current()); }

// Keys and a queued scripted answer of one open dialog.
class ZRDialogView : public engine::Component {
public:
  int id = -1;
  bool hasAccept = false;
  int autoFrames = 0;  // > 0: answer by itself after so many frames
  bool autoAccept = false;

  void Update() override {
    // With autoFrames 3 the third Update answers; 0 never counts down. The return matters because
    // Answer has normally destroyed this view's own root by then. A queued answer does not wait
    // for the dialog to be on top.
    if (autoFrames > 0 && --autoFrames == 0) {
      Answer(autoAccept);
      return;
    }
    // Keys go to the dialog on top only.
    ZRDesktopDialogPlugin* plugin = Desktop();
    if (!plugin || plugin->TopDialog() != id) return;
    // Without an accept button Enter does nothing, while Escape still cancels.
    if (hasAccept && (engine::Input::GetKeyDown(engine::KeyCode::Return) ||
                      engine::Input::GetKeyDown(engine::KeyCode::KeypadEnter))) {
      Answer(true);
    } else if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
      Answer(false);
    }
  }

private:
  void Answer(bool accept) {
    if (ZRDesktopDialogPlugin* plugin = Desktop()) plugin->Press(id, accept);
  }
};

engine::RectTransform* Rt(engine::GameObject* go) { return static_cast<engine::RectTransform*>(go->transform()); }

engine::GameObject* Box(const char* name, engine::Transform* parent, glm::vec2 pos, glm::vec2 size) {
  engine::GameObject* go = engine::CreateUIObject(name, parent);
  Rt(go)->setAnchoredPosition(pos);
  Rt(go)->setSizeDelta(size);
  return go;
}

engine::Text* AddText(engine::GameObject* go, const std::string& text, int size, glm::vec4 color) {
  auto* t = go->AddComponent<engine::Text>();
  t->setText(text);
  t->setFontSize(size);
  t->setColor(color);
  t->setAlignment(engine::TextAlignment::MiddleCenter);
  // Labels lie over the button images, so they must not take the touch meant for the image.
  t->setRaycastTarget(false);
  return t;
}

void AddButton(engine::GameObject* go, const char* sprite, int id, bool accept) {
  auto* img = go->AddComponent<engine::Image>();
  img->setSpritePath(sprite);
  auto* button = go->AddComponent<engine::Button>();
  button->setTargetGraphic(img);
  button->onClick().AddListener([id, accept] {
    if (ZRDesktopDialogPlugin* plugin = Desktop()) plugin->Press(id, accept);
  });
}

}  // namespace

int ZRDesktopDialogPlugin::ZRShowDialog(const std::string& title, const std::string& msg) {
  return Show(title, msg, "OK", "");
}

int ZRDesktopDialogPlugin::ZRShowDialogClose(const std::string& title, const std::string& msg,
                                             const std::string& close) {
  // No accept label, so each button of this dialog answers false.
  return Show(title, msg, "", close);
}

int ZRDesktopDialogPlugin::ZRShowDialogOK(const std::string& title, const std::string& msg, const std::string& ok,
                                          const std::string& close) {
  return Show(title, msg, ok, close);
}

// An empty label leaves its button out; the corner close button is there in either case and
// answers false. The id is returned before an answer can come, since even a queued one waits for
// the view's Update.
int ZRDesktopDialogPlugin::Show(const std::string& title, const std::string& msg, const std::string& ok,
                                const std::string& cancel) {
  const int id = m_nextId++;
  engine::GameObject* root = engine::CreateUIObject("ZRNativeDialog" + std::to_string(id));
  auto* canvas = root->AddComponent<engine::Canvas>();
  // Ids only grow, so a later dialog draws above an earlier one: id 1 sorts at 30001, id 2 at
  // 30002. TopDialog relies on the same order.
  canvas->setSortingOrder(kSortingOrder + id);
  auto* scaler = root->AddComponent<engine::CanvasScaler>();
  scaler->setUiScaleMode(engine::ScaleMode::ScaleWithScreenSize);
  scaler->setReferenceResolution({1080.f, 1920.f});
  scaler->setMatchWidthOrHeight(0.5f);
  root->AddComponent<engine::GraphicRaycaster>();
  engine::DontDestroyOnLoad(root);

  // The dim layer covers the screen and swallows every touch outside the panel.
  engine::GameObject* dim = engine::CreateUIObject("Dim", root->transform());
  // Anchors on opposite corners with a zero size delta make the layer exactly as large as its
  // parent.
  Rt(dim)->setAnchorMin({0.f, 0.f});
  Rt(dim)->setAnchorMax({1.f, 1.f});
  Rt(dim)->setSizeDelta({0.f, 0.f});
  dim->AddComponent<engine::Image>()->setColor({0.f, 0.f, 0.f, 0.6f});

  engine::GameObject* panel = Box("Panel", root->transform(), {0.f, 0.f}, {900.f, 760.f});
  panel->AddComponent<engine::Image>()->setSpritePath("UI/panel_bg");
  // The title sits in the panel's header band, the close button on its corner.
  AddText(Box("Title", panel->transform(), {-20.f, 322.f}, {640.f, 84.f}), title, 50, kInk);
  AddText(Box("Message", panel->transform(), {0.f, 40.f}, {760.f, 300.f}), msg, 44, kInk);
  AddButton(Box(kCloseButton, panel->transform(), {392.f, 330.f}, {120.f, 120.f}), "UI/btn_close", id, false);

  // Two buttons sit 400 apart and are 360 wide, which leaves a gap of 40; a single one goes to the
  // middle.
  const bool both = !ok.empty() && !cancel.empty();
  const float buttonY = -250.f;
  if (!cancel.empty()) {
    engine::GameObject* b = Box(kCancelButton, panel->transform(), {both ? -200.f : 0.f, buttonY}, {360.f, 120.f});
    AddButton(b, "UI/btn_long_orange", id, false);
    AddText(Box("Label", b->transform(), {0.f, 4.f}, {340.f, 110.f}), cancel, 46, kLabel);
  }
  if (!ok.empty()) {
    engine::GameObject* b = Box(kOkButton, panel->transform(), {both ? 200.f : 0.f, buttonY}, {360.f, 120.f});
    AddButton(b, "UI/btn_long_green", id, true);
    AddText(Box("Label", b->transform(), {0.f, 4.f}, {340.f, 110.f}), ok, 46, kLabel);
  }

  auto* view = root->AddComponent<ZRDialogView>();
  view->id = id;
  view->hasAccept = !ok.empty();
  // Each new dialog uses up the oldest queued answer, even if the player or a dismissal closes it
  // before the countdown ends.
  if (!m_queue.empty()) {
    view->autoAccept = m_queue.front().accept;
    view->autoFrames = m_queue.front().frames;
    m_queue.pop_front();
  }
  m_open[id] = root;
  return id;
}

engine::GameObject* ZRDesktopDialogPlugin::DialogObject(int id) const {
  auto it = m_open.find(id);
  // An entry can outlast its object, so a stored id may still give null.
  return it == m_open.end() ? nullptr : it->second.get();
}

int ZRDesktopDialogPlugin::TopDialog() const {
  // The map is sorted by id, so walking it backwards meets the newest dialog first; entries whose
  // object is gone are passed over.
  for (auto it = m_open.rbegin(); it != m_open.rend(); ++it)
    if (it->second.get()) return it->first;
  return -1;
}

// Sends no answer: ZRDialogManager tells the handler itself when it dismisses a dialog.
void ZRDesktopDialogPlugin::ZRDissmissDialog(int id) {
  auto it = m_open.find(id);
  if (it == m_open.end()) return;
  if (engine::GameObject* go = it->second.get()) engine::Destroy(go);
  m_open.erase(it);
}

// The dialog is closed before the answer goes out, so a handler may open another one, and a second
// press of the same id finds nothing and returns false. True means the dialog was open, even if
// SendAnswer could not deliver.
bool ZRDesktopDialogPlugin::Press(int id, bool accept) {
  if (!IsShowing(id)) {
    // Drops the leftover entry of a root that was destroyed by other means.
    m_open.erase(id);
    return false;
  }
  ZRDissmissDialog(id);
  SendAnswer(accept ? "OnSubmit" : "OnCancel", id);
  return true;
}

void ZRDesktopDialogPlugin::QueueAnswer(bool accept, int frames) {
  // Raised to at least 1 because the view reads 0 as no automatic answer: QueueAnswer(true, 0)
  // would use up its entry and never fire.
  m_queue.push_back({accept, frames < 1 ? 1 : frames});
}

}  // namespace Zarn
