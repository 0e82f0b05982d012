// A flippable graphic mirrors its quad about the centre of its own rectangle.
#include "PagerFixture.h"

#include "ui/pager/ZRUIFlippable.h"

using namespace engine;
using namespace pagertest;

namespace {
// The corners of the one quad the overlay canvas drew (bottom-left, bottom-right, top-right,
// top-left as the graphic built them) with the picture's coordinates at each.
struct Drawn {
  std::array<glm::vec2, 4> pos, uv;
};
Drawn LastQuad() {
  const DrawPass& overlay = RenderSystem::lastFrame().passes().back();
  for (const DrawCommand& c : overlay.commands)
    if (const auto* q = std::get_if<QuadCommand>(&c.item)) return {{q->pos[0], q->pos[1], q->pos[2], q->pos[3]},
                                                                   {q->uv[0], q->uv[1], q->uv[2], q->uv[3]}};
  ADD_FAILURE() << "nothing drawn";
  return {};
}
}  // namespace

TEST_F(PagerTest, FlippableMirrorsTheQuadAboutItsCentre) {
  // Off-centre pivot: the mirror turns about the rectangle's centre, not the pivot.
  GameObject* go = MakeBox("Arrow", canvas->transform(), {300, 500}, {100, 40}, false);
  Rect(go)->setPivot({0.f, 0.f});
  auto* flip = go->AddComponent<Zarn::ZRUIFlippable>();
  Frames(1);
  const Drawn plain = LastQuad();

  struct Case {
    bool horizontal, vertical;
    std::array<int, 4> from;  // which plain corner each drawn corner now stands on
  };
  const Case cases[] = {
      {true, false, {1, 0, 3, 2}},
      {false, true, {3, 2, 1, 0}},
      {true, true, {2, 3, 0, 1}},  // half a turn
      {false, false, {0, 1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "h=" << c.horizontal << " v=" << c.vertical);
    flip->setHorizontal(c.horizontal);
    flip->setVertical(c.vertical);
    Frames(1);
    const Drawn now = LastQuad();
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(now.pos[i], plain.pos[c.from[i]]) << i;
      EXPECT_EQ(now.uv[i], plain.uv[i]) << i;  // the picture goes with the corner
    }
  }
}
