/*
 * Gives the bag strip's canvas a camera at start when it lacks one, and exposes the view's
 * references under fixed field names.
 */
#include "game/inventory/BagPanel.h"

#include "engine/core/Fields.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "game/inventory/BagItem.h"

namespace Zarn {

void BagPanel::Start() {
  engine::Canvas* canvas = GetComponent<engine::Canvas>();
  // A camera already set on the canvas is kept, and canvases in other render modes are left alone.
  if (canvas && canvas->renderMode() == engine::RenderMode::ScreenSpaceCamera && !canvas->worldCamera())
    canvas->setWorldCamera(engine::Camera::main());
}

void BagPanel::Describe(engine::FieldVisitor& v) {
  ZRUIBaseView::Describe(v);
  v.Field("BagItemTemplate", m_BagItemTemplate);
  v.Field("ScrollView", m_ScrollView);
  v.Field("bg", m_bg);
  v.Field("qt", m_qt);
  v.Field("by", m_by);
  v.Field("hj", m_hj);
  v.Field("zs", m_zs);
}

}  // namespace Zarn
