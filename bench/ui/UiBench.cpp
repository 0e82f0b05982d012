// The event system's pointer pass with everything under the pointer: 200 overlapping UI
// images on an overlay canvas and 100 overlapping box colliders seen by the main camera.
//
//   BM_InputModulePass   EventSystem::Tick with one finger held (record, casts, sort, enter/exit)
//   BM_RaycastAll        the casts and the sort alone; "allocs" is heap allocations per cast
//   BM_HandWrittenScan   the peer: a plain list of screen rectangles and circles scanned for the
//                        point and sorted front-most first, as a game without a toolkit would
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

namespace {
using namespace engine;

constexpr int kGraphics = 200;
constexpr int kColliders = 100;

struct Scene {
  std::unique_ptr<HeadlessBackend> backend;
  EventSystem* events = nullptr;

  Scene() {
    Engine::Reset();
    RegisterEngineTypes(TypeRegistry::Instance());
    RenderSystem::Install();
    Physics2D::Install();
    InstallUi();
    backend = std::make_unique<HeadlessBackend>();
    BeginPlatformRun(*backend);

    GameObject* es = GameObject::Create("EventSystem");
    es->AddComponent<StandaloneInputModule>();
    events = es->GetComponent<EventSystem>();

    GameObject* cam = GameObject::Create("Main Camera");
    cam->setTag("MainCamera");
    cam->transform()->setPosition({0, 0, -10});
    cam->AddComponent<Camera>();
    cam->AddComponent<Physics2DRaycaster>();
    for (int i = 0; i < kColliders; ++i) {
      GameObject* prop = GameObject::Create("Prop");
      prop->transform()->setPosition({0.01f * float(i), 0.f, float(i)});
      prop->AddComponent<BoxCollider2D>()->setSize({2.f, 2.f});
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

void BM_InputModulePass(benchmark::State& state) {
  Scene scene;
  Input::FeedTouch(0, TouchPhase::Began, {540.f, 960.f});
  scene.events->Tick();
  Input::BeginFrame();  // the finger is now held (stationary)
  for (auto _ : state) scene.events->Tick();
  state.counters["hits"] = double(kGraphics + kColliders);
}
BENCHMARK(BM_InputModulePass);

void BM_RaycastAll(benchmark::State& state) {
  Scene scene;
  PointerEventData data(scene.events);
  data.position = {540.f, 960.f};
  std::vector<RaycastResult> results;
  for (int i = 0; i < 3; ++i) scene.events->RaycastAll(data, results);  // warm-up: scratch lists grow
  const std::uint64_t before = bench::AllocationCount();
  std::size_t casts = 0;
  for (auto _ : state) {
    scene.events->RaycastAll(data, results);
    benchmark::DoNotOptimize(results.data());
    ++casts;
  }
  state.counters["allocs"] = double(bench::AllocationCount() - before) / double(casts ? casts : 1);
  state.counters["hits"] = double(results.size());
}
BENCHMARK(BM_RaycastAll);

// Each raycaster alone, to see where the time and allocations go.
template <class Caster>
void CastOne(benchmark::State& state) {
  Scene scene;
  Caster* caster = nullptr;
  for (BaseRaycaster* r : BaseRaycaster::All())
    if (auto* c = dynamic_cast<Caster*>(r)) caster = c;
  PointerEventData data(scene.events);
  data.position = {540.f, 960.f};
  std::vector<RaycastResult> results;
  for (int i = 0; i < 3; ++i) {
    results.clear();
    caster->Raycast(data, results);
  }
  const std::uint64_t before = bench::AllocationCount();
  std::size_t casts = 0;
  for (auto _ : state) {
    results.clear();
    caster->Raycast(data, results);
    ++casts;
  }
  state.counters["allocs"] = double(bench::AllocationCount() - before) / double(casts ? casts : 1);
  state.counters["hits"] = double(results.size());
}
void BM_GraphicRaycaster(benchmark::State& state) { CastOne<GraphicRaycaster>(state); }
void BM_Physics2DRaycaster(benchmark::State& state) { CastOne<Physics2DRaycaster>(state); }
BENCHMARK(BM_GraphicRaycaster);
BENCHMARK(BM_Physics2DRaycaster);

// The peer: shapes in screen pixels, scanned and sorted by hand.
void BM_HandWrittenScan(benchmark::State& state) {
  // The same tests the engine makes of each graphic: active, a raycast target, the point inside.
  struct Shape {
    float x0, y0, x1, y1;
    float z;
    int order;
    bool active = true;
    bool raycastTarget = true;
  };
  std::vector<Shape> shapes;
  for (int i = 0; i < kGraphics; ++i) {
    const float hw = (300.f + float(i)) * 0.5f;
    shapes.push_back({540.f - hw, 810.f, 540.f + hw, 1110.f, 0.f, 1000 + i});
  }
  for (int i = 0; i < kColliders; ++i) shapes.push_back({348.f, 768.f, 732.f, 1152.f, float(i), 0});
  std::vector<const Shape*> hits;
  hits.reserve(shapes.size());
  const float px = 540.f, py = 960.f;
  for (auto _ : state) {
    hits.clear();
    for (const Shape& s : shapes)
      if (s.active && s.raycastTarget && px >= s.x0 && px <= s.x1 && py >= s.y0 && py <= s.y1) hits.push_back(&s);
    std::sort(hits.begin(), hits.end(),
              [](const Shape* a, const Shape* b) { return a->order != b->order ? a->order > b->order : a->z < b->z; });
    benchmark::DoNotOptimize(hits.data());
  }
  state.counters["hits"] = double(hits.size());
}
BENCHMARK(BM_HandWrittenScan);

}  // namespace

BENCHMARK_MAIN();
