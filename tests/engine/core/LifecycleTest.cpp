/*
 * Pins down the order of component callbacks through creation, activation, frames and destruction,
 * and what references, lookups and observers see on the way. Recorder components write
 * "label:Callback" lines to the shared Journal(), which the order tests compare with an exact list
 * and clear between steps. Awake, OnEnable, OnDisable and the callbacks of an immediate destroy
 * are journalled during the call that causes them, whereas Start, Update and LateUpdate need
 * Frames(n).
 */
#include "engine/core/CoreFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"

using namespace engine;
using namespace engine::test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Sets the label only after the component is attached, so on an active object Awake and OnEnable
// have already been journalled under the default label. Use it where the journal is cleared or
// filtered later, and AddLabelled where those two lines are compared.
Recorder* AddRecorder(GameObject* go, std::string label) {
  auto* r = go->AddComponent<Recorder>();
  r->label = std::move(label);
  return r;
}

// A recorder whose label is set before it is attached, so Awake is journalled under it.
Recorder* AddLabelled(GameObject* go, std::string label) {
  auto r = std::make_unique<Recorder>();
  r->label = std::move(label);
  // The object takes ownership. The cast back is valid because the pointer handed over was a
  // Recorder.
  return static_cast<Recorder*>(go->AddComponent(std::move(r)));
}

// A header may hold a Ref to a type it only forward-declares and read it inline.
struct DeclaredLater;
struct HoldsForward {
  Ref<DeclaredLater> ref;
  DeclaredLater* get() const { return ref.get(); }
};
// Has to stay below HoldsForward: defined any earlier, the type would be complete when get() is
// compiled and the case would no longer be covered.
struct DeclaredLater : Component {};

}  // namespace

class LifecycleTest : public CoreTest {};

TEST_F(LifecycleTest, OrderAcrossActivationAndDestruction) {
  GameObject* parent = GameObject::Create("Parent");
  AddLabelled(parent, "p");
  GameObject* child = GameObject::Create("Child", parent->transform());
  AddLabelled(child, "c");
  EXPECT_THAT(Journal(), ElementsAre("p:Awake", "p:OnEnable", "c:Awake", "c:OnEnable"));

  Journal().clear();
  Frames(1);
  // Each pass covers both components before the next pass begins, so c starts before p gets its
  // first Update.
  EXPECT_THAT(Journal(), ElementsAre("p:Start", "c:Start", "p:Update", "c:Update", "p:LateUpdate", "c:LateUpdate"));

  // Deactivating the parent disables the whole subtree, parents first; Awake never repeats.
  Journal().clear();
  parent->SetActive(false);
  // SetActive changes the flag of the parent alone; the child keeps its own flag and is inactive
  // only through its ancestor.
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  parent->SetActive(true);
  EXPECT_THAT(Journal(), ElementsAre("p:OnDisable", "c:OnDisable", "p:OnEnable", "c:OnEnable"));

  // Disabling only the component: OnDisable, no more Update; enabling again: no second Start.
  Journal().clear();
  child->GetComponent<Recorder>()->setEnabled(false);
  Frames(1);
  child->GetComponent<Recorder>()->setEnabled(true);
  Frames(1);
  EXPECT_THAT(Journal(), ElementsAre("c:OnDisable", "p:Update", "p:LateUpdate", "c:OnEnable", "p:Update",
                                     "c:Update", "p:LateUpdate", "c:LateUpdate"));

  // Destruction: children first, OnDisable then OnDestroy.
  Journal().clear();
  DestroyImmediate(parent);
  EXPECT_THAT(Journal(), ElementsAre("c:OnDisable", "c:OnDestroy", "p:OnDisable", "p:OnDestroy"));
}

TEST_F(LifecycleTest, InactiveObjectsWaitForAwakeAndNeverAwokenOnesGetNoOnDestroy) {
  GameObject* go = GameObject::Create("Sleeper");
  // Deactivated before the component is attached; on an active object Awake would run during the
  // attach.
  go->SetActive(false);
  AddLabelled(go, "s");
  Frames(2);
  EXPECT_THAT(Journal(), IsEmpty());

  go->SetActive(true);
  Frames(1);
  EXPECT_THAT(Journal(), ElementsAre("s:Awake", "s:OnEnable", "s:Start", "s:Update", "s:LateUpdate"));

  GameObject* never = GameObject::Create("Never");
  never->SetActive(false);
  AddLabelled(never, "n");
  Journal().clear();
  // Without an Awake there is nothing to pair with, so neither OnDisable nor OnDestroy is
  // journalled.
  DestroyImmediate(never);
  EXPECT_THAT(Journal(), IsEmpty());
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
  GameObject* go = GameObject::Create("Host");
  Recorder* host = AddLabelled(go, "h");
  host->onUpdate = [](Recorder& self) {
    // The count is 1 only in the first frame. Without this check every Update would attach another
    // recorder.
    if (self.GetComponents<Recorder>().size() == 1) AddLabelled(self.gameObject(), "late");
  };
  Frames(1);
  // The new component is awake and enabled within the Update of h, but gets neither Start nor
  // LateUpdate in this frame.
  EXPECT_THAT(Journal(), ElementsAre("h:Awake", "h:OnEnable", "h:Start", "h:Update", "late:Awake", "late:OnEnable",
                                     "h:LateUpdate"));
  Journal().clear();
  Frames(1);
  EXPECT_THAT(Journal(), ElementsAre("late:Start", "h:Update", "late:Update", "h:LateUpdate", "late:LateUpdate"));
}

TEST_F(LifecycleTest, DeferredDestroyWaitsForTheEndOfTheUpdatePassesImmediateDoesNot) {
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  GameObject* c = GameObject::Create("C");
  Recorder* ra = AddRecorder(a, "a");
  AddRecorder(b, "b");
  AddRecorder(c, "c");
  // Gets Start out of the way, so that the journal of the next frame holds only updates and
  // destruction.
  Frames(1);
  Ref<GameObject> refB(b), refC(c);
  bool sawBAfterDestroy = false;
  ra->onUpdate = [&](Recorder&) {
    // The deferred call leaves b alive and findable for the rest of the update passes, while c is
    // gone when the immediate call returns, before its own turn in this same Update pass.
    Destroy(refB.get());
    sawBAfterDestroy = bool(refB) && GameObject::Find("B") != nullptr;
    DestroyImmediate(refC.get());
  };
  Journal().clear();
  Frames(1);
  EXPECT_TRUE(sawBAfterDestroy);
  EXPECT_FALSE(refB);
  EXPECT_FALSE(refC);
  // b still runs Update and LateUpdate in the frame of its deferred destroy; c runs no more.
  EXPECT_THAT(Journal(), ElementsAre("a:Update", "c:OnDisable", "c:OnDestroy", "b:Update", "a:LateUpdate",
                                     "b:LateUpdate", "b:OnDisable", "b:OnDestroy"));
}

TEST_F(LifecycleTest, RunsLastComponentsLateUpdateAfterAllOthers) {
  GameObject* director = GameObject::Create("Director");
  // Added before the other two, so by order of creation it would come first; only the flag moves
  // it to the end.
  AddRecorder(director, "last")->setRunsLast(true);
  AddRecorder(GameObject::Create("One"), "one");
  AddRecorder(GameObject::Create("Two"), "two");
  Frames(1);
  Journal().erase(std::remove_if(Journal().begin(), Journal().end(),
                                 [](const std::string& s) { return s.find("LateUpdate") == std::string::npos; }),
                  Journal().end());
  EXPECT_THAT(Journal(), ElementsAre("one:LateUpdate", "two:LateUpdate", "last:LateUpdate"));
}

TEST_F(LifecycleTest, RefsReadEmptyAfterDestroyAndNeverMatchAReusedSlot) {
  GameObject* go = GameObject::Create("Gone");
  Recorder* rec = AddRecorder(go, "g");
  Ref<GameObject> refGo(go);
  Ref<Recorder> refRec(rec);
  // Made from an interface pointer, which may differ in address from the Recorder pointer. The
  // reference still has to follow the same component and read empty once that is destroyed.
  Ref<IPoke> refPoke(static_cast<IPoke*>(rec));
  Ref<Component> refBase(refRec);
  ASSERT_TRUE(refPoke);
  refPoke->Poke();
  EXPECT_EQ(rec->pokes, 1);
  EXPECT_EQ(go->GetComponent<IPoke>(), static_cast<IPoke*>(rec));

  DestroyImmediate(go);
  EXPECT_FALSE(refGo);
  EXPECT_FALSE(refRec);
  EXPECT_FALSE(refPoke);
  EXPECT_FALSE(refBase);
  EXPECT_EQ(refRec.get(), nullptr);

  // New objects reuse the freed slots with a new generation.
  GameObject* fresh = GameObject::Create("Fresh");
  AddRecorder(fresh, "f");
  EXPECT_FALSE(refGo);
  EXPECT_FALSE(refRec);
  EXPECT_EQ(Ref<Recorder>::FromObject(fresh), nullptr);  // a GameObject is no Recorder
}

TEST_F(LifecycleTest, RefsToForwardDeclaredTypes) {
  GameObject* go = GameObject::Create("Holder");
  HoldsForward holder{go->AddComponent<DeclaredLater>()};
  EXPECT_EQ(holder.get(), go->GetComponent<DeclaredLater>());
  DestroyImmediate(go);
  EXPECT_EQ(holder.get(), nullptr);
}

TEST_F(LifecycleTest, InterfacesAreFoundOnComponents) {
  GameObject* go = GameObject::Create("Multi");
  AddRecorder(go, "one");
  AddRecorder(go, "two");
  go->AddComponent<Everything>();
  // Everything does not count as an IPoke, so only the two recorders match; the four below are
  // these three components and the Transform.
  EXPECT_EQ(go->GetComponents<IPoke>().size(), 2u);
  EXPECT_EQ(go->GetComponents<Component>().size(), 4u);  // the Transform counts
  GameObject* child = GameObject::Create("Child", go->transform());
  // The child has no Everything of its own, so the search climbs to the parent.
  EXPECT_EQ(child->GetComponentInParent<Everything>(), go->GetComponent<Everything>());
  // The search includes the object it starts from: its own Transform and the child's make two.
  EXPECT_EQ(go->GetComponentsInChildren<Transform>().size(), 2u);
}

TEST_F(LifecycleTest, DestroyCallbacksMayDestroyOthersSafely) {
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B", a->transform());
  GameObject* c = GameObject::Create("C");
  Ref<GameObject> refC(c);
  struct Killer : Component {
    Ref<GameObject> victim;
    // Runs while the tree of A is being torn down, so this destroy is nested inside another one.
    // The victim is a separate root that the outer destroy does not touch.
    void OnDestroy() override { DestroyImmediate(victim.get()); }
  };
  b->AddComponent<Killer>()->victim = refC;
  DestroyImmediate(a);
  EXPECT_FALSE(refC);
  EXPECT_EQ(GameObject::Find("A"), nullptr);
}

TEST_F(LifecycleTest, DestroyObserversAreToldInOrderAndEachRemovesOnlyItsOwn) {
  std::vector<std::string> told;
  auto observer = [&](std::string name) {
    // The name is copied because the parameter is gone once observer returns; told outlives the
    // observers and is shared by reference.
    return [&told, name](Component& c) {
      // The cast leaves out other components, such as the Transform of the same object. It can
      // succeed only while the Recorder part still exists, so observers must be told before
      // destruction reaches the Component base.
      if (auto* r = dynamic_cast<Recorder*>(&c)) told.push_back(name + " " + r->label);
    };
  };
  const CallbackId first = Component::AddDestroyObserver(observer("first"));
  const CallbackId second = Component::AddDestroyObserver(observer("second"));
  DestroyImmediate(AddRecorder(GameObject::Create("A"), "a")->gameObject());
  Component::RemoveDestroyObserver(first);
  Component::RemoveDestroyObserver(first);  // a stale id: the second observer stays
  DestroyImmediate(AddRecorder(GameObject::Create("B"), "b")->gameObject());
  Component::RemoveDestroyObserver(second);
  DestroyImmediate(AddRecorder(GameObject::Create("C"), "c")->gameObject());
  // A is seen by both observers, B by the second alone, and C by neither.
  EXPECT_THAT(told, ElementsAre("first a", "second a", "second b"));
}

TEST_F(LifecycleTest, FindByNamePathAndTag) {
  GameObject* root = GameObject::Create("Canvas");
  GameObject* panel = GameObject::Create("Panel", root->transform());
  GameObject* ok = GameObject::Create("OK", panel->transform());
  ok->setTag("Player");
  // A bare name matches at any depth, while a name with slashes is followed from a root.
  EXPECT_EQ(GameObject::Find("OK"), ok);
  EXPECT_EQ(GameObject::Find("Canvas/Panel/OK"), ok);
  EXPECT_EQ(GameObject::Find("Panel/OK"), nullptr);  // paths start at a root
  EXPECT_EQ(GameObject::FindWithTag("Player"), ok);
  // OK keeps its own active flag, but an inactive ancestor is enough to hide it from both global
  // lookups.
  panel->SetActive(false);
  EXPECT_EQ(GameObject::Find("OK"), nullptr);
  EXPECT_EQ(GameObject::FindWithTag("Player"), nullptr);
  // The path is relative to the Transform it is called on, so it leaves out "Canvas".
  EXPECT_EQ(root->transform()->Find("Panel/OK"), ok->transform());  // Transform::Find sees inactive ones
}
