// The frame calls a component only in the steps its type overrides, and GetComponent keeps
// the answer of a cast per dynamic type: both must give what a plain walk and dynamic_cast give.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/CoreFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"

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

// Components of one registered type in a row are called as one stretch; an unregistered
// subclass goes through the virtual call, as does an override declared private.
class Runner : public Component {
public:
  int id = 0;
  std::function<void()> onUpdate;
  void Update() override {
    StepJournal().push_back("u" + std::to_string(id));
    if (onUpdate) onUpdate();
  }
};
class RunnerChild : public Runner {
public:
  void Update() override { StepJournal().push_back("child" + std::to_string(id)); }
};
class Hidden : public Component {
  void Update() override { StepJournal().push_back("hidden"); }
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
    TypeRegistry::Instance().Register<Runner>("Runner").Base<Component>();
    TypeRegistry::Instance().Register<Hidden>("Hidden").Base<Component>();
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

TEST_F(FrameStepsTest, StretchesOfOneTypeKeepThePromisesOfTheWalk) {
  std::vector<Runner*> r;
  auto add = [&](Runner* runner) {
    runner->id = int(r.size());
    r.push_back(runner);
  };
  for (int i = 0; i < 6; ++i) {
    GameObject* go = GameObject::Create("R" + std::to_string(i));
    add(i == 3 ? go->AddComponent<RunnerChild>() : go->AddComponent<Runner>());
  }
  GameObject::Create("H")->AddComponent<Hidden>();
  // Inside the stretch: one runner disables the next and adds another (which starts next
  // frame), and one throws (logged; the stretch goes on).
  r[1]->onUpdate = [&] {
    r[2]->setEnabled(false);
    add(GameObject::Create("Added")->AddComponent<Runner>());
    r[1]->onUpdate = nullptr;
  };
  r[4]->onUpdate = [] { throw std::runtime_error("boom"); };
  LogCapture log;
  Frames(1);
  EXPECT_THAT(StepJournal(), ElementsAre("u0", "u1", "child3", "u4", "u5", "hidden"));
  EXPECT_TRUE(log.Contains("Update of Runner on 'R4' failed: boom"));

  // The added runner and the one enabled again join at the end, in the order they became live.
  StepJournal().clear();
  r[2]->setEnabled(true);
  Frames(1);
  EXPECT_THAT(StepJournal(), ElementsAre("u0", "u1", "child3", "u4", "u5", "hidden", "u6", "u2"));

  // Destroyed at once in the middle of a stretch: the rest of it still runs.
  StepJournal().clear();
  r[0]->onUpdate = [&] { DestroyImmediate(r[1]->gameObject()); };
  Frames(1);
  EXPECT_THAT(StepJournal(), ElementsAre("u0", "child3", "u4", "u5", "hidden", "u6", "u2"));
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
