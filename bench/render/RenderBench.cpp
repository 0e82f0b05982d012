// Frame cost of the renderer: 300 blended 96x96 sprites and 60 UI images at 1080x1920.
//
//   Engine/*    the engine builds the draw list (culling, sorting, transforms) and the SDL
//               backend draws it
//   BareSdl/*   a plain loop that draws the same quads with the same SDL textures
// Both run on the same SDL_Renderer: the software one on a 1080x1920 surface (the rasteriser
// SDL's dummy and offscreen drivers use), and, where the machine has one, an accelerated one.
// The accelerated cases use the display's GL when there is one (DISPLAY set: a desktop, or
// Xvfb with Mesa's llvmpipe) and otherwise SDL's offscreen video driver on EGL (Mesa's
// surfaceless llvmpipe needs no display at all); the label names the renderer and driver.
#include <SDL.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "backend/sdl/SdlRender.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"

using namespace engine;

namespace {

constexpr int kWidth = 1080, kHeight = 1920, kSprites = 300, kUiImages = 60;
const char* const kSpritePaths[] = {"Sample/red_square", "Sample/blue_circle", "Sample/green_triangle",
                                    "Sample/yellow_star"};

struct Scene {
  std::vector<std::shared_ptr<Texture>> uiTextures;
  std::vector<Rect> uiRects;
};

// 300 sprites at random places in the view, each 80% opaque; 60 UI images on a grid.
Scene& BuildScene() {
  static Scene scene;
  static bool built = false;
  if (built) return scene;
  built = true;
  Resources::SetContentRoot(QUILLON_CONTENT_DIR);
  ProjectSettings::LoadFromText("{}", "ProjectSettings.json");
  RegisterEngineTypes(TypeRegistry::Instance());
  RenderSystem::RegisterLoaders();
  RenderSystem::RegisterTypes(TypeRegistry::Instance());
  SceneManager::LoadSceneFromText("Bench", R"({"objects": []})", "Bench.scene.json");
  Screen::SetSize(kWidth, kHeight);

  GameObject* camObject = GameObject::Create("Main Camera");
  camObject->setTag("MainCamera");
  camObject->transform()->setLocalPosition({0, 0, -10});
  camObject->AddComponent<Camera>()->setOrthographicSize(9.6f);

  std::mt19937 rng(7);
  std::uniform_real_distribution<float> x(-5.4f + 0.48f, 5.4f - 0.48f), y(-9.6f + 0.48f, 9.6f - 0.48f);
  for (int i = 0; i < kSprites; ++i) {
    GameObject* go = GameObject::Create("Sprite");
    go->transform()->setLocalPosition({x(rng), y(rng), 0.f});
    auto* r = go->AddComponent<SpriteRenderer>();
    r->setSpritePath(kSpritePaths[i % 4]);
    r->setColor({1.f, 1.f, 1.f, 0.8f});
    r->setSortingOrder(i % 7);
  }
  const char* const uiPaths[] = {"UI/btn_round_blue", "UI/btn_round_green", "UI/btn_round_orange"};
  for (int i = 0; i < kUiImages; ++i) {
    auto tex = Resources::Load<Texture>(uiPaths[i % 3]);
    scene.uiTextures.push_back(tex);
    const float size = 120.f;
    scene.uiRects.push_back(Rect{40.f + float(i % 6) * 170.f, 60.f + float(i / 6) * 180.f, size, size});
  }
  RenderSystem::SetCanvasCollector([](const Camera* cam, std::vector<CanvasDraw>& out) {
    if (cam) return;
    out.push_back({0, 0, [](DrawList& list) {
                     for (int i = 0; i < kUiImages; ++i)
                       list.AddRect(scene.uiRects[i], glm::vec4(1.f), scene.uiTextures[i]);
                   }});
  });
  return scene;
}

struct SoftwareTarget {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ~SoftwareTarget() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
};

// A hidden window with an accelerated renderer: on the video driver SDL picks (the display),
// else on the offscreen driver, whose GL comes from EGL without any display. When neither has
// one, `why` says so.
struct AcceleratedTarget {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  bool offscreen = false;  // SDL_VideoInit("offscreen") ran, SDL_VideoQuit undoes it
  std::string why;
  AcceleratedTarget() {
    std::string first;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
      if (Open()) return;
      first = std::string(SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?") + ": " + SDL_GetError();
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
    } else {
      first = SDL_GetError();
    }
    if (SDL_VideoInit("offscreen") != 0) {
      why = first;
      return;
    }
    offscreen = true;
    if (!Open()) why = first + "; offscreen (EGL): " + SDL_GetError();
  }
  bool Open() {
    window = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    if (window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (renderer) return true;
    if (window) SDL_DestroyWindow(window);
    window = nullptr;
    return false;
  }
  std::string Label() const {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    return std::string(info.name ? info.name : "?") + " on " + (SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?");
  }
  ~AcceleratedTarget() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (offscreen)
      SDL_VideoQuit();
    else if (window)
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

// Skips an accelerated case with the reason and the way to get it to run.
bool Skip(benchmark::State& state, const AcceleratedTarget& target) {
  if (target.renderer) {
    state.SetLabel(target.Label());
    return false;
  }
  const std::string message = "skipped: no accelerated renderer (" + target.why +
                              "). Run it under a display with OpenGL (e.g. Xvfb :81 -screen 0 1080x1920x24 & "
                              "DISPLAY=:81), or install Mesa's EGL (libegl-mesa0) for SDL's offscreen driver";
  state.SkipWithError(message.c_str());
  return true;
}

void EngineFrames(benchmark::State& state, SDL_Renderer* renderer) {
  BuildScene();
  SdlRenderer draw(renderer);
  DrawList list;
  for (auto _ : state) {
    RenderSystem::BuildFrame(list);
    draw.Draw(list);
    SDL_RenderFlush(renderer);
    SDL_RenderPresent(renderer);
  }
  state.counters["quads"] = double(list.commandCount());
}

// The same quads as the engine's list, drawn with nothing but SDL calls, with the very SDL
// textures the engine's backend uploaded (same pixel format, same blitter).
void BareFrames(benchmark::State& state, SDL_Renderer* renderer) {
  BuildScene();
  DrawList list;
  RenderSystem::BuildFrame(list);
  SdlRenderer uploads(renderer);
  struct Quad {
    SDL_Texture* texture;
    SDL_FRect dst;
    Uint8 alpha;
  };
  std::vector<Quad> quads;
  for (const DrawPass& pass : list.passes())
    for (const DrawCommand& c : pass.commands) {
      const auto& q = std::get<QuadCommand>(c.item);
      SDL_Texture* t = uploads.TextureFor(q.texture, false);
      quads.push_back({t, SDL_FRect{q.pos[0].x, float(kHeight) - q.pos[2].y, q.pos[1].x - q.pos[0].x, q.pos[2].y - q.pos[0].y},
                       Uint8(q.color.a * 255.f + 0.5f)});
    }
  for (auto _ : state) {
    SDL_SetRenderDrawColor(renderer, 48, 77, 120, 255);
    SDL_RenderClear(renderer);
    for (const Quad& q : quads) {
      SDL_SetTextureColorMod(q.texture, 255, 255, 255);
      SDL_SetTextureAlphaMod(q.texture, q.alpha);
      SDL_RenderCopyF(renderer, q.texture, nullptr, &q.dst);
    }
    SDL_RenderFlush(renderer);
    SDL_RenderPresent(renderer);
  }
  state.counters["quads"] = double(quads.size());
}

void BM_Engine_Software(benchmark::State& state) {
  SoftwareTarget target;
  EngineFrames(state, target.renderer);
}
void BM_BareSdl_Software(benchmark::State& state) {
  SoftwareTarget target;
  BareFrames(state, target.renderer);
}
void BM_Engine_Accelerated(benchmark::State& state) {
  AcceleratedTarget target;
  if (Skip(state, target)) return;
  EngineFrames(state, target.renderer);
}
void BM_BareSdl_Accelerated(benchmark::State& state) {
  AcceleratedTarget target;
  if (Skip(state, target)) return;
  BareFrames(state, target.renderer);
}

// The engine's own share: building the list alone.
void BM_Engine_BuildListOnly(benchmark::State& state) {
  BuildScene();
  DrawList list;
  for (auto _ : state) {
    RenderSystem::BuildFrame(list);
    benchmark::DoNotOptimize(list.commandCount());
  }
}

}  // namespace

BENCHMARK(BM_Engine_Software)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSdl_Software)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Engine_Accelerated)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSdl_Accelerated)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Engine_BuildListOnly)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
