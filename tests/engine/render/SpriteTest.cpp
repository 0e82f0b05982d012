/*
 * Checks how a sprite becomes textured quads and how sprite atlases and PNG headers are read. The
 * drawing tests place a sprite, build a frame and compare corner positions in screen pixels and
 * texture coordinates with values worked out by hand. Quad corners run counter-clockwise from the
 * bottom left; screen y grows upwards, while texture v grows downwards. The loading tests call the
 * atlas and texture readers directly and look at the result or at the ContentError they throw.
 */
#include <fstream>
#include <sstream>

#include <glm/gtc/epsilon.hpp>

#include "common/RenderFixture.h"
#include "engine/core/ContentError.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"

using namespace engine;
using namespace engine::test;

namespace {

// Both components have to be within eps, here a thousandth of a pixel or of a texture unit,
// because the compared values come out of float transforms.
bool Near(glm::vec2 a, glm::vec2 b, float eps = 1e-3f) { return glm::all(glm::epsilonEqual(a, b, eps)); }

// EXPECT is used because ASSERT can't return from a function that has a result; with no command at
// all, at() throws instead. The reference points into the list and is good until the list is built
// again.
const QuadCommand& OnlyQuad(const DrawList& list) {
  EXPECT_EQ(list.commandCount(), 1u);
  return std::get<QuadCommand>(list.passes().at(0).commands.at(0).item);
}

}  // namespace

class SpriteTest : public RenderTest {};

TEST_F(SpriteTest, PngSpriteIsItsWholePictureAtHundredPixelsPerUnit) {
  MakeCamera();
  SpriteRenderer* r = MakeSprite("square", {1.f, 2.f, 0.f});
  DrawList list;
  RenderSystem::BuildFrame(list);
  // One unit is 100 pixels, so the centre is at (540 + 100, 960 + 200) = (640, 1160), and half of
  // 96 is 48.
  const QuadCommand& q = OnlyQuad(list);
  // The 96-pixel square centred 1 unit right and 2 up of the screen's middle (540, 960).
  EXPECT_TRUE(Near(q.pos[0], {640.f - 48.f, 1160.f - 48.f}));
  EXPECT_TRUE(Near(q.pos[2], {640.f + 48.f, 1160.f + 48.f}));
  // Corner 3 is the top left and has texture coordinate (0, 0); corner 1 is the bottom right and
  // has (1, 1).
  EXPECT_TRUE(Near(q.uv[3], {0.f, 0.f}));
  EXPECT_TRUE(Near(q.uv[1], {1.f, 1.f}));
  EXPECT_EQ(q.texture->width(), 96);

  // Rotation and scale follow the transform; flipping swaps texture coordinates only.
  r->transform()->setLocalRotation(90.f);
  r->transform()->setLocalScale({2.f, 1.f, 1.f});
  r->setFlipX(true);
  r->material().setGreyscale(true);
  RenderSystem::BuildFrame(list);
  // The list was rebuilt, so the quad is fetched again rather than read through q.
  const QuadCommand& t = OnlyQuad(list);
  // The doubled width makes the bottom-left corner (-96, -48) from the centre. A quarter turn
  // counter-clockwise maps (x, y) to (-y, x), which gives (48, -96).
  EXPECT_TRUE(Near(t.pos[0], {640.f + 48.f, 1160.f - 96.f}));  // bottom-left turned to bottom-right
  // Unflipped, the bottom-left corner has u = 0. The flip makes it 1 and leaves the corner's
  // position to the transform.
  EXPECT_TRUE(Near(t.uv[0], {1.f, 1.f}));
  EXPECT_NE(t.flags & kDrawGreyscale, 0u);
}

TEST_F(SpriteTest, OwnMaterialDoesNotChangeOtherRenderers) {
  MakeCamera();
  SpriteRenderer* a = MakeSprite("a", {0, 0, 0});
  SpriteRenderer* b = MakeSprite("b", {0, 0, 0});
  // material() has to give the renderer a material of its own before the change. Afterwards a's
  // sharedMaterial() reads that one, while b and the default stay as they were.
  a->material().setGreyscale(true);
  EXPECT_TRUE(a->sharedMaterial().greyscale());
  EXPECT_FALSE(b->sharedMaterial().greyscale());
  EXPECT_FALSE(Material::Default()->greyscale());
}

// The fractional part of the offset is where the texture starts, and the quad is cut where the
// texture runs out. With 0.25 the first piece fills 0 to 0.75 and samples from 0.25; the second
// fills the rest from texture 0. An offset of -0.25 acts as 0.75. Cuts on both axes, as in the
// last row, give 2 x 2 pieces.
TEST_F(SpriteTest, WrappedOffsetCutsTheQuadAtTheSeam) {
  struct Case {
    glm::vec2 offset;
    std::size_t pieces;
    glm::vec2 firstQuadMax, firstTexMin;
  } cases[] = {
      {{0.f, 0.f}, 1, {1.f, 1.f}, {0.f, 0.f}},
      {{2.f, -1.f}, 1, {1.f, 1.f}, {0.f, 0.f}},  // whole turns change nothing
      {{0.25f, 0.f}, 2, {0.75f, 1.f}, {0.25f, 0.f}},
      {{-0.25f, 0.f}, 2, {0.25f, 1.f}, {0.75f, 0.f}},  // below zero wraps the other way
      {{0.5f, 0.75f}, 4, {0.5f, 0.25f}, {0.5f, 0.75f}},
  };
  for (const Case& c : cases) {
    const auto pieces = SplitWrapped(c.offset);
    ASSERT_EQ(pieces.size(), c.pieces) << c.offset.x << "," << c.offset.y;
    EXPECT_TRUE(Near(pieces[0].quadMax, c.firstQuadMax)) << c.offset.x << "," << c.offset.y;
    EXPECT_TRUE(Near(pieces[0].texMin, c.firstTexMin)) << c.offset.x << "," << c.offset.y;
    // The areas of the pieces must add up to the whole unit quad. For the last row that is 0.125 +
    // 0.125 + 0.375 + 0.375 = 1.
    float area = 0.f;
    for (const WrapPiece& p : pieces) area += (p.quadMax.x - p.quadMin.x) * (p.quadMax.y - p.quadMin.y);
    EXPECT_NEAR(area, 1.f, 1e-5f);
  }

  // The renderer draws the pieces: the left piece shows the right three quarters of the picture.
  MakeCamera();
  SpriteRenderer* r = MakeSprite("scroll", {0, 0, 0});
  r->material().setMainTextureOffset({0.25f, 0.f});
  DrawList list;
  RenderSystem::BuildFrame(list);
  ASSERT_EQ(list.commandCount(), 2u);
  const auto& left = std::get<QuadCommand>(list.passes()[0].commands[0].item);
  EXPECT_TRUE(Near(left.pos[0], {540.f - 48.f, 960.f - 48.f}));
  // Three quarters of 96 pixels is 72, so the left piece runs from -48 to +24 around the centre.
  EXPECT_TRUE(Near(left.pos[1], {540.f + 24.f, 960.f - 48.f}));
  EXPECT_TRUE(Near(left.uv[0], {0.25f, 1.f}));
  EXPECT_TRUE(Near(left.uv[1], {1.f, 1.f}));
}

TEST_F(SpriteTest, AtlasFromThePackerAndItsSprites) {
  auto atlas = Resources::Load<SpriteAtlas>("SpriteAtlas/ItemAtlas");
  ASSERT_TRUE(atlas);
  EXPECT_EQ(atlas->name(), "ItemAtlas");
  ASSERT_GT(atlas->spriteCount(), 0);
  // A rect reaching past its texture would sample beyond the picture's edge, so each packed sprite
  // is checked against the texture it names.
  for (const auto& s : atlas->GetSprites()) {
    EXPECT_LE(s->rect().xMax(), float(s->texture()->width())) << s->name();
    EXPECT_LE(s->rect().yMax(), float(s->texture()->height())) << s->name();
  }
  EXPECT_EQ(atlas->GetSprite("no_such_item"), nullptr);

  // The small fixture: rect, pivot and pixels per unit as written.
  auto tiny = SpriteAtlas::FromManifest(R"({"version": 1, "name": "Tiny", "pixelsPerUnit": 50, "textures": ["tiny.png"],
      "sprites": {"left": {"texture": 0, "x": 0, "y": 0, "w": 4, "h": 4, "pivot": [0, 1]}}})",
                                        RenderData("good.atlas.json"), "good.atlas.json");
  auto left = tiny->GetSprite("left");
  ASSERT_TRUE(left);
  // Four pixels at 50 per unit are 0.08 units. The pivot (0, 1) is the top-left corner, so the
  // sprite hangs below its origin. The texture is 8 x 4 pixels, which makes the right edge 4 / 8 =
  // 0.5.
  EXPECT_TRUE(Near(left->localMin(), {0.f, -0.08f}));
  EXPECT_TRUE(Near(left->uvMax(), {0.5f, 1.f}));
}

TEST_F(SpriteTest, BadAtlasManifestsNameFileAndField) {
  const std::pair<const char*, const char*> cases[] = {
      {"bad_version.atlas.json", "/version"},
      {"rect_outside.atlas.json", "/sprites/big"},
      {"missing_texture.atlas.json", "/textures/0"},
      {"bad_texture_index.atlas.json", "/sprites/a/texture"},
      {"string_coordinate.atlas.json", "/sprites/a/x"},
      {"escaping_texture.atlas.json", "/textures/0"},
  };
  for (const auto& [file, path] : cases) {
    std::ifstream in(RenderData(file));
    std::stringstream text;
    text << in.rdbuf();
    try {
      SpriteAtlas::FromManifest(text.str(), RenderData(file), file);
      // Reached when no exception was thrown, so a manifest that loads counts as a failure.
      ADD_FAILURE() << file << " was accepted";
    } catch (const ContentError& e) {
      // The file in the error is the third argument of FromManifest, the short name, and not the
      // full path passed before it.
      EXPECT_EQ(e.file(), file);
      EXPECT_EQ(e.jsonPath(), path) << e.what();
    }
  }
}

TEST_F(SpriteTest, PngSizeFromTheHeaderOnly) {
  EXPECT_EQ(Texture::ReadPngSize(RenderData("tiny.png")), glm::ivec2(8, 4));
  // A file that isn't a PNG and a file that doesn't exist give the same empty result, so callers
  // can't tell them apart here.
  EXPECT_EQ(Texture::ReadPngSize(RenderData("content/Resources/not_a_png.png")), std::nullopt);
  EXPECT_EQ(Texture::ReadPngSize(RenderData("no_such_file.png")), std::nullopt);
  // A sprite path naming something that is not a picture is a content error, not a crash.
  Resources::SetContentRoot(RenderData("content"));
  EXPECT_THROW(Resources::Load<Sprite>("not_a_png"), ContentError);
}
