#pragma once
// QNPlaceTemplate: builds a template into a scene. Scene files hold object trees only, so a
// level that wants the bag strip carries an object with this component; when the object
// wakes, the template is instantiated as its child (keeping the template's own local
// placement), and the template's components wake with it (the bag's ZRUILink links the
// strip to its controller there).
//
// Content: {"type": "QNPlaceTemplate", "Template": "BagPanel"}
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/resources/Asset.h"
#include "engine/resources/Template.h"

namespace Zarn {

class QNPlaceTemplate : public engine::Component {
public:
  // A resource field, so the content validator checks that the template exists.
  engine::AssetRef<engine::Template> Template;

  // The object built from the template, once awake; empty when it could not be built.
  engine::GameObject* Placed() const { return m_placed.get(); }

  void Awake() override;
  void Describe(engine::FieldVisitor& v) override;

private:
  engine::Ref<engine::GameObject> m_placed;
};

}  // namespace Zarn
