/*
 * Resolves the template reference on waking and instantiates it under this object's transform. A
 * template that cannot be resolved is reported as a content error, and m_placed then stays empty.
 */
#include "game/inventory/QNPlaceTemplate.h"

#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"

namespace Zarn {

void QNPlaceTemplate::Awake() {
  std::shared_ptr<engine::Template> tmpl;
  try {
    tmpl = Template.get();
  } catch (const engine::ContentError& e) {
    engine::Engine::ReportContentError(e.what());
    return;
  }
  // A null result carries no error text of its own, unlike the exception above, so the message
  // names the object and the path.
  if (!tmpl) {
    engine::Engine::ReportContentError("QNPlaceTemplate on '" + gameObject()->name() + "': template '" + Template.path() +
                                       "' not found");
    return;
  }
  m_placed = engine::Instantiate(*tmpl, transform(), false);
}

void QNPlaceTemplate::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  v.Field("Template", Template);
}

}  // namespace Zarn
