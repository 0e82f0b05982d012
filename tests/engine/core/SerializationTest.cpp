/*
 * Checks the path from JSON to live objects and back: building a tree, writing it out, invoking
 * persistent calls, reporting bad values and cloning. Objects are described by their Describe
 * methods, and the tests use Everything from the test components to reach every kind of field.
 * References are written as file ids and become pointers once built. When a tree is cloned, those
 * pointing inside it have to move to the copies while those pointing outside stay. Bad input
 * arrives as a ContentError whose text names the file and the JSON path.
 */
#include <nlohmann/json.hpp>

#include "engine/core/CoreFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Serialization.h"
#include "engine/core/Transform.h"
#include "engine/resources/Template.h"

using namespace engine;
using namespace engine::test;
using nlohmann::json;

class SerializationTest : public CoreTest {
protected:
  // The returned pointer owns the root and with it the tree, so raw pointers taken from the tree
  // are valid only as long as the caller keeps it. "test.json" is the file name that error
  // messages start with.
  std::unique_ptr<GameObject> Build(const json& j) { return BuildObject(j, ReadOptions{"test.json"}, ""); }
  // A successful build is thrown away at once. The fallback text can't match an expected error by
  // accident, since those begin with "test.json: ".
  std::string ErrorOf(const json& j) {
    try {
      Build(j);
    } catch (const ContentError& e) {
      return e.what();
    }
    return "no error";
  }
};

TEST_F(SerializationTest, EveryFieldKindReadsAndWritesBack) {
  // A ref number is the id of an object in this same text. For a component field the id still
  // names the object, and the component is found there by the field's type, or by name when
  // "component" is given. Some fields are left out on purpose to check defaults.
  const json source = R"({
    "id": 1, "name": "Root", "components": [{"type": "Everything",
      "flag": true, "count": -3, "speed": 2.5, "precise": 0.125, "text": "hé",
      "v2": [1, 2], "v3": [1, 2, 3], "colour": "#FF800040", "mood": "Angry",
      "sibling": {"ref": 2}, "recorder": {"ref": 2}, "poker": {"ref": 2, "component": "Recorder"},
      "textAsset": "Configs/Greeting",
      "onDone": [{"target": {"ref": 2, "component": "Recorder"}, "method": "Count", "arg": 7},
                 {"target": {"ref": 2}, "method": "SetActive", "arg": false}],
      "numbers": [1, 2, 3], "weights": {"a": 0.5, "b/c": 1}, "maybe": [3, 4],
      "limits": {"low": 2}, "ranges": [{"high": 5}, {}], "enabled": false}],
    "children": [{"id": 2, "name": "Kid", "components": [{"type": "Recorder", "label": "kid"}]}]})"_json;
  std::unique_ptr<GameObject> root = Build(source);
  auto* e = root->GetComponent<Everything>();
  ASSERT_NE(e, nullptr);
  GameObject* kid = root->transform()->GetChild(0)->gameObject();
  EXPECT_TRUE(e->flag);
  EXPECT_EQ(e->count, -3);
  EXPECT_FLOAT_EQ(e->speed, 2.5f);
  EXPECT_EQ(e->text, "hé");
  EXPECT_EQ(e->v3, glm::vec3(1, 2, 3));
  EXPECT_NEAR(e->colour.g, 128.f / 255.f, 1e-6);
  // The last hex pair is alpha: 40 is 64, so 64 / 255 or about 0.251. The green pair 80 is 128 in
  // the same way.
  EXPECT_NEAR(e->colour.a, 64.f / 255.f, 1e-6);
  EXPECT_EQ(e->mood, Mood::Angry);
  EXPECT_EQ(e->sibling.get(), kid);
  EXPECT_EQ(e->recorder.get(), kid->GetComponent<Recorder>());
  // The cast matters because the IPoke part of a Recorder need not share the address of the
  // Recorder itself. Both sides must be IPoke pointers to compare.
  EXPECT_EQ(e->poker.get(), static_cast<IPoke*>(kid->GetComponent<Recorder>()));
  ASSERT_TRUE(e->text_asset);
  EXPECT_EQ(e->text_asset->text(), "{\"hello\": \"world\"}\n");
  ASSERT_EQ(e->onDone.calls().size(), 2u);
  // A slash in a map key is plain text here, not a step in a path.
  EXPECT_EQ(e->weights.at("b/c"), 1.f);
  EXPECT_EQ(e->maybe, glm::vec2(3, 4));
  // The source gives just "low", so "high" keeps its default of 10. In ranges[0] it is the other
  // way round, and low stays 0.
  EXPECT_EQ(e->limits, (Limits{2, 10}));
  EXPECT_EQ(e->ranges[0], (Limits{0, 5}));
  EXPECT_FALSE(e->enabled());

  // The validator's view: every resource path with its field.
  const std::vector<ResourceUse> uses = CollectResourcePaths(*e);
  ASSERT_EQ(uses.size(), 1u);
  EXPECT_EQ(uses[0].path, "Configs/Greeting");
  EXPECT_EQ(uses[0].field, "textAsset");
  // The type recorded is the asset type the field asks for, so a checker can tell what the path
  // should load as.
  EXPECT_EQ(uses[0].type, std::type_index(typeid(TextAsset)));

  // Written out and read again, every value comes back.
  const json written = WriteObject(*root);
  std::unique_ptr<GameObject> again = Build(written);
  // Compares one written form with the next rather than with the source, so the writer is free to
  // spell values differently from the hand-written text.
  EXPECT_EQ(WriteObject(*again), written);
  EXPECT_EQ(written["components"][0]["mood"], "Angry");
  // Live pointers turn back into file ids on writing, here the id 2 of Kid.
  EXPECT_EQ(written["components"][0]["sibling"], json({{"ref", 2}}));
}

TEST_F(SerializationTest, PersistentCallsInvokeBoundMethodsWithTheirArgument) {
  // The five calls cover a fixed argument, no argument given for a method that takes one, a method
  // without parameters, an unknown method and a target that is a GameObject instead of a
  // component.
  std::unique_ptr<GameObject> root = Build(R"({"id": 1, "components": [{"type": "Everything", "onDone": [
      {"target": {"ref": 1, "component": "Recorder"}, "method": "Count", "arg": 7},
      {"target": {"ref": 1, "component": "Recorder"}, "method": "Say"},
      {"target": {"ref": 1, "component": "Recorder"}, "method": "Ping"},
      {"target": {"ref": 1, "component": "Recorder"}, "method": "Nope"},
      {"target": {"ref": 2}, "method": "SetActive", "arg": false}]},
      {"type": "Recorder", "label": "r"}],
      "children": [{"id": 2, "name": "Kid"}]})"_json);
  auto* e = root->GetComponent<Everything>();
  int listened = 0;
  // A listener added in code shares the event with the calls from JSON, and must still be reached
  // after one of them fails.
  e->onDone.AddListener([&] { ++listened; });
  LogCapture log;
  e->onDone.Invoke(std::string("dynamic"));
  // Count uses its stored 7, while Say has no "arg" and so receives the value passed to Invoke.
  // The journal was not cleared after Build, so the exact match also shows that building ran none
  // of the Recorder's lifecycle hooks.
  EXPECT_THAT(Journal(), ::testing::ElementsAre("r:Count 7", "r:Say dynamic", "r:Ping"));
  EXPECT_TRUE(log.Contains("has no method 'Nope'"));
  // The SetActive call stands after the unknown method in the list, so this shows that a bad call
  // doesn't stop those behind it.
  EXPECT_FALSE(root->transform()->GetChild(0)->gameObject()->activeSelf());
  EXPECT_EQ(listened, 1);
}

TEST_F(SerializationTest, WrongValuesNameTheirPath) {
  // Paths follow JSON Pointer: array positions are numbers, and a tilde in a key is escaped, so
  // the key "a~b" appears as "a~0b".
  const std::pair<const char*, const char*> cases[] = {
      {R"({"components": [{"type": "Everything", "count": 1.5}]})", "/components/0/count: expected integer"},
      {R"({"components": [{"type": "Everything", "flag": 1}]})", "/components/0/flag: expected bool"},
      {R"({"components": [{"type": "Everything", "v2": [1]}]})", "/components/0/v2: expected [x, y]"},
      {R"({"components": [{"type": "Everything", "v3": [1, "2"]}]})", "/components/0/v3/1: expected number"},
      {R"({"components": [{"type": "Everything", "colour": "#12"}]})", "/components/0/colour: expected \"#RRGGBB\" or \"#RRGGBBAA\""},
      {R"({"components": [{"type": "Everything", "mood": "Sad"}]})", "/components/0/mood: unknown value 'Sad' (expected one of Calm, Angry)"},
      {R"({"components": [{"type": "Everything", "numbers": [1, true]}]})", "/components/0/numbers/1: expected integer"},
      {R"({"components": [{"type": "Everything", "weights": {"a~b": "x"}}]})", "/components/0/weights/a~0b: expected number"},
      {R"({"components": [{"type": "Everything", "limits": {"lo": 1}}]})", "/components/0/limits/lo: unknown field"},
      {R"({"components": [{"type": "Everything", "textAsset": "../secret"}]})", "/components/0/textAsset: unsafe resource path '../secret'"},
      {R"({"components": [{"type": "Everything", "sibling": 3}]})", "/components/0/sibling: expected {\"ref\": id}"},
      {R"({"components": [{"type": "Everything", "onDone": [{"target": {"ref": 1}}]}]})", "/components/0/onDone/0/method: expected string"},
      {R"({"id": 1, "components": [{"type": "Everything", "sibling": {"ref": 1, "component": "Ghost"}}]})", "/components/0/sibling/component: unknown component type 'Ghost'"},
      {R"({"transform": {"position": "up"}})", "/transform/position: expected [x, y, z]"},
      {R"({"components": [{"type": "Transform"}]})", "/components/0/type: 'Transform' goes in \"transform\" or \"rect\""},
      {R"({"rect": {}})", "/rect: RectTransform is not registered"},
      {R"({"layer": "Nowhere"})", "/layer: unknown layer"},
      {R"({"colour": 1})", "/colour: unknown key"},
  };
  for (const auto& [text, error] : cases) {
    SCOPED_TRACE(text);
    // The texts are valid JSON and are parsed before ErrorOf is entered, so the errors come from
    // checking values, not from syntax. The match is exact.
    EXPECT_EQ(ErrorOf(json::parse(text)), std::string("test.json: ") + error);
  }
}

TEST_F(SerializationTest, ClonesRemapReferencesToTheirOwnSiblings) {
  auto tmpl = Resources::Load<Template>("Pair");
  ASSERT_TRUE(tmpl);
  // Stands outside both trees: first as the parent of the second clone, later as the target of a
  // reference that must not be remapped.
  GameObject* outside = GameObject::Create("Outside");
  GameObject* first = Instantiate(*tmpl);
  GameObject* second = Instantiate(*tmpl, outside->transform());
  ASSERT_TRUE(first && second);
  // Both clones come from one template, so a reference resolved to the template or to the other
  // clone would fail here.
  for (GameObject* pair : {first, second}) {
    auto* left = pair->transform()->Find("Left")->gameObject()->GetComponent<Everything>();
    GameObject* right = pair->transform()->Find("Right")->gameObject();
    EXPECT_EQ(left->sibling.get(), right);
    EXPECT_EQ(left->recorder.get(), right->GetComponent<Recorder>());
    // Targets of persistent calls are remapped just like plain reference fields.
    EXPECT_EQ(left->onDone.calls()[0].target.get(), right->GetComponent<Recorder>());
  }

  // A live clone: references inside the tree follow the clone, references out stay.
  auto* left = first->transform()->Find("Left")->gameObject()->GetComponent<Everything>();
  // Points out of the tree, so the copy made below must keep this same target instead of looking
  // for a counterpart.
  left->poker = Ref<IPoke>(static_cast<IPoke*>(outside->AddComponent<Recorder>()));
  first->transform()->setLocalPosition({3, 4, 0});
  GameObject* copy = Instantiate(*first);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "Pair(Clone)");
  EXPECT_EQ(copy->transform()->position(), glm::vec3(3, 4, 0));
  auto* copiedLeft = copy->transform()->Find("Left")->gameObject()->GetComponent<Everything>();
  EXPECT_EQ(copiedLeft->sibling.get(), copy->transform()->Find("Right")->gameObject());
  // GetComponent with an interface type finds the Recorder that implements it.
  EXPECT_EQ(copiedLeft->poker.get(), outside->GetComponent<IPoke>());

  // Instantiating a component answers the clone's matching component.
  Everything* leftClone = Instantiate(*copiedLeft);
  ASSERT_NE(leftClone, nullptr);
  EXPECT_NE(leftClone, copiedLeft);
  EXPECT_EQ(leftClone->gameObject()->name(), "Left(Clone)");
}

TEST_F(SerializationTest, InstantiateUnderAParentKeepsLocalOrWorldPlacement) {
  GameObject* original = GameObject::Create("Original");
  original->transform()->setLocalPosition({1, 1, 0});
  GameObject* parent = GameObject::Create("Parent");
  parent->transform()->setLocalPosition({10, 0, 0});
  parent->SetActive(false);
  // With false the local (1, 1, 0) is kept, so the parent at (10, 0, 0) moves the clone to (11, 1,
  // 0) in the world. With true the world position stays (1, 1, 0), and the local one becomes (-9,
  // 1, 0).
  GameObject* local = Instantiate(*original, parent->transform(), false);
  GameObject* world = Instantiate(*original, parent->transform(), true);
  EXPECT_EQ(local->transform()->position(), glm::vec3(11, 1, 0));
  EXPECT_EQ(world->transform()->position(), glm::vec3(1, 1, 0));
  EXPECT_EQ(local->transform()->parent(), parent->transform());
  EXPECT_FALSE(local->activeInHierarchy());  // under an inactive parent
  EXPECT_TRUE(local->activeSelf());
}

TEST_F(SerializationTest, BadTemplateFailsAtLoad) {
  try {
    // The bad value is found when the template is loaded, before anyone calls Instantiate, and is
    // thrown rather than answered as an empty result.
    Resources::Load<Template>("BadPair");
    ADD_FAILURE() << "no error";
  } catch (const ContentError& e) {
    EXPECT_STREQ(e.what(), "Resources/BadPair.prefab.json: /children/0/components/0/count: expected integer");
  }
}
