// The frame calls a component only in the steps its type overrides, and GetComponent keeps
// the answer of a cast per dynamic type: both must give what a plain walk and dynamic_cast give.
#include <string>
#include <vector>

#include "engine/core/CoreFixture.h"
#include "engine/core/GameObject.h"

using namespace engine;
using namespace engine::test;
using ::testing::ElementsAre;

namespace {

std::vector<std::string>& StepJournal() {
  static std::vector<std::string> journal;
  return journal;
}

// Overrides Update and OnGUI in a base that is not registered itself.
class StepBase : public Component {
public:
  void Update() override { StepJournal().push_back("update"); }
  void OnGUI() override { StepJournal().push_back("gui"); }
};
// Registered: inherits the base's steps and adds LateUpdate and Start.
class StepDerived : public StepBase {
public:
  void Start() override { StepJournal().push_back("start"); }
  void LateUpdate() override { StepJournal().push_back("late"); }
};
// Registered, overrides no step: still started.
class StepNone : public Component {
public:
  void Start() override { StepJournal().push_back("start-none"); }
};

// A kind that does not sit first in the object, so the cast moves the pointer.
struct IProbe {
  virtual ~IProbe() = default;
  virtual int Probe() const = 0;
};
class Probed : public Component, public IProbe {
public:
  int value = 0;
  int Probe() const override { return value; }
};

}  // namespace

class FrameStepsTest : public CoreTest {
protected:
  void SetUp() override {
    CoreTest::SetUp();
    StepJournal().clear();
    TypeRegistry::Instance().Register<StepDerived>("StepDerived").Base<Component>();
    TypeRegistry::Instance().Register<StepNone>("StepNone").Base<Component>();
  }
};

TEST_F(FrameStepsTest, StepsInheritedFromBasesRunAndStartRunsForEveryType) {
  static_assert(FrameStepsOf<StepDerived>() == kStepAll);
  static_assert(FrameStepsOf<StepNone>() == 0);
  static_assert(FrameStepsOf<StepBase>() == (kStepUpdate | kStepOnGUI));
  GameObject* go = GameObject::Create("Steps");
  go->AddComponent<StepDerived>();
  go->AddComponent<StepNone>();
  Frames(2);
  EXPECT_THAT(StepJournal(), ElementsAre("start", "start-none", "update", "late", "gui", "update", "late", "gui"));

  // Disabled and enabled again in between frames: back in every list once, not twice.
  StepJournal().clear();
  go->GetComponent<StepDerived>()->setEnabled(false);
  go->GetComponent<StepDerived>()->setEnabled(true);
  Frames(1);
  EXPECT_THAT(StepJournal(), ElementsAre("update", "late", "gui"));
}

TEST_F(FrameStepsTest, CachedCastsMatchDynamicCast) {
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  auto* pa = a->AddComponent<Probed>();
  pa->value = 1;
  b->AddComponent<StepNone>();
  auto* pb = b->AddComponent<Probed>();
  pb->value = 2;
  for (int round = 0; round < 2; ++round) {  // the second round reads the kept answers
    ASSERT_EQ(a->GetComponent<IProbe>(), dynamic_cast<IProbe*>(pa));
    EXPECT_EQ(a->GetComponent<IProbe>()->Probe(), 1);
    EXPECT_EQ(b->GetComponent<IProbe>()->Probe(), 2);
    EXPECT_EQ(b->GetComponent<StepNone>(), b->components()[1].get());
    EXPECT_EQ(a->GetComponent<StepNone>(), nullptr);
    EXPECT_EQ(b->GetComponents<Component>().size(), 3u);
    EXPECT_EQ(pa->as<Transform>(), nullptr);
    EXPECT_EQ(a->transform()->as<Transform>(), a->transform());
  }
}
