/*
 * Turns the scene into one draw list per frame. Install hooks BuildFrame into the Render phase and
 * gives the engine a pointer to the list it fills. For each camera, BuildFrame derives one
 * world-to-screen matrix that culling, sort keys and the renderers' Emit share, then lets canvases
 * and post effects add to the list. The hook id, canvas collector, list and scratch vectors live
 * in one static state.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/resources/Resources.h"

namespace engine {

// Process-wide state: ResetProcessState brings it back (ResetRegistry.h).
[[maybe_unused]] const bool kRenderSystemReset = RegisterReset("engine::RenderSystem", ResetStage::Engine, &RenderSystem::Reset, 5);

namespace {

struct RenderState {
  std::uint64_t hook = 0;
  CanvasCollector canvases;
  DrawList frame;
  std::vector<std::pair<SortKey, const Renderer*>> visible;  // reused between frames
  std::vector<CanvasDraw> canvasDraws;
};

RenderState& R() {
  static RenderState state;
  return state;
}

// The size is read from the PNG before the Texture is made, and a file that yields none is refused
// with a ContentError. Each call makes a new Texture.
std::shared_ptr<Texture> LoadTexture(const std::filesystem::path& file, const std::string& path) {
  const auto size = Texture::ReadPngSize(file);
  if (!size) throw ContentError(Resources::DisplayPath(file), "", "not a PNG picture");
  auto tex = std::make_shared<Texture>(file, size->x, size->y);
  tex->setPath(path);
  return tex;
}

void DrawCanvases(const Camera* camera, DrawList& list) {
  RenderState& r = R();
  if (!r.canvases) return;
  r.canvasDraws.clear();
  r.canvases(camera, r.canvasDraws);
  // Lower layers draw first, then lower orders; canvases equal on both keep the order in which the
  // collector gave them.
  std::stable_sort(r.canvasDraws.begin(), r.canvasDraws.end(), [](const CanvasDraw& a, const CanvasDraw& b) {
    return a.sortingLayer != b.sortingLayer ? a.sortingLayer < b.sortingLayer : a.sortingOrder < b.sortingOrder;
  });
  for (const CanvasDraw& c : r.canvasDraws)
    if (c.emit) c.emit(list);
}

}  // namespace

void RenderSystem::RegisterLoaders() {
  Resources::RegisterLoader<Texture>({".png"}, [](const std::filesystem::path& file, const std::string& path) {
    return std::static_pointer_cast<Asset>(LoadTexture(file, path));
  });
  // Makes its own Texture rather than sharing one with the loader above. The sprite's rect spans
  // the whole picture, and its name is the last part of the path: "blue_circle" for
  // "Sample/blue_circle".
  Resources::RegisterLoader<Sprite>({".png"}, [](const std::filesystem::path& file, const std::string& path) {
    auto tex = LoadTexture(file, path);
    const std::string name = std::filesystem::path(path).filename().string();
    auto sprite = std::make_shared<Sprite>(name, tex, Rect{0.f, 0.f, float(tex->width()), float(tex->height())});
    return std::static_pointer_cast<Asset>(sprite);
  });
  Resources::RegisterLoader<SpriteAtlas>({".atlas.json"}, [](const std::filesystem::path& file, const std::string&) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return std::static_pointer_cast<Asset>(SpriteAtlas::FromManifest(text.str(), file, Resources::DisplayPath(file)));
  });
}

void RenderSystem::RegisterTypes(TypeRegistry& r) {
  r.RegisterAbstract<Renderer>("Renderer").Base<Component>();
  r.Register<SpriteRenderer>("SpriteRenderer").Base<Renderer>();
  r.Register<TextMesh>("TextMesh").Base<Renderer>();
}

void RenderSystem::Install() {
  RegisterLoaders();
  RegisterTypes(TypeRegistry::Instance());
  RenderState& r = R();
  // A second Install replaces the earlier hook; otherwise the frame would be built twice.
  if (r.hook) Engine::RemoveFrameHook(r.hook);
  r.hook = Engine::AddFrameHook(FramePhase::Render, [] { BuildFrame(R().frame); });
  // The state is a function static that Reset assigns in place, so this address stays valid after
  // a Reset.
  Engine::SetDrawListSource([] { return &R().frame; });
}

void RenderSystem::SetCanvasCollector(CanvasCollector collector) { R().canvases = std::move(collector); }

const DrawList& RenderSystem::lastFrame() { return R().frame; }

glm::mat4 RenderSystem::WorldToScreenMatrix(const Camera& camera) {
  const Rect px = camera.pixelRect();
  const float hw = camera.halfWidth(), hh = camera.halfHeight();
  // Pixels per world unit: a rect 800 pixels wide with a half width of 4 gives 800 * 0.5 / 4 =
  // 100. A zero half size gives scale 0 instead of a division by zero.
  const float sx = hw != 0.f ? px.width * 0.5f / hw : 0.f;
  const float sy = hh != 0.f ? px.height * 0.5f / hh : 0.f;
  glm::mat4 m = glm::translate(glm::mat4(1.f), glm::vec3(px.x + px.width * 0.5f, px.y + px.height * 0.5f, 0.f));
  m = glm::scale(m, glm::vec3(sx, sy, 1.f));
  // Applied from right to left: world to camera space, scaled to pixels, then moved to the middle
  // of the camera's rect. z is scaled by 1, so it stays the camera-space distance.
  return m * camera.worldToCameraMatrix();
}

bool RenderSystem::IsVisible(const Camera& camera, const Renderer& renderer, const glm::mat4& toScreen) {
  const int layer = renderer.gameObject()->layer();
  // A mask of 5 has bits 0 and 2 set, so it draws layers 0 and 2; for layer 1, 5 >> 1 is 2, whose
  // low bit is clear.
  if (!((unsigned(camera.cullingMask()) >> unsigned(layer)) & 1u)) return false;
  // The clip planes are tested against the object's position alone, so its bounds play no part in
  // depth.
  const float depth = (toScreen * glm::vec4(renderer.transform()->position(), 1.f)).z;
  if (depth < camera.nearClipPlane() || depth > camera.farClipPlane()) return false;
  glm::vec2 lo, hi;
  if (!renderer.GetWorldBounds(lo, hi)) return false;
  const glm::vec2 corners[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
  glm::vec2 smin(INFINITY), smax(-INFINITY);
  // All four corners are needed, since a turned camera can put a different one at each extreme of
  // the screen box.
  for (const glm::vec2& c : corners) {
    const glm::vec2 s(toScreen * glm::vec4(c, 0.f, 1.f));
    smin = glm::min(smin, s);
    smax = glm::max(smax, s);
  }
  const Rect px = camera.pixelRect();
  return smax.x >= px.xMin() && smin.x <= px.xMax() && smax.y >= px.yMin() && smin.y <= px.yMax();
}

SortKey RenderSystem::SortKeyOf(const Renderer& renderer, const glm::mat4& toScreen) {
  return SortKey{renderer.sortingLayerID(), renderer.sortingOrder(),
                 (toScreen * glm::vec4(renderer.transform()->position(), 1.f)).z};
}

void RenderSystem::BuildFrame(DrawList& list) {
  RenderState& r = R();
  list.Reset(Screen::width(), Screen::height());
  for (Camera* camera : Camera::allCameras()) {
    std::optional<glm::vec4> clear;
    if (camera->clearFlags() == CameraClearFlags::SolidColor) clear = camera->backgroundColor();
    list.BeginPass(camera->gameObject()->name(), camera->pixelRect(), clear);

    const glm::mat4 toScreen = WorldToScreenMatrix(*camera);
    r.visible.clear();
    for (const Renderer* renderer : Renderer::Live())
      if (IsVisible(*camera, *renderer, toScreen)) r.visible.emplace_back(SortKeyOf(*renderer, toScreen), renderer);
    std::stable_sort(r.visible.begin(), r.visible.end(),
                     [](const auto& a, const auto& b) { return CompareForDrawing(a.first, b.first) < 0; });
    for (const auto& [key, renderer] : r.visible) {
      RenderContext ctx{*camera, list, toScreen, key};
      renderer->Emit(ctx);
    }

    DrawCanvases(camera, list);

    // Post effects see the camera's finished image. Copy the list of components first: an
    // effect may add or remove components.
    std::vector<Ref<Component>> effects;
    for (const auto& c : camera->gameObject()->components())
      if (c->isActiveAndEnabled()) effects.emplace_back(c.get());
    // An earlier effect may have removed or disabled a later one, so each reference is resolved
    // and its enabled state asked again just before the call.
    for (const Ref<Component>& c : effects)
      if (Component* live = c.get(); live && live->isActiveAndEnabled()) live->OnRenderImage(list);
  }
  // Begun after the last camera, so overlay canvases lie on top of every camera's image. Without a
  // collector there is no such pass.
  if (r.canvases) {
    list.BeginPass("Overlay", Rect{0.f, 0.f, float(Screen::width()), float(Screen::height())});
    DrawCanvases(nullptr, list);
  }
}

void RenderSystem::Reset() {
  RenderState& r = R();
  // The hook must go while its id is still known; the assignment below sets it back to 0.
  if (r.hook) Engine::RemoveFrameHook(r.hook);
  r = RenderState{};
}

}  // namespace engine
