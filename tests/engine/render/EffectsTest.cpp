/*
 * Runs the vignette, bloom and scrolling-offset components inside real frames and inspects the
 * draw list that results. Components are added to a camera or sprite object, Frames() lets them
 * start and update, and RenderSystem::lastFrame() then shows which commands they contributed.
 * Where an effect cannot work, the tests expect a log line and an otherwise unchanged image.
 */
#include "common/RenderFixture.h"
#include "engine/core/Log.h"
#include "engine/render/ImageEffects.h"
#include "engine/render/Texture.h"
#include "game/levelscripts/effects/ZRBloomComponent.h"
#include "game/levelscripts/effects/ZRSpriteRendererOffsetUV.h"
#include "game/levelscripts/effects/ZRVignetteComponent.h"

using namespace engine;
using namespace engine::test;
using Zarn::ZRSpriteRendererOffsetUV;
using Zarn::ImageEffect::ZRBloomComponent;
using Zarn::ImageEffect::ZRVignetteComponent;

class EffectsTest : public RenderTest {};

TEST_F(EffectsTest, VignetteCentreAtTheCameraIsTheImageMiddle) {
  Camera* cam = MakeCamera({3.f, -2.f});
  auto* v = cam->gameObject()->AddComponent<ZRVignetteComponent>();
  // The centre is a world position. Equal to the camera's own x and y, it must map to 0.5, 0.5 in
  // image coordinates.
  v->m_CenterPos = {3.f, -2.f};
  v->m_Color = {0.1f, 0.f, 0.2f, 1.f};
  // Gives the world pass a command of its own, so the mask is expected at index 1, behind the
  // sprite at index 0.
  MakeSprite("world", {3.f, -2.f, 0.f});
  Frames(2);
  EXPECT_FLOAT_EQ(v->m_uvPos.x, 0.5f);
  EXPECT_FLOAT_EQ(v->m_uvPos.y, 0.5f);
  ASSERT_TRUE(v->m_Material);
  EXPECT_EQ(v->m_Material->shader(), "Hidden/ZRVignetteShader");
  EXPECT_EQ(v->m_Material->GetVector("_Vignette_Settings"), glm::vec4(1.f, 0.01f, 0.f, 0.f));

  // The effect draws after the world: the mask over the middle, then the bands around it,
  // all in the vignette's colour.
  const DrawPass& pass = RenderSystem::lastFrame().passes().at(0);
  ASSERT_GE(pass.commands.size(), 2u);
  const auto& mask = std::get<QuadCommand>(pass.commands[1].item);
  ASSERT_TRUE(mask.texture);
  EXPECT_EQ(mask.color, v->m_Color);
  // Corners 0 and 2 lie diagonally opposite, so their average is the quad's centre: half of 1080
  // by 1920.
  EXPECT_NEAR((mask.pos[0].x + mask.pos[2].x) * 0.5f, 540.f, 0.01f);
  EXPECT_NEAR((mask.pos[0].y + mask.pos[2].y) * 0.5f, 960.f, 0.01f);
}

TEST_F(EffectsTest, VignetteIntensityKeepsToItsRange) {
  ZRVignetteComponent v;
  // Input and expected result: 3 is clamped to 1.5, -1 to -0.01, and 0.7 passes through unchanged.
  const std::pair<float, float> cases[] = {{3.f, 1.5f}, {-1.f, -0.01f}, {0.7f, 0.7f}};
  for (auto [in, out] : cases) {
    v.SetIntensity(in);
    EXPECT_FLOAT_EQ(v.Intensity(), out) << in;
  }
  // Clear in the middle, the colour at the border, a soft edge of +-smooth around the radius.
  EXPECT_EQ(VignetteAlpha(0.f, 1.f, 0.01f), 0.f);
  // With intensity 1 the edge lies at distance 0.5. A smoothness of 0.01 makes it ramp from 0 at
  // 0.49 to 1 at 0.51, with half the alpha in between.
  EXPECT_EQ(VignetteAlpha(0.49f, 1.f, 0.01f), 0.f);
  EXPECT_NEAR(VignetteAlpha(0.5f, 1.f, 0.01f), 0.5f, 1e-4f);
  EXPECT_EQ(VignetteAlpha(0.51f, 1.f, 0.01f), 1.f);
  EXPECT_EQ(VignetteAlpha(0.7f, -0.01f, 0.01f), 0.f);  // at or below zero nothing shows
}

TEST_F(EffectsTest, SecondVignetteOnOneCameraStaysOff) {
  Camera* cam = MakeCamera();
  cam->gameObject()->AddComponent<ZRVignetteComponent>();
  LogCapture log;
  auto* second = cam->gameObject()->AddComponent<ZRVignetteComponent>();
  // The refusal happens while the component is being added; no frame has run yet.
  EXPECT_FALSE(second->enabled());
  EXPECT_TRUE(log.Contains("already has one"));
}

TEST_F(EffectsTest, VignetteWithoutItsShaderLeavesTheImage) {
  // Has to come before the component is used, so that its shader lookup fails.
  Shaders::Reset();
  Camera* cam = MakeCamera();
  cam->gameObject()->AddComponent<ZRVignetteComponent>();
  MakeSprite("world", {0, 0, 0});
  LogCapture log;
  Frames(2);
  // The single command is the sprite; the vignette adds none.
  EXPECT_EQ(RenderSystem::lastFrame().commandCount(), 1u);
  EXPECT_TRUE(log.Contains("no shader \"Hidden/ZRVignetteShader\""));
}

TEST_F(EffectsTest, ScrollingOffsetWrapsOnceItPassesOne) {
  MakeCamera();
  SpriteRenderer* r = MakeSprite("water", {0, 0, 0});
  auto* scroll = r->gameObject()->AddComponent<ZRSpriteRendererOffsetUV>();
  scroll->SetSpeedX(0.5f);
  scroll->SetSpeedY(-0.25f);
  Frames(1 + 180);  // the first frame starts the component; then 3 s at 60 frames per second
  // 3 s * 0.5 = 1.5, which wraps to 0.5. The tolerance of 0.02 leaves room for a frame more or
  // less, as one frame moves x by about 0.008.
  EXPECT_NEAR(scroll->m_UVOffset.x, 0.5f, 0.02f);
  EXPECT_NEAR(scroll->m_UVOffset.y, -0.75f, 0.02f);  // below zero is left as it is
  // The offset reaches the screen through the material, so the component's copy and the material's
  // must agree.
  EXPECT_EQ(r->sharedMaterial().mainTextureOffset(), scroll->m_UVOffset);
  // The renderer's own material: another renderer does not scroll.
  EXPECT_EQ(MakeSprite("still", {0, 0, 0})->sharedMaterial().mainTextureOffset(), glm::vec2(0.f));
}

TEST_F(EffectsTest, ScrollingWithoutRendererOnlyWarns) {
  GameObject* go = GameObject::Create("bare");
  LogCapture log;
  auto* scroll = go->AddComponent<ZRSpriteRendererOffsetUV>();
  scroll->SetSpeedX(1.f);
  Frames(3);
  EXPECT_TRUE(log.Contains("no renderer"));
  // With no renderer to take a material from, the field stays empty through all three frames, and
  // updating must cope with that.
  EXPECT_FALSE(scroll->m_Material);
}

TEST_F(EffectsTest, BloomHoldsItsSettingsAndLeavesTheImage) {
  Camera* cam = MakeCamera();
  auto* bloom = cam->gameObject()->AddComponent<ZRBloomComponent>();
  EXPECT_EQ(bloom->intensity, 0.f);
  MakeSprite("world", {0, 0, 0});
  Frames(2);
  // Only the sprite is drawn: the bloom component adds no command.
  EXPECT_EQ(RenderSystem::lastFrame().commandCount(), 1u);
}

TEST_F(EffectsTest, EffectsLoadFromContent) {
  // The types are registered under their class names with their fields.
  auto v = TypeRegistry::Instance().Create("ZRVignetteComponent");
  ASSERT_TRUE(v);
  EXPECT_TRUE(TypeRegistry::Instance().Create("ZRSpriteRendererOffsetUV"));
  EXPECT_TRUE(TypeRegistry::Instance().Create("ZRBloomComponent"));
  // Engine types sit in the same registry as the game's effects, so one scene can name both.
  EXPECT_TRUE(TypeRegistry::Instance().Create("SpriteRenderer"));
  EXPECT_TRUE(TypeRegistry::Instance().Create("TextMesh"));
}
