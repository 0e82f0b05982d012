/*
 * Checks that copying a live object tree gives the same result as writing it to JSON and reading
 * it back. The direct copy, detail::CloneTree, returns null for a tree it will not handle.
 * Instantiate still succeeds where the JSON form can carry the tree, and otherwise logs the
 * reader's error and returns null. The small component types at the top each bring one feature
 * that a copy has to respect, and the template tests cover repeated copies of one loaded tree.
 */
#include <functional>

#include <nlohmann/json.hpp>

#include "common/CloneCheck.h"
#include "engine/core/CoreFixture.h"
#include "engine/core/CustomEntry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Serialization.h"
#include "engine/core/Transform.h"
#include "engine/core/detail/Clone.h"
#include "engine/resources/Template.h"
#include "engine/ui/RectTransform.h"

using namespace engine;
using namespace engine::test;
using ::testing::HasSubstr;

namespace {

// Fields with bounds, which the reader checks.
class Bounded : public Component {
public:
  int count = 1;
  float rate = 1.f;
  void Describe(FieldVisitor& v) override {
    Component::Describe(v);
    // Zero is allowed for the count, but not for the rate, whose bound is exclusive. The failure
    // cases below use -1 and 0 to fall just outside.
    v.Field("count", count, FieldBounds::AtLeast(0));
    v.Field("rate", rate, FieldBounds::Positive());
  }
};

// State kept outside its fields: only its entry describes it.
class Noted : public Component, public ICustomEntry {
public:
  // Not passed to Describe, so a copy made from the described fields alone would lose it.
  std::string note;
  void ReadEntry(const nlohmann::json& entry, const std::string&, const std::string&, const ResolveRef&) override {
    // An entry without the key reads as an empty note.
    note = entry.value("note", "");
  }
  nlohmann::json WriteEntry(const WriteRef&) const override { return {{"note", note}}; }
};

// Has no registered name, so there is nothing to write or look up for it; CloneTest::SetUp must
// not register it.
class Unlisted : public Component {};

// Optional values that write as null when they hold an empty reference or path.
class Optionals : public Component {
public:
  std::optional<Ref<GameObject>> target;
  std::optional<AssetRef<TextAsset>> asset;
  void Describe(FieldVisitor& v) override {
    Component::Describe(v);
    v.Field("target", target);
    v.Field("asset", asset);
  }
};

// Adds nothing to Recorder; it exists so that a dynamic_cast can tell which registration an
// instance was made from.
class LoudRecorder : public Recorder {};

class CloneTest : public CoreTest {
protected:
  void SetUp() override {
    CoreTest::SetUp();
    TypeRegistry::Instance().Register<Bounded>("Bounded").Base<Component>();
    TypeRegistry::Instance().Register<Noted>("Noted").Base<Component>();
    TypeRegistry::Instance().Register<Optionals>("Optionals").Base<Component>();
  }
};

TEST_F(CloneTest, EveryRegisteredTypeCopiesAsItsJsonRoundTrip) { testsupport::CheckEveryRegisteredType(); }

TEST_F(CloneTest, AnOptionalHoldingAnEmptyValueCopiesAsAbsentLikeItsJson) {
  auto root = std::make_unique<GameObject>("Root");
  auto* o = root->AddComponent<Optionals>();
  // The optionals now hold a value, but that value is an empty reference or path. It is written as
  // null, which reads back as no value, so the copy must drop it as well.
  o->target.emplace();
  o->asset.emplace();
  std::unique_ptr<GameObject> copy = detail::CloneTree(*root);
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(copy->GetComponent<Optionals>()->target.has_value());
  EXPECT_FALSE(copy->GetComponent<Optionals>()->asset.has_value());
  // Compares the direct copy with a real round trip: the original is written, built again and
  // written once more.
  EXPECT_EQ(WriteObject(*copy), WriteObject(*BuildObject(WriteObject(*root), ReadOptions{"round trip", true}, "")));
}

TEST_F(CloneTest, ReferencesInsideFollowTheCopiesAndReferencesOutsideStay) {
  GameObject* outside = GameObject::Create("Outside");
  auto* far = outside->AddComponent<Recorder>();
  GameObject* gone = GameObject::Create("Gone");
  GameObject* root = GameObject::Create("Root");
  GameObject* kid = GameObject::Create("Kid", root->transform());
  kid->AddComponent<Recorder>()->label = "first";
  auto* second = kid->AddComponent<Recorder>();
  second->label = "second";
  auto* e = root->AddComponent<Everything>();
  e->sibling = kid;
  e->recorder = second;  // not the first Recorder of its object: the copy keeps them apart
  // Points at a component outside the copied tree through its interface, so the copy must keep
  // this very pointer.
  e->poker = Ref<IPoke>(static_cast<IPoke*>(far));
  e->onDone.calls().push_back({Ref<Object>(second), "Ping", {}});
  e->onDone.calls().push_back({Ref<Object>(far), "Count", 3});
  e->onDone.calls().push_back({Ref<Object>(gone), "SetActive", false});
  e->onDone.calls().push_back({Ref<Object>(root), "SetActive", true});
  // Destroyed before the copy is made, so the third call has a dead target. The call itself must
  // survive with its method name and a null target.
  DestroyImmediate(gone);

  GameObject* copy = Instantiate(*root);
  ASSERT_NE(copy, nullptr);
  GameObject* kidCopy = copy->transform()->GetChild(0)->gameObject();
  ASSERT_NE(kidCopy, kid);
  const std::vector<Recorder*> recorders = kidCopy->GetComponents<Recorder>();
  // Both recorders must be there before index 1 is used.
  ASSERT_EQ(recorders.size(), 2u);
  EXPECT_EQ(recorders[1]->label, "second");
  auto* ec = copy->GetComponent<Everything>();
  // References into the tree are remapped by position: the copy's sibling is the copied kid, and
  // its recorder is the second one on that kid.
  EXPECT_EQ(ec->sibling.get(), kidCopy);
  EXPECT_EQ(ec->recorder.get(), recorders[1]);
  EXPECT_EQ(ec->poker.get(), static_cast<IPoke*>(far));
  const std::vector<PersistentCall>& calls = ec->onDone.calls();
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].target.get(), recorders[1]);
  EXPECT_EQ(calls[1].target.get(), far);
  EXPECT_EQ(calls[1].argument, CallArgument(3));
  EXPECT_EQ(calls[2].target.get(), nullptr);  // its target was gone before the copy
  EXPECT_EQ(calls[2].method, "SetActive");
  EXPECT_EQ(calls[3].target.get(), copy);
  // The original still points at its own tree.
  EXPECT_EQ(e->sibling.get(), kid);
  // Copying must not redirect the source's own calls to the new tree.
  EXPECT_EQ(e->onDone.calls()[3].target.get(), root);
}

// Each spoils a live tree in a way the JSON reader refuses: the copy declines, and
// Instantiate reports the reader's error and makes nothing.
TEST_F(CloneTest, WhatTheReaderRefusesFailsTheCloneWithItsContentError) {
  const struct {
    const char* what;
    std::function<void(GameObject&)> spoil;
    const char* error;
  } cases[] = {
      {"unregistered component", [](GameObject& go) { go.AddComponent<Unlisted>(); }, "Unlisted"},
      {"unknown tag", [](GameObject& go) { go.setTag("Nope"); }, "clone of 'Root': /tag: unknown tag 'Nope'"},
      {"int below its bound", [](GameObject& go) { go.AddComponent<Bounded>()->count = -1; },
       "clone of 'Root': /components/0/count: -1 is out of range: must be >= 0"},
      {"float at an exclusive bound", [](GameObject& go) { go.AddComponent<Bounded>()->rate = 0.f; },
       "clone of 'Root': /components/0/rate: 0 is out of range: must be > 0"},
      {"enum value without a name", [](GameObject& go) { go.AddComponent<Everything>()->mood = Mood(5); },
       "clone of 'Root': /components/0/mood: value 5 is not one of the enumeration's"},
      {"placement of a kind the registry does not know", [](GameObject& go) { go.AddComponent<RectTransform>(); },
       "clone of 'Root': /transform/anchorMax: unknown field"},
      {"unsafe resource path", [](GameObject& go) { go.AddComponent<Everything>()->text_asset.setPath("../secret"); },
       "clone of 'Root': /components/0/textAsset: unsafe resource path '../secret'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* root = GameObject::Create("Root");
    // A child that copies without trouble, so the failure has to discard a whole tree and not just
    // one object.
    GameObject::Create("Kid", root->transform())->AddComponent<Recorder>();
    {
      // The scope ends this capture before the next one starts, so the spoiling step's own log
      // line is not counted below.
      LogCapture quiet;  // setTag logs the unknown tag
      c.spoil(*root);
    }
    // The direct copy only declines; the single log line checked below comes from Instantiate.
    EXPECT_EQ(detail::CloneTree(*root), nullptr);
    LogCapture log;
    // Counted after the tree is built and spoiled, so a difference can only come from objects the
    // failed copy left behind.
    const std::uint32_t live = Object::LiveCount();
    EXPECT_EQ(Instantiate(*root), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_THAT(log.Lines()[0], HasSubstr(c.error));
    EXPECT_EQ(Object::LiveCount(), live);  // nothing of the failed copy stayed
    // Each case starts from a new Root, so one case's damage does not reach the next.
    DestroyImmediate(root);
  }
}

TEST_F(CloneTest, ACustomEntryIsCopiedThroughItsJsonForm) {
  GameObject* root = GameObject::Create("Root");
  root->AddComponent<Noted>()->note = "kept";
  root->AddComponent<Recorder>()->label = "plain";
  // One component with a custom entry makes the direct copy decline the whole tree. Instantiate
  // then goes through JSON, which must carry the ordinary Recorder beside it too.
  EXPECT_EQ(detail::CloneTree(*root), nullptr);
  GameObject* copy = Instantiate(*root);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetComponent<Noted>()->note, "kept");
  EXPECT_EQ(copy->GetComponent<Recorder>()->label, "plain");
}

TEST_F(CloneTest, TemplateInstancesAreFreshCopiesOfAPrototypeThatNeverWakes) {
  auto tmpl = Resources::Load<Template>("Pair");
  ASSERT_TRUE(tmpl);
  EXPECT_TRUE(Journal().empty());  // the kept tree was built detached: no Awake

  GameObject* first = Instantiate(*tmpl);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->name(), "Pair");
  // The journal was empty after the load, so these four calls belong to the instance alone. Each
  // component is enabled right after it wakes.
  EXPECT_THAT(Journal(), ::testing::ElementsAre("pair:Awake", "pair:OnEnable", "right:Awake", "right:OnEnable"));
  auto* right = first->transform()->Find("Right")->gameObject()->GetComponent<Recorder>();
  // Changes the first instance only. The second must still read "right", which shows that it is
  // copied from the kept tree and shares no state with its sibling.
  right->label = "changed";
  GameObject* second = Instantiate(*tmpl);
  GameObject* secondRight = second->transform()->Find("Right")->gameObject();
  EXPECT_EQ(secondRight->GetComponent<Recorder>()->label, "right");
  auto* left = second->transform()->Find("Left")->gameObject()->GetComponent<Everything>();
  // References between parts of the template lead to the same instance's parts, not to the kept
  // tree or the first instance.
  EXPECT_EQ(left->sibling.get(), secondRight);
  EXPECT_EQ(left->onDone.calls()[0].target.get(), secondRight->GetComponent<Recorder>());
  EXPECT_EQ(left->onDone.calls()[0].argument, CallArgument(std::string("hi")));

  // A type registered again after the load: later instances are made of the new one.
  TypeRegistry::Instance().Register<LoudRecorder>("Recorder").Base<Component>();
  GameObject* third = Instantiate(*tmpl);
  ASSERT_NE(third, nullptr);
  EXPECT_NE(dynamic_cast<LoudRecorder*>(third->GetComponent<Recorder>()), nullptr);
}

}  // namespace
