/*
 * Measures a string for layout and queues the command that draws it. The preferred sizes ask the
 * current TextMetrics in font units, while Emit converts font size, wrap width and box to
 * rasterised pixels and supplies axes that map those pixels to the screen. Both paths resolve the
 * language through effectiveLanguage, so they agree on it.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/platform/Application.h"
#include "engine/render/Material.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMetrics.h"

namespace engine {

void Text::Describe(FieldVisitor& v) {
  Graphic::Describe(v);
  v.Field("text", m_text);
  v.Field("fontSize", m_fontSize);
  v.Enum("alignment", m_alignment, kTextAlignmentNames);
  v.Field("wrap", m_wrap);
  v.Field("language", m_language);
}

std::string Text::effectiveLanguage() const {
  return m_language.empty() ? LanguageCodeOf(Application::systemLanguage()) : m_language;
}

float Text::preferredWidth() {
  return TextMetrics::Current().Measure(m_text, m_fontSize, effectiveLanguage(), 0.f).x;
}

float Text::preferredHeight() {
  const RectTransform* rt = rectTransform();
  // Depends on the present width, so the width must be settled before this height is meaningful.
  // Zero means no wrapping.
  const float wrapAt = m_wrap && rt ? rt->rect().width : 0.f;
  return TextMetrics::Current().Measure(m_text, m_fontSize, effectiveLanguage(), wrapAt).y;
}

void Text::Emit(GraphicDrawContext& ctx) {
  RectTransform* rt = rectTransform();
  if (!rt || m_text.empty() || m_fontSize <= 0 || color().a * tintColor().a <= 0.f) return;
  const Rect r = rt->rect();
  const float ppu = ctx.pixelsPerUnit > 0.f ? ctx.pixelsPerUnit : 1.f;
  const glm::mat4 toWorld = rt->localToWorldMatrix();
  auto screenOf = [&](glm::vec2 local) {
    return RectTransformUtility::WorldToScreenPoint(ctx.camera, MapPoint(toWorld, glm::vec3(local, 0.f)));
  };
  // Projecting the corner and one unit along each side carries the canvas's scale and rotation
  // into the axes.
  const glm::vec2 origin = screenOf(r.position());
  // One text-space unit is one rasterised pixel: a canvas unit is ppu of them.
  const glm::vec2 axisX = (screenOf(r.position() + glm::vec2(1.f, 0.f)) - origin) / ppu;
  const glm::vec2 axisY = (screenOf(r.position() + glm::vec2(0.f, 1.f)) - origin) / ppu;

  TextCommand t;
  t.request.text = m_text;
  // Font size 14 at 1.5 pixels per unit requests 21 pixels, and a tiny scale still requests at
  // least 1.
  t.request.pixelSize = std::max(1, int(std::lround(float(m_fontSize) * ppu)));
  t.request.language = effectiveLanguage();
  // Zero stands for no wrapping, so a very narrow rectangle is held at 1 to keep wrapping on.
  t.request.wrapWidth = m_wrap ? std::max(1, int(std::lround(r.width * ppu))) : 0;
  t.request.alignment = m_alignment;
  t.color = color() * tintColor();
  t.origin = origin;
  t.axisX = axisX;
  t.axisY = axisY;
  t.box = Rect{0.f, 0.f, r.width * ppu, r.height * ppu};
  const std::shared_ptr<Material> mat = materialForRendering();
  t.flags = DrawFlagsOf(mat.get());
  ctx.list.AddText(std::move(t), ctx.key, ctx.clip);
}

}  // namespace engine
