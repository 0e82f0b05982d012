// The game's input module and its filtered 2D raycaster against the engine's stock module and
// plain 2D raycaster, on the same scene: 200 overlapping UI images on an overlay canvas and 100
// overlapping box colliders (each with one filter that lets it be hit) under the pointer.
//
//   BM_Pass<ZR...>          EventSystem::Tick with one finger held: record, casts, sort, enter
//   BM_Pass<Standalone...>  the same pass through StandaloneInputModule + Physics2DRaycaster
//   BM_Cast<...>            the 2D raycaster alone; "allocs" = heap allocations per cast after
//                           warm-up
#include <benchmark/benchmark.h>

#include "backend/headless/HeadlessBackend.h"
#include "common/AllocCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/events/EventSystem.h"
#include "engine/events/Physics2DRaycaster.h"
#include "engine/events/StandaloneInputModule.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Input.h"
#include "engine/platform/PlatformFrame.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "input/IZRRaycastFilter.h"
#include "input/ZR2DRaycaster.h"
#include "input/ZRInputModule.h"

namespace {
using namespace engine;

constexpr int kGraphics = 200;
constexpr int kColliders = 100;

struct PassFilter : Component, Zarn::IZRRaycastFilter {
  bool IsRaycastValid() override { return true; }
};

struct Game {
  using Module = Zarn::ZRInputModule;
  using Caster = Zarn::ZR2DRaycaster;
};
struct Stock {
  using Module = StandaloneInputModule;
  using Caster = Physics2DRaycaster;
};

template <class Kind> struct Scene {
  std::unique_ptr<HeadlessBackend> backend;
  EventSystem* events = nullptr;
  typename Kind::Caster* caster = nullptr;

  Scene() {
    Engine::Reset();
    RegisterEngineTypes(TypeRegistry::Instance());
    RenderSystem::Install();
    Physics2D::Install();
    InstallUi();
    backend = std::make_unique<HeadlessBackend>();
    BeginPlatformRun(*backend);

    GameObject* es = GameObject::Create("EventSystem");
    es->AddComponent<typename Kind::Module>();
    events = es->GetComponent<EventSystem>();

    GameObject* cam = GameObject::Create("Main Camera");
    cam->setTag("MainCamera");
    cam->transform()->setPosition({0, 0, -10});
    cam->AddComponent<Camera>();
    caster = cam->AddComponent<typename Kind::Caster>();
    caster->setMaxRayIntersections(0);  // every collider, not the director's 32
    for (int i = 0; i < kColliders; ++i) {
      GameObject* prop = GameObject::Create("Prop");
      prop->transform()->setPosition({0.01f * float(i), 0.f, float(i)});
      prop->AddComponent<BoxCollider2D>()->setSize({2.f, 2.f});
      prop->AddComponent<PassFilter>();  // asked by the filtered caster only
    }

    GameObject* canvas = CreateUIObject("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<GraphicRaycaster>();
    for (int i = 0; i < kGraphics; ++i) {
      GameObject* img = CreateUIObject("Image", canvas->transform());
      static_cast<RectTransform*>(img->transform())->setSizeDelta({300.f + float(i), 300.f});
      img->AddComponent<Image>();
    }
    for (int i = 0; i < 3; ++i) Engine::Frame(*backend);
  }
  ~Scene() {
    UninstallUi();
    Engine::Reset();
    Physics2D::Reset();
    RenderSystem::Reset();
    TypeRegistry::Instance().Clear();
  }
};

template <class Kind> void BM_Pass(benchmark::State& state) {
  Scene<Kind> scene;
  Input::FeedTouch(0, TouchPhase::Began, {540.f, 960.f});
  scene.events->Tick();
  Input::BeginFrame();  // the finger is now held (stationary)
  for (int i = 0; i < 3; ++i) scene.events->Tick();
  const std::uint64_t before = bench::AllocationCount();
  std::size_t passes = 0;
  for (auto _ : state) {
    scene.events->Tick();
    ++passes;
  }
  state.counters["allocs"] = double(bench::AllocationCount() - before) / double(passes ? passes : 1);
  state.counters["hits"] = double(kGraphics + kColliders);
}
BENCHMARK_TEMPLATE(BM_Pass, Game);
BENCHMARK_TEMPLATE(BM_Pass, Stock);

template <class Kind> void BM_Cast(benchmark::State& state) {
  Scene<Kind> scene;
  PointerEventData data(scene.events);
  data.position = {540.f, 960.f};
  std::vector<RaycastResult> results;
  for (int i = 0; i < 3; ++i) {  // warm-up: the scratch lists grow
    results.clear();
    scene.caster->Raycast(data, results);
  }
  const std::uint64_t before = bench::AllocationCount();
  std::size_t casts = 0;
  for (auto _ : state) {
    results.clear();
    scene.caster->Raycast(data, results);
    benchmark::DoNotOptimize(results.data());
    ++casts;
  }
  state.counters["allocs"] = double(bench::AllocationCount() - before) / double(casts ? casts : 1);
  state.counters["hits"] = double(results.size());
}
BENCHMARK_TEMPLATE(BM_Cast, Game);
BENCHMARK_TEMPLATE(BM_Cast, Stock);

}  // namespace

BENCHMARK_MAIN();
