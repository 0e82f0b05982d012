/*
 * Drives scene loading end to end: by name, from text, during Update, from inside Awake and
 * through Boot, with good and with broken content. LoadScene and Boot answer an empty string on
 * success and the error text otherwise, so tests compare against "" before they look at anything
 * else. Recorder components in the test scenes write their lifecycle hooks to the shared Journal,
 * whose exact order is what many checks rest on. Tests clear the Journal just before the step they
 * measure, so that entries from setup don't mix in.
 */
#include "engine/core/CoreFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

using namespace engine;
using namespace engine::test;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class SceneTest : public CoreTest {};

TEST_F(SceneTest, LoadBuildsTheTreeAndActivatesIt) {
  ASSERT_EQ(SceneManager::LoadScene("First"), "");
  Scene scene = SceneManager::GetActiveScene();
  EXPECT_EQ(scene.name(), "First");
  EXPECT_EQ(scene.buildIndex(), 0);
  ASSERT_EQ(scene.rootCount(), 2);
  GameObject* hero = GameObject::Find("Hero");
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->tag(), "Player");
  EXPECT_EQ(hero->layer(), 2);
  // The path form and the bare name must lead to the same child object.
  EXPECT_EQ(GameObject::Find("Hero/Hat"), GameObject::Find("Hat"));
  EXPECT_FLOAT_EQ(GameObject::Find("Hat")->transform()->position().y, 1.f);
  // Parents wake before children, and an object gets both Awake and OnEnable before the next
  // object's Awake runs.
  EXPECT_THAT(Journal(), ElementsAre("hero:Awake", "hero:OnEnable", "hat:Awake", "hat:OnEnable"));
  ASSERT_NE(Camera::main(), nullptr);
  EXPECT_EQ(Camera::main()->gameObject()->name(), "Main Camera");
}

TEST_F(SceneTest, SingleLoadKeepsPersistentObjectsAndNotifiesOncePerLoad) {
  std::vector<std::pair<std::string, std::string>> changes;
  // Subscribed before the first load, so changes[0] belongs to First and changes[1] to the switch
  // from First to Second.
  SceneManager::SubscribeActiveSceneChanged([&](Scene prev, Scene next) { changes.emplace_back(prev.name(), next.name()); });
  ASSERT_EQ(SceneManager::LoadScene("First"), "");
  GameObject* keeper = GameObject::Create("Keeper");
  keeper->AddComponent<Recorder>()->label = "keep";
  DontDestroyOnLoad(keeper);
  // Refs rather than raw pointers, because the next load destroys Hero: a Ref can still be tested
  // afterwards, while a raw pointer would dangle.
  Ref<GameObject> keep(keeper), hero(GameObject::Find("Hero"));

  Journal().clear();
  ASSERT_EQ(SceneManager::LoadScene("Second"), "");
  EXPECT_TRUE(keep);
  EXPECT_FALSE(hero);
  EXPECT_EQ(keep->scene(), SceneManager::persistentScene());
  EXPECT_NE(GameObject::Find("Door"), nullptr);
  // Teardown runs child first, with OnDisable then OnDestroy per object, and is over before the
  // new scene wakes. No "keep" entry appears, so moving across the load neither disables nor
  // re-enables the persistent object.
  EXPECT_THAT(Journal(), ElementsAre("hat:OnDisable", "hat:OnDestroy", "hero:OnDisable", "hero:OnDestroy",
                                     "door:Awake", "door:OnEnable"));
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[1], std::make_pair(std::string("First"), std::string("Second")));
  EXPECT_EQ(Camera::main()->gameObject()->scene().name(), "Second");
}

TEST_F(SceneTest, LoadRequestedDuringUpdateSwitchesAfterLateUpdate) {
  ASSERT_EQ(SceneManager::LoadScene("First"), "");
  // Uses up the frame in which Start runs. Without it "hero:Start" and "hat:Start" would turn up
  // in the journal checked below.
  Frames(1);
  Recorder* hero = GameObject::Find("Hero")->GetComponent<Recorder>();
  // Recorder logs "Update" before it runs this action, so the request comes after "hero:Update"
  // and before Hat's turn.
  hero->onUpdate = [](Recorder&) { SceneManager::LoadScene("Second"); };
  Journal().clear();
  Frames(1);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Second");
  // Hat still gets its Update and both objects their LateUpdate in the old scene. The switch
  // follows within the same frame, so Door already has Awake and OnEnable when Frames returns.
  EXPECT_THAT(Journal(), ElementsAre("hero:Update", "hat:Update", "hero:LateUpdate", "hat:LateUpdate", "hat:OnDisable",
                                     "hat:OnDestroy", "hero:OnDisable", "hero:OnDestroy", "door:Awake", "door:OnEnable"));
  Journal().clear();
  Frames(1);
  // Start waits for the first full frame after the load and comes right before that frame's
  // Update.
  EXPECT_THAT(Journal(), ElementsAre("door:Start", "door:Update", "door:LateUpdate"));
}

TEST_F(SceneTest, BadContentFailsWithOneErrorAndLeavesTheActiveSceneAlone) {
  struct Case {
    const char* scene;
    const char* error;
  };
  // An error reads as file, then the JSON path of the offending value, then the reason. For
  // instance /objects/1/components/0/speed is the field "speed" in the first component of the
  // second object. The last two cases fail before there is any content to point into, so they
  // carry no path.
  const Case cases[] = {
      {"Malformed", "Scenes/Malformed.scene.json: /objects/0/name: malformed JSON: "},
      {"WrongType", "Scenes/WrongType.scene.json: /objects/1/components/0/speed: expected number"},
      {"HugeNumber", "Scenes/HugeNumber.scene.json: /objects/0/transform/position/0: malformed JSON: number overflow"},
      {"UnknownType", "Scenes/UnknownType.scene.json: /objects/0/components/1/type: unknown component type 'NoSuchThing'"},
      {"Dangling", "Scenes/Dangling.scene.json: /objects/0/children/0/components/0/sibling/ref: dangling reference 9"},
      {"UnknownField", "Scenes/UnknownField.scene.json: /objects/0/components/0/lable: unknown field"},
      {"DuplicateId", "Scenes/DuplicateId.scene.json: /objects/1/id: duplicate id 1"},
      {"WrongComponent", "Scenes/WrongComponent.scene.json: /objects/1/components/0/recorder: object 1 has no component of the field's type"},
      {"UnknownTag", "Scenes/UnknownTag.scene.json: /objects/0/tag: unknown tag 'Enemy'"},
      {"Missing", "Scenes/Missing.scene.json: scene not found"},
      {"../First", "Scenes/../First.scene.json: invalid scene name"},
  };
  ASSERT_EQ(SceneManager::LoadScene("First"), "");
  // Taken after First is loaded, so any object a failed load leaves behind shows up as a higher
  // count.
  const std::uint32_t liveBefore = Object::LiveCount();
  int notified = 0;
  SceneManager::SubscribeActiveSceneChanged([&](Scene, Scene) { ++notified; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    Journal().clear();
    // Declared inside the loop so that each case counts its own log lines alone.
    LogCapture log;
    const std::string error = SceneManager::LoadScene(c.scene);
    EXPECT_THAT(error, HasSubstr(c.error));
    // rfind with position 0 can match at the very start or nowhere, which makes this a prefix
    // test. It leaves the tail open, as the "Malformed" text ends where the parser's own message
    // begins.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0], error);
    EXPECT_TRUE(Journal().empty());  // nothing of the bad scene woke up
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "First");
    EXPECT_EQ(Object::LiveCount(), liveBefore);  // and nothing of it stayed behind
  }
  EXPECT_EQ(notified, 0);
  // The validator's check gives the same answers without logging or loading anything.
  LogCapture log;
  EXPECT_EQ(SceneManager::CheckScene("Second"), "");
  // Compared in full, unlike the prefix test above: for this case the table holds the whole
  // message.
  EXPECT_EQ(SceneManager::CheckScene("WrongType"), cases[1].error);
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "First");
}

TEST_F(SceneTest, BootLoadsTheFirstSceneOfTheBuildAfterStartupHooks) {
  std::vector<std::string> order;
  Engine::AddStartupHook([&] { order.push_back("init:" + SceneManager::GetActiveScene().name()); });
  SceneManager::SubscribeActiveSceneChanged([&](Scene, Scene next) { order.push_back("scene:" + next.name()); });
  // The hook sees the placeholder scene "Untitled", which shows that hooks finish before the first
  // scene is loaded.
  ASSERT_EQ(Engine::Boot(BootOptions{TestContentRoot(), ""}), "");
  EXPECT_THAT(order, ElementsAre("init:Untitled", "scene:First"));
  EXPECT_EQ(Application::identifier(), "com.quillon.tests");
  // Start-up hooks run once per process, even if Boot runs again.
  order.clear();
  ASSERT_EQ(Engine::Boot(BootOptions{TestContentRoot(), "Second"}), "");
  // No "init:" entry this time, and the scene named in the options is loaded instead of First.
  EXPECT_THAT(order, ElementsAre("scene:Second"));
}

TEST_F(SceneTest, ProjectSettingsErrorsNameThePath) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"scenes": "Sample"})", "ProjectSettings.json: /scenes: expected array"},
      {R"({"tags": ["A", 3]})", "ProjectSettings.json: /tags/1: expected string"},
      {R"({"physics": {"fixedStep": 0}})", "ProjectSettings.json: /physics/fixedStep: expected a number above 0"},
      {R"({"packageIdentifier": ""})", "ProjectSettings.json: /packageIdentifier: expected a non-empty string"},
      {R"({"scenes": [)", "ProjectSettings.json: /scenes/0: malformed JSON"},
      {R"({"physics": {"fixedStep": -1e400}})", "ProjectSettings.json: /physics/fixedStep: malformed JSON: number overflow"},
      {R"({"inputAxes": {"Turn": {"positive": ["Q", "Banana"]}}})", "ProjectSettings.json: /inputAxes/Turn/positive/1: unknown key 'Banana'"},
  };
  for (const auto& [text, error] : cases) {
    SCOPED_TRACE(text);
    try {
      ProjectSettings::LoadFromText(text, "ProjectSettings.json");
      ADD_FAILURE() << "no error";
    } catch (const ContentError& e) {
      // A prefix test again, so the parser's wording after "malformed JSON" is not pinned down.
      EXPECT_EQ(std::string(e.what()).rfind(error, 0), 0u) << e.what();
    }
  }
  // A failed parse keeps the previous settings.
  EXPECT_TRUE(ProjectSettings::HasTag("Player"));

  // Q and E are the two ends of the axis. The axes are applied to Input before the key is fed, and
  // with E alone held the raw value is 1.
  ProjectSettings::LoadFromText(R"({"inputAxes": {"Turn": {"negative": ["Q"], "positive": ["E"]}}})", "ProjectSettings.json");
  ProjectSettings::ApplyInputAxes();
  Input::FeedKey(KeyCode::E, true);
  EXPECT_EQ(Input::GetAxisRaw("Turn"), 1.f);
}

TEST_F(SceneTest, ASceneThatSendsThePlayerOnIsFollowedInOrder) {
  // The first scene's Awake asks for the next one: listeners hear both, in order.
  struct Forwarder : Component {
    // Runs while the load of Launch is still in progress, so this request is nested inside another
    // LoadScene call.
    void Awake() override { SceneManager::LoadScene("Second"); }
  };
  // The type has to be registered before the scene text is read, or the load would fail with an
  // unknown component type.
  TypeRegistry::Instance().Register<Forwarder>("Forwarder").Base<Component>();
  std::vector<std::string> order;
  SceneManager::SubscribeActiveSceneChanged([&](Scene, Scene next) { order.push_back(next.name()); });
  const char* launch = R"({"objects": [{"name": "Launch", "components": [{"type": "Forwarder"}]}]})";
  // The outer call reports on Launch itself and succeeds, even though Second is the active scene
  // by the time it returns.
  ASSERT_EQ(SceneManager::LoadSceneFromText("Launch", launch, "Scenes/Launch.scene.json"), "");
  EXPECT_THAT(order, ElementsAre("Launch", "Second"));
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Second");
  EXPECT_EQ(GameObject::Find("Launch"), nullptr);
}

TEST_F(SceneTest, GameObjectsAndComponentsByTypeName) {
  GameObject* go = GameObject::Create("Named");
  Component* c = go->AddComponent("Recorder");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(go->GetComponent("Recorder"), c);
  // Recorder and Transform both count as Component, so a lookup by the base name answers the first
  // match: the Transform, not the Recorder added later.
  EXPECT_EQ(go->GetComponent("Component"), go->transform());
  LogCapture log;
  // An unknown type name gives null and a log line, not an exception.
  EXPECT_EQ(go->AddComponent("Nothing"), nullptr);
  EXPECT_TRUE(log.Contains("no component type 'Nothing'"));
}
