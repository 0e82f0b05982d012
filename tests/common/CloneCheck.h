#pragma once
// Checking that copying a tree field by field (engine/core/detail/Clone.h) gives what the JSON
// round trip gives, for every component type a registry holds.
//
// FieldScrambler moves every field of a component off its default (numbers inside their
// bounds, enums to their last name, lists and maps grown, references alternately into the
// cloned tree and out of it), so that a field the copy misses or copies wrongly shows.
// CheckEveryRegisteredType builds, for each creatable type, a detached root holding a
// scrambled component of that type and a child holding one component of every type (targets
// for references), then compares the written copy with the written JSON round trip.
#include <cmath>
#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/ContentError.h"
#include "engine/core/CustomEntry.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Serialization.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/detail/Clone.h"

namespace testsupport {

class FieldScrambler : public engine::FieldVisitor {
public:
  FieldScrambler(engine::GameObject& inside, engine::GameObject& outside) : m_inside(inside), m_outside(outside) {}

  void Visit(std::string_view, const engine::FieldRef& field) override { Scramble(field); }

  void Scramble(const engine::FieldRef& field) {
    using namespace engine;
    ++m_depth;
    std::visit(
        Overloaded{
            [](bool* b) { *b = !*b; },
            [&](int* i) { *i = int(Pick(*i, 3, field.bounds, 1)); },
            [&](float* f) { *f = float(Pick(*f, 1.25, field.bounds, 0.5)); },
            [&](double* d) { *d = Pick(*d, 1.25, field.bounds, 0.5); },
            [](std::string* s) { *s += "x"; },
            [](glm::vec2* v) { *v += glm::vec2(0.5f, 1.5f); },
            [](glm::vec3* v) { *v += glm::vec3(0.5f, 1.5f, 2.5f); },
            [](glm::vec4* v) { *v = glm::vec4(0.25f, 0.5f, 0.75f, 0.125f); },
            [](const EnumField& e) {
              if (!e.names.empty()) e.set(e.ptr, e.names.back().value);
            },
            [&](const ObjectRefField& r) {
              if (Object* o = r.pick(NextTarget())) r.assign(r.ref, o);
            },
            [](const ResourceField& r) {
              *r.path = "Scrambled/Path";
              r.reset(r.asset);
            },
            [&](PersistentCall* c) {
              c->target = Ref<Object>(&NextTarget());
              c->method = "Ping";
              c->argument = 7;
            },
            [&](const ListField& l) {
              const std::size_t n = l.size(l.ptr) + (m_depth < 4 ? 2 : 0);
              l.resize(l.ptr, n);
              for (std::size_t i = 0; i < n; ++i) Scramble(l.element(l.ptr, i));
            },
            [&](const MapField& m) {
              if (m_depth >= 4) return;
              Scramble(m.at(m.ptr, "a"));
              Scramble(m.at(m.ptr, "b/c"));
            },
            [&](const OptionalField& o) {
              if (o.has(o.ptr))
                Scramble(o.value(o.ptr));
              else if (m_depth < 4)
                Scramble(o.emplace(o.ptr));
            },
            [&](const RecordField& r) { r.describe(r.ptr, *this); },
        },
        field.v);
    --m_depth;
  }

private:
  template <class... F> struct Overloaded : F... { using F::operator()...; };
  template <class... F> Overloaded(F...) -> Overloaded<F...>;

  // `current + step` when the field's bounds allow it, else a value just inside them.
  static double Pick(double current, double step, const std::optional<engine::FieldBounds>& bounds, double inset) {
    const double wanted = current + step;
    if (!bounds || bounds->Contains(wanted)) return wanted;
    for (double x : {bounds->min + inset, bounds->min, bounds->max - inset, bounds->max})
      if (std::isfinite(x) && bounds->Contains(x)) return x;
    return current;
  }
  engine::GameObject& NextTarget() { return (m_refs++ % 2 == 0) ? m_inside : m_outside; }

  engine::GameObject& m_inside;
  engine::GameObject& m_outside;
  int m_refs = 0;
  int m_depth = 0;
};

// One component of every creatable type that is not a placement (Transform and its kinds) and
// has no custom entry.
inline void AddOneOfEveryType(engine::GameObject& go) {
  for (const engine::TypeInfo* type : engine::TypeRegistry::Instance().All()) {
    if (!type->create) continue;
    std::unique_ptr<engine::Component> c = type->create();
    if (!c->as<engine::Transform>() && !c->as<engine::ICustomEntry>()) go.AddComponent(std::move(c));
  }
}

// The comparison above for every creatable type of the registry. Types with a custom entry
// are copied through JSON only: for them the direct copy must decline.
inline void CheckEveryRegisteredType() {
  using namespace engine;
  auto outside = std::make_unique<GameObject>("Outside");
  AddOneOfEveryType(*outside);
  int checked = 0;
  for (const TypeInfo* type : TypeRegistry::Instance().All()) {
    if (!type->create) continue;
    SCOPED_TRACE(type->name);
    auto root = std::make_unique<GameObject>("Root");
    auto kid = std::make_unique<GameObject>("Kid");
    AddOneOfEveryType(*kid);
    Component* c = root->AddComponent(type->create());
    GameObject& inside = *root->transform()->AdoptChild(std::move(kid));
    FieldScrambler scrambler(inside, *outside);
    c->Describe(scrambler);

    std::unique_ptr<GameObject> copy = detail::CloneTree(*root);
    if (c->as<ICustomEntry>()) {
      EXPECT_EQ(copy, nullptr);
      continue;
    }
    nlohmann::json viaJson;
    try {
      viaJson = WriteObject(*BuildObject(WriteObject(*root), ReadOptions{"round trip", true}, ""));
    } catch (const ContentError& e) {
      ADD_FAILURE() << e.what();
      continue;
    }
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(WriteObject(*copy), viaJson);
    ++checked;
  }
  EXPECT_GT(checked, 0);
}

}  // namespace testsupport
