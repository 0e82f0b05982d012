// Drawing through SDL's software renderer, without a window and through the window backend on
// the dummy video driver: colours where sprites stand, CJK text drawn with real glyphs in the
// regional form of the language.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "backend/sdl/SdlBackend.h"
#include "backend/sdl/SdlFont.h"
#include "backend/sdl/SdlRender.h"
#include "common/RenderFixture.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"
#include "game/levelscripts/effects/ZRVignetteComponent.h"

using namespace engine;
using namespace engine::test;

namespace {

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// RGBA of a pixel, x from the left, y from the top.
SDL_Color PixelAt(SDL_Surface* s, int x, int y) {
  const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
  return SDL_Color{p[0], p[1], p[2], p[3]};
}

::testing::AssertionResult ColourNear(SDL_Color c, Uint8 r, Uint8 g, Uint8 b, int tolerance = 3) {
  if (std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << "), wanted ("
                                       << int(r) << ", " << int(g) << ", " << int(b) << ")";
}

Surface Render(const DrawList& list) {
  std::string error;
  Surface s(RenderDrawListToSurface(list, error));
  EXPECT_TRUE(s) << error;
  return s;
}

// One text, white on black, centred on a 240x240 picture.
Surface RenderText(const std::string& text, const std::string& language) {
  DrawList list;
  list.Reset(240, 240);
  list.BeginPass("Text", Rect{0, 0, 240, 240}, glm::vec4(0, 0, 0, 1));
  TextCommand t;
  t.request.text = text;
  t.request.pixelSize = 160;
  t.request.language = language;
  t.origin = {120.f, 120.f};
  list.AddText(t);
  return Render(list);
}

int LitPixels(SDL_Surface* s) {
  int n = 0;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) n += PixelAt(s, x, y).r > 128 ? 1 : 0;
  return n;
}

int DifferingPixels(SDL_Surface* a, SDL_Surface* b) {
  int n = 0;
  for (int y = 0; y < a->h; ++y)
    for (int x = 0; x < a->w; ++x) {
      const SDL_Color p = PixelAt(a, x, y), q = PixelAt(b, x, y);
      n += std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)}) > 48 ? 1 : 0;
    }
  return n;
}

}  // namespace

class ScreenshotTest : public RenderTest {
protected:
  // Sample art on a known background: the red square 2 units left and 3 up of the middle.
  void BuildScene() {
    Camera* cam = MakeCamera();
    cam->setBackgroundColor({30 / 255.f, 42 / 255.f, 58 / 255.f, 1.f});
    MakeSprite("square", {-2.f, 3.f, 0.f});
    SpriteRenderer* grey = MakeSprite("grey square", {2.f, 3.f, 0.f});
    grey->material().setGreyscale(true);
    SpriteRenderer* flipped = MakeSprite("flipped star", {0.f, -3.f, 0.f}, "Sample/yellow_star");
    flipped->setFlipY(true);
    GameObject* label = GameObject::Create("label");
    label->transform()->setLocalPosition({0.f, 0.f, 0.f});
    auto* text = label->AddComponent<TextMesh>();
    text->setText("直");
    text->setFontSize(200);
    text->setLanguage("jp");
  }
};

TEST_F(ScreenshotTest, SoftwareRendererDrawsTheSceneWithoutAWindow) {
  BuildScene();
  Frames(1);
  Surface shot = Render(RenderSystem::lastFrame());
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->w, 1080);
  EXPECT_EQ(shot->h, 1920);
  // The square's solid middle (#E53935) at screen (340, 1260), i.e. row 660 from the top.
  EXPECT_TRUE(ColourNear(PixelAt(shot.get(), 340, 660), 0xE5, 0x39, 0x35));
  // Its greyscale twin at (740, 660): the same luminance in every channel.
  const SDL_Color g = PixelAt(shot.get(), 740, 660);
  EXPECT_TRUE(ColourNear(g, g.r, g.r, g.r, 1));
  EXPECT_NEAR(g.r, (299 * 0xE5 + 587 * 0x39 + 114 * 0x35) / 1000, 3);
  EXPECT_TRUE(ColourNear(PixelAt(shot.get(), 100, 100), 30, 42, 58));
  // The text drew glyph pixels around the middle of the screen.
  int lit = 0;
  for (int y = 860; y < 1060; ++y)
    for (int x = 440; x < 640; ++x) lit += PixelAt(shot.get(), x, y).r > 200 ? 1 : 0;
  EXPECT_GT(lit, 1000);
}

TEST_F(ScreenshotTest, CjkTextHasGlyphsAndRegionalForms) {
  ASSERT_TRUE(SdlFonts::FindFace("jp")) << "no font for Japanese (fonts-noto-cjk)";
  Surface zh = RenderText("直", "zh-cn");
  Surface jp = RenderText("直", "jp");
  // Two characters the faces lack draw the same missing-glyph box; a real glyph differs from it.
  Surface missingA = RenderText("\xE0\xA0\x80", "zh-cn");  // U+0800, Samaritan
  Surface missingB = RenderText("\xE0\xA0\x81", "zh-cn");  // U+0801
  ASSERT_TRUE(zh && jp && missingA && missingB);
  EXPECT_EQ(DifferingPixels(missingA.get(), missingB.get()), 0);
  EXPECT_GT(LitPixels(zh.get()), 500);
  EXPECT_GT(DifferingPixels(zh.get(), missingA.get()), 500);
  EXPECT_GT(DifferingPixels(jp.get(), missingA.get()), 500);
  // Simplified Chinese and Japanese write 直 differently (the inner strokes and the foot).
  EXPECT_GT(DifferingPixels(zh.get(), jp.get()), 100);
  // The same language draws the same glyph: the difference above is the region's, not noise.
  EXPECT_EQ(DifferingPixels(zh.get(), RenderText("直", "zh-cn").get()), 0);
}

TEST_F(ScreenshotTest, FacesFollowTheLanguageCode) {
  const std::pair<const char*, const char*> cases[] = {
      {"zh-cn", "Noto Sans CJK SC"},
      {"zh-hk", "Noto Sans CJK HK"},
      {"jp", "Noto Sans CJK JP"},
      {"ko", "Noto Sans CJK KR"},
      {"en", "Noto Sans CJK SC"},
      {"xx", "Noto Sans CJK SC"},
  };
  for (const auto& [code, family] : cases) {
    auto face = SdlFonts::FindFace(code);
    ASSERT_TRUE(face) << code;
    EXPECT_EQ(face->family, family) << code;
  }
}

TEST_F(ScreenshotTest, VignetteDarkensTheBorderOnly) {
  Camera* cam = MakeCamera();
  cam->setBackgroundColor({1.f, 1.f, 1.f, 1.f});
  auto* v = cam->gameObject()->AddComponent<Zarn::ImageEffect::ZRVignetteComponent>();
  v->m_Color = {0.f, 0.f, 0.f, 1.f};
  Frames(2);
  Surface shot = Render(RenderSystem::lastFrame());
  ASSERT_TRUE(shot);
  EXPECT_TRUE(ColourNear(PixelAt(shot.get(), 540, 960), 255, 255, 255));  // the middle stays
  EXPECT_TRUE(ColourNear(PixelAt(shot.get(), 540, 960 + 700), 255, 255, 255));
  EXPECT_TRUE(ColourNear(PixelAt(shot.get(), 10, 10), 0, 0, 0));     // corners go dark
  EXPECT_TRUE(ColourNear(PixelAt(shot.get(), 100, 1800), 0, 0, 0));  // beyond the radius
  const SDL_Color edge = PixelAt(shot.get(), 540, 1915);             // on the soft edge
  EXPECT_GT(edge.r, 20);
  EXPECT_LT(edge.r, 235);
}

TEST_F(ScreenshotTest, OffscreenPassLooksLikeADirectOne) {
  BuildScene();
  Frames(1);
  DrawList direct = RenderSystem::lastFrame();
  DrawList viaTarget = direct;
  const_cast<DrawPass&>(viaTarget.passes()[0]).offscreen = true;
  Surface a = Render(direct), b = Render(viaTarget);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(DifferingPixels(a.get(), b.get()), 0);
}

TEST_F(ScreenshotTest, PngIsWrittenAndWindowBackendDrawsTheSameFrame) {
  BuildScene();
  Frames(1);
  const std::string file = (std::filesystem::temp_directory_path() / ("quillon_render_test-" + std::to_string(::getpid()) + ".png")).string();
  std::string error;
  ASSERT_TRUE(SaveDrawListScreenshot(RenderSystem::lastFrame(), file, error)) << error;
  Surface png(IMG_Load(file.c_str()));
  ASSERT_TRUE(png);
  EXPECT_EQ(png->w, 1080);
  EXPECT_EQ(png->h, 1920);
  std::remove(file.c_str());

  // The window backend on SDL's dummy driver (tests run with SDL_VIDEODRIVER=dummy): its
  // renderer falls back to software, the screen follows the window's drawable size.
  SdlOptions options;
  options.hidden = true;
  options.audio = false;
  auto sdl = MakeSdlBackend(options, error);
  ASSERT_TRUE(sdl) << error;
  EXPECT_EQ(Screen::width(), 540);
  EXPECT_EQ(Screen::height(), 960);
  Engine::Frame(*sdl);
  const std::string windowFile = (std::filesystem::temp_directory_path() / ("quillon_window_test-" + std::to_string(::getpid()) + ".png")).string();
  ASSERT_TRUE(SaveSdlScreenshot(*sdl, windowFile, error)) << error;
  Surface shot(IMG_Load(windowFile.c_str()));
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->w, 540);
  // Half the screen, half the pixels per unit: the square's middle at (170, 330).
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot.get(), SDL_PIXELFORMAT_RGBA32, 0);
  EXPECT_TRUE(ColourNear(PixelAt(rgba, 170, 330), 0xE5, 0x39, 0x35));
  SDL_FreeSurface(rgba);
  std::remove(windowFile.c_str());
}

TEST_F(ScreenshotTest, RenderSampleSceneLoadsAndDraws) {
  ASSERT_EQ(SceneManager::LoadScene("RenderSample"), "");
  Frames(3);
  const DrawList& list = RenderSystem::lastFrame();
  std::size_t texts = 0;
  for (const DrawCommand& c : list.passes().at(0).commands) texts += std::holds_alternative<TextCommand>(c.item);
  EXPECT_EQ(texts, 5u);
  Surface shot = Render(list);
  ASSERT_TRUE(shot);
  // The camera shows 5.68 units up and down (the game's 640x1136 reference): 1920 / 11.36
  // pixels per unit. The red square stands 2.1 units left of the middle and 3.2 up.
  const float perUnit = 1920.f / 11.36f;
  EXPECT_TRUE(ColourNear(PixelAt(shot.get(), int(540 - 2.1f * perUnit), int(960 - 3.2f * perUnit)), 0xE5, 0x39, 0x35, 6));
}

TEST_F(ScreenshotTest, RotationAndMirroringDrawAsTheTransformSays) {
  MakeCamera();
  SpriteRenderer* s = MakeSprite("triangle", {0.f, 0.f, 0.f}, "Sample/green_triangle");
  const auto shoot = [&] {
    DrawList list;
    RenderSystem::BuildFrame(list);
    return Render(list);
  };
  Surface upright = shoot();
  s->transform()->setLocalRotation(90.f);
  Surface turned = shoot();
  s->transform()->setLocalRotation(0.f);
  s->transform()->setLocalScale({1.f, -1.f, 1.f});  // the triangle points up: mirror it vertically
  Surface mirrored = shoot();
  s->transform()->setLocalScale({1.f, 1.f, 1.f});
  s->setFlipY(true);
  Surface flipped = shoot();
  ASSERT_TRUE(upright && turned && mirrored && flipped);

  // Counter-clockwise by 90 degrees about the middle (540, 960): the upright pixel at offset
  // (dx, dy) (y up) shows at (-dy, dx). Rows count from the top, so y flips on the way.
  int mismatches = 0, compared = 0;
  for (int dy = -44; dy <= 44; dy += 4)
    for (int dx = -44; dx <= 44; dx += 4) {
      const SDL_Color a = PixelAt(upright.get(), 540 + dx, 960 - dy);
      const SDL_Color b = PixelAt(turned.get(), 540 - dy, 960 - dx);
      ++compared;
      mismatches += std::abs(a.g - b.g) > 40 ? 1 : 0;
    }
  EXPECT_LT(mismatches, compared / 20);
  // A negative y scale and flipY draw the same picture, which is not the upright one.
  EXPECT_LT(DifferingPixels(mirrored.get(), flipped.get()), 50);
  EXPECT_GT(DifferingPixels(upright.get(), flipped.get()), 500);
}

TEST_F(ScreenshotTest, AdditiveDrawAddsAndLeavesTheTextureBlendedAfter) {
  auto tex = std::make_shared<Texture>(RenderData("tiny.png"), 8, 4);  // opaque (0, 200, 0)
  DrawList list;
  list.Reset(20, 10);
  list.BeginPass("Test", Rect{0, 0, 20, 10}, glm::vec4(100 / 255.f, 0, 0, 1));
  QuadCommand add;
  add.texture = tex;
  add.pos = {glm::vec2(0, 0), glm::vec2(10, 0), glm::vec2(10, 10), glm::vec2(0, 10)};
  add.flags = kDrawAdditive;
  list.AddQuad(add);
  QuadCommand normal = add;
  normal.flags = 0;
  normal.color = {1.f, 1.f, 1.f, 0.5f};
  for (glm::vec2& p : normal.pos) p.x += 10.f;
  list.AddQuad(normal);
  Surface shot = Render(list);
  ASSERT_TRUE(shot);
  EXPECT_TRUE(ColourNear(PixelAt(shot.get(), 5, 5), 100, 200, 0));
  EXPECT_TRUE(ColourNear(PixelAt(shot.get(), 15, 5), 50, 100, 0));  // half over the background
}
