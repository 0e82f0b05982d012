// The window's text metric: layout sizes equal the sizes of the texts as they are drawn.
#include <memory>
#include <string>

#include <SDL.h>
#include <gtest/gtest.h>

#include "backend/sdl/SdlBackend.h"
#include "backend/sdl/SdlFont.h"
#include "backend/sdl/SdlTextMetrics.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {

using engine::SdlFonts;
using engine::SdlTextMetrics;

// Rasterises the text and returns the surface's size in pixels. A failed rasterise gives -1 by -1,
// which cannot pass for a real size. The surface belongs to the caller, so it is freed here once
// its size is copied.
glm::vec2 DrawnSize(SdlFonts& fonts, const std::string& text, int size, const std::string& lang, int wrap) {
  engine::TextRequest request;
  request.text = text;
  request.pixelSize = size;
  request.language = lang;
  request.wrapWidth = wrap;
  SDL_Surface* s = fonts.Rasterise(request);
  if (!s) return {-1.f, -1.f};
  const glm::vec2 out(float(s->w), float(s->h));
  SDL_FreeSurface(s);
  return out;
}

TEST(SdlTextMetricsTest, MeasuresWhatTheRendererDraws) {
  // Without a face for "en" there is nothing to draw and compare, so the test is skipped instead
  // of failing.
  if (!SdlFonts::FindFace("en")) GTEST_SKIP() << "no font installed";
  SdlFonts fonts;
  // The metric works on the same SdlFonts that DrawnSize rasterises with, so both sides of the
  // comparison use one set of fonts.
  SdlTextMetrics metrics(fonts);
  struct Case {
    std::string text;
    int size;
    std::string lang;
    int wrap;
  };
  const Case cases[] = {
      {"Play", 40, "en", 0},
      {"Play", 24, "en", 0},  // the same text at another size is measured anew
      {"Level 12\nStage two of three", 32, "en", 0},
      {"The quick brown fox jumps over the lazy dog", 36, "en", 300},
      {"\xE6\x8F\x90\xE7\xA4\xBA\xE3\x82\x92\xE8\xA6\x8B\xE3\x82\x8B\xE3\x81\xAB\xE3\x81\xAF\xE5\x8B\x95\xE7\x94\xBB\xE3\x82\x92\xE8\xA6\x8B\xE3\x81\xA6\xE3\x81\x8F\xE3\x81\xA0\xE3\x81\x95\xE3\x81\x84", 40, "jp", 200},
      {"\xE8\xA8\xAD\xE7\xBD\xAE", 48, "zh-hk", 0},
  };
  for (int pass = 0; pass < 2; ++pass) {  // the second pass answers from the cache
    for (const Case& c : cases) {
      SCOPED_TRACE(c.text + " @" + std::to_string(c.size) + " " + c.lang + " wrap " + std::to_string(c.wrap));
      const glm::vec2 drawn = DrawnSize(fonts, c.text, c.size, c.lang, c.wrap);
      ASSERT_GT(drawn.x, 0.f);
      EXPECT_EQ(metrics.Measure(c.text, c.size, c.lang, float(c.wrap)), drawn);
    }
  }
  // Kept out of the table because the loop demands a drawn width above 0.
  EXPECT_EQ(metrics.Measure("", 40, "en", 0.f), glm::vec2(0.f));
}

TEST(SdlTextMetricsTest, WindowBackendInstallsItForItsLifetime) {
  engine::Engine::Reset();
  engine::InstallUi();
  engine::SdlOptions options;
  options.hidden = true;
  options.audio = false;
  std::string error;
  auto sdl = engine::MakeSdlBackend(options, error);
  ASSERT_TRUE(sdl) << error;
  // Current returns a reference to whichever metric is installed; the cast on its address yields
  // null if that is another kind.
  auto* metrics = dynamic_cast<SdlTextMetrics*>(&engine::TextMetrics::Current());
  ASSERT_NE(metrics, nullptr);

  // A label's preferred width is its drawn width at its font size.
  engine::GameObject* go = engine::CreateUIObject("Label");
  auto* text = go->AddComponent<engine::Text>();
  text->setText("Settings");
  text->setFontSize(40);
  text->setLanguage("en");
  SdlFonts fonts;
  // Only the width comparison needs a font. The checks on installing and removing the metric run
  // either way.
  if (SdlFonts::FindFace("en")) {
    EXPECT_EQ(text->preferredWidth(), DrawnSize(fonts, "Settings", 40, "en", 0).x);
  }

  // The backend goes while the UI is still installed, so the next check sees the effect of the
  // backend's own destruction and not that of UninstallUi.
  sdl.reset();
  EXPECT_EQ(dynamic_cast<SdlTextMetrics*>(&engine::TextMetrics::Current()), nullptr);
  engine::UninstallUi();
  engine::Engine::Reset();
}

}  // namespace
