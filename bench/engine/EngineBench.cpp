// Engine core costs, each beside the peer a user would otherwise pick:
//   - instantiating a 200-object template vs building the same tree by hand in code;
//   - loading a 500-object scene from JSON text vs only parsing that text with nlohmann::json;
//   - one frame over 1,000 components with an empty Update vs a plain vector of virtual
//     objects updated in a loop.
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Serialization.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/PlatformFrame.h"
#include "engine/resources/Template.h"

using namespace engine;

namespace {

// A typical small component: a few values and a reference to a sibling.
class Mover : public Component {
public:
  float speed = 1.f;
  glm::vec3 target{0.f};
  Ref<GameObject> partner;
  void Describe(FieldVisitor& v) override {
    Component::Describe(v);
    v.Field("speed", speed);
    v.Field("target", target);
    v.Field("partner", partner);
  }
};

class Idle : public Component {
public:
  void Update() override {}
};

void Setup() {
  static bool done = false;
  if (done) return;
  done = true;
  SetLogSink([](LogLevel, std::string_view) {});
  RegisterEngineTypes(TypeRegistry::Instance());
  TypeRegistry::Instance().Register<Mover>("Mover").Base<Component>();
  TypeRegistry::Instance().Register<Idle>("Idle").Base<Component>();
}

// Object `i` of a generated tree: a Mover pointing at the next object.
nlohmann::json MakeObject(int id, int count) {
  return {{"id", id},
          {"name", "Object" + std::to_string(id)},
          {"transform", {{"position", {id * 0.1, 0.5, 0}}}},
          {"components", {{{"type", "Mover"}, {"speed", 2.5}, {"target", {1, 2, 3}}, {"partner", {{"ref", id % count + 1}}}}}}};
}

// A root with (count - 1) objects below it, ten per group.
nlohmann::json MakeTree(int count) {
  nlohmann::json root = MakeObject(1, count);
  nlohmann::json groups = nlohmann::json::array();
  int id = 2;
  while (id <= count) {
    nlohmann::json group = MakeObject(id++, count);
    group["children"] = nlohmann::json::array();
    for (int k = 0; k < 9 && id <= count; ++k) group["children"].push_back(MakeObject(id++, count));
    groups.push_back(std::move(group));
  }
  root["children"] = std::move(groups);
  return root;
}

// The peer's tree: the same 200 objects, names, placement, components and field values as
// MakeTree(200), made in code without any serialization.
GameObject* BuildTreeByHand() {
  GameObject* root = GameObject::Create("Object1");
  std::vector<GameObject*> all{root};
  int id = 2;
  while (id <= 200) {
    GameObject* group = GameObject::Create("Object" + std::to_string(id++), root->transform());
    all.push_back(group);
    for (int k = 0; k < 9 && id <= 200; ++k)
      all.push_back(GameObject::Create("Object" + std::to_string(id++), group->transform()));
  }
  for (std::size_t i = 0; i < all.size(); ++i) {
    auto* m = all[i]->AddComponent<Mover>();
    m->speed = 2.5f;
    m->target = {1, 2, 3};
    m->partner = all[(i + 1) % all.size()];
    all[i]->transform()->setLocalPosition({float(double(i + 1) * 0.1), 0.5f, 0});  // object i + 1
  }
  return root;
}

// True when the peer builds what the template gives (compared in their written form).
bool PeerMatches(const GameObject& fromTemplate) {
  GameObject* byHand = BuildTreeByHand();
  const bool same = WriteObject(*byHand) == WriteObject(fromTemplate);
  DestroyImmediate(byHand);
  return same;
}

void BM_InstantiateTemplate200(benchmark::State& state) {
  Setup();
  auto tmpl = Template::FromText(MakeTree(200).dump(), "bench.prefab.json");
  GameObject* check = Instantiate(*tmpl);
  if (!check || !PeerMatches(*check)) state.SkipWithError("the hand-built peer differs from the template's tree");
  DestroyImmediate(check);
  for (auto _ : state) {
    GameObject* go = Instantiate(*tmpl);
    benchmark::DoNotOptimize(go);
    DestroyImmediate(go);
  }
  state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_InstantiateTemplate200);

void BM_CloneLiveTree200(benchmark::State& state) {
  Setup();
  auto tmpl = Template::FromText(MakeTree(200).dump(), "bench.prefab.json");
  GameObject* original = Instantiate(*tmpl);
  GameObject* check = Instantiate(*original);
  if (check) check->setName(original->name());  // "(Clone)" aside
  if (!check || !PeerMatches(*check)) state.SkipWithError("the hand-built peer differs from the clone");
  DestroyImmediate(check);
  for (auto _ : state) {
    GameObject* go = Instantiate(*original);
    benchmark::DoNotOptimize(go);
    DestroyImmediate(go);
  }
  DestroyImmediate(original);
  state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_CloneLiveTree200);

// Peer: the same 200 objects made in code, without any serialization.
void BM_BuildTreeByHand200(benchmark::State& state) {
  Setup();
  for (auto _ : state) DestroyImmediate(BuildTreeByHand());
  state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_BuildTreeByHand200);

std::string SceneText(int count) {
  nlohmann::json objects = nlohmann::json::array();
  for (int i = 0; i < count / 50; ++i) {
    nlohmann::json tree = MakeTree(50);
    // Ids must be unique in the file: shift each tree's ids.
    std::function<void(nlohmann::json&)> shift = [&](nlohmann::json& o) {
      o["id"] = o["id"].get<int>() + i * 50;
      auto& partner = o["components"][0]["partner"]["ref"];
      partner = partner.get<int>() + i * 50;
      if (o.contains("children"))
        for (auto& c : o["children"]) shift(c);
    };
    shift(tree);
    objects.push_back(std::move(tree));
  }
  return nlohmann::json{{"objects", objects}}.dump();
}

void BM_LoadScene500(benchmark::State& state) {
  Setup();
  const std::string text = SceneText(500);
  for (auto _ : state) {
    std::string error = SceneManager::LoadSceneFromText("Bench", text, "Scenes/Bench.scene.json");
    if (!error.empty()) state.SkipWithError(error.c_str());
  }
  SceneManager::Reset();
  state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_LoadScene500);

// Peer: parsing the same text into a JSON document, which any loader has to do anyway.
void BM_ParseSceneJsonOnly500(benchmark::State& state) {
  const std::string text = SceneText(500);
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
  state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_ParseSceneJsonOnly500);

void BM_Frame1000EmptyUpdates(benchmark::State& state) {
  Setup();
  SceneManager::Reset();
  Engine::Reset();
  for (int i = 0; i < 1000; ++i) GameObject::Create("Idle" + std::to_string(i))->AddComponent<Idle>();
  HeadlessBackend backend;
  BeginPlatformRun(backend);
  Engine::Frame(backend);  // Start runs once
  for (auto _ : state) Engine::Frame(backend);
  EndPlatformRun(backend);
  SceneManager::Reset();
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Frame1000EmptyUpdates);

// Peer: the hand-written loop over owned polymorphic objects.
struct PlainBase {
  virtual ~PlainBase() = default;
  virtual void Update() {}
};
struct PlainIdle : PlainBase {
  void Update() override {}
};

void BM_PlainVirtualLoop1000(benchmark::State& state) {
  std::vector<std::unique_ptr<PlainBase>> objects;
  for (int i = 0; i < 1000; ++i) objects.push_back(std::make_unique<PlainIdle>());
  for (auto _ : state) {
    for (auto& o : objects) {
      PlainBase* p = o.get();
      benchmark::DoNotOptimize(p);  // keep the call virtual, as in a real game loop
      p->Update();
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_PlainVirtualLoop1000);

}  // namespace

BENCHMARK_MAIN();
