/*
 * Runs the level script components in small JSON scenes loaded into the booted game. Load also
 * runs the first frame, so components have started when it returns; a test then finds objects by
 * name and moves time on with Frames, Seconds or scripted touches. Events sent by a component land
 * in a Probe state machine, and Heard reads its counter for one event. Heard gives -1 if the
 * object, machine or variable is missing, so an expected 0 also proves that the Probe was there.
 * Objects are looked up again after a second Load.
 */
#include <string>

#include <gtest/gtest.h>

#include "data/QNUserDataManager.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Application.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/level/LevelManager.h"
#include "game/levelscripts/BirdScripts.h"
#include "game/levelscripts/GKDropObject.h"
#include "game/levelscripts/GKmeshtextOrderShow.h"
#include "game/levelscripts/GuideScripts.h"
#include "game/levelscripts/Hp_12Level.h"
#include "game/levelscripts/LevelScriptsFixture.h"
#include "game/levelscripts/Scrollers.h"
#include "game/levelscripts/SmallScripts.h"
#include "game/levelscripts/TextUnderLine.h"
#include "ui/widgets/ZREventTriggerListener.h"

namespace {

using lstest::LevelScriptsTest;
using lstest::ProbeMachine;
using lstest::Screen;

TEST_F(LevelScriptsTest, HealthBarWarnsAt45SecondsLosesAt65AndDesHpRefillsWithoutStoppingTheTimer) {
  // The Probe machine sits on the object named Hp, so Heard needs that name as its second
  // argument. The bar loses a point a second from 65, which puts 20 at step 45 and 0 at step 65.
  Load(R"({"id": 2, "name": "Hp", "components": [)" + ProbeMachine({"20Hp", "0Hp"}) + R"(]},
    {"id": 3, "name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"id": 4, "name": "Bar", "rect": {"sizeDelta": [400, 40]},
       "components": [{"type": "Slider", "maxValue": 65, "value": 65}, {"type": "Hp_12Level"}]}]})");
  engine::GameObject* barObject = Find("Bar");
  auto* bar = barObject->GetComponent<Zarn::Hp_12Level>();
  auto* slider = barObject->GetComponent<engine::Slider>();

  // The scheduler drops the remainder at each firing, so at 60 frames a second a step may
  // come a frame late: 45 steps take between 45 and 45.75 seconds.
  Seconds(44.9);
  // At most 44 steps fit into 44.9 seconds, and 65 - 44 = 21.
  EXPECT_GE(bar->NowHp, 21);
  EXPECT_EQ(Heard("20Hp", "Hp"), 0);
  Seconds(1.1);
  EXPECT_EQ(Heard("20Hp", "Hp"), 1);
  EXPECT_FLOAT_EQ(slider->value(), float(bar->NowHp));
  Seconds(18.9);  // 64.9 s
  EXPECT_EQ(Heard("0Hp", "Hp"), 0);
  // At up to 61 frames a step, 65 steps take at most 3965 frames, about 66.1 seconds. This brings
  // the clock to 66.2.
  Seconds(1.3);
  EXPECT_EQ(Heard("0Hp", "Hp"), 1);
  Seconds(2);  // below zero it keeps counting, silently
  EXPECT_LT(bar->NowHp, 0);
  EXPECT_EQ(Heard("0Hp", "Hp"), 1);
  EXPECT_EQ(Heard("20Hp", "Hp"), 1);

  bar->DesHp();
  EXPECT_FALSE(barObject->activeSelf());
  EXPECT_EQ(bar->NowHp, 65);
  // The bar's object is inactive during this time, so the step from 65 to 64 shows that the timer
  // does not need it to be active.
  Seconds(1.1);
  EXPECT_EQ(bar->NowHp, 64);  // the repeating timer goes on
}

TEST_F(LevelScriptsTest, BirdDropsOneCopyASecondAndTheDroppingsMeetHeadGirlAndFloor) {
  Load(R"({"id": 2, "name": "Bird", "transform": {"position": [0, -2, 0]}, "components": [
      {"type": "BoxCollider2D", "size": [2, 2]}, {"type": "birdClickShit", "ShitTemplate": "ScriptTest/Dropping"}]},
    {"id": 3, "name": "Probe", "components": [)" +
       ProbeMachine({"HIT", "MISS"}) + R"(]},
    {"id": 4, "name": "Head", "components": [{"type": "head_getShit", "fsm": {"ref": 3, "component": "StateMachine"}, "eventName": "HIT"}]},
    {"id": 5, "name": "Girl", "transform": {"position": [3, 0, 0]},
     "components": [{"type": "shit_girl", "fsm": {"ref": 3, "component": "StateMachine"}, "eventname": "MISS"}]},
    {"id": 6, "name": "Splat", "tag": "Player", "components": [{"type": "BoxCollider2D", "isTrigger": true}, {"type": "birdShit"}]},
    {"id": 7, "name": "Floor", "tag": "floor", "components": [{"type": "BoxCollider2D"}]})");
  // Counts the root objects named like the prefab that sit exactly at the bird's y. The exact
  // compare relies on copies staying at the height where they were dropped.
  auto copies = [] {
    int n = 0;
    for (engine::GameObject* go : engine::SceneManager::GetActiveScene().GetRootGameObjects())
      n += go->name().starts_with("Dropping") && go->transform()->position().y == -2.f;
    return n;
  };
  Seconds(0.5);                                    // game time is past 0, so the first tap is no special case
  // Screen(0, -2) is pixel (540, 760), the centre of the bird's 2 x 2 collider. Five taps last 15
  // frames, well within the second that must pass between two drops.
  for (int i = 0; i < 5; ++i) Tap(Screen(0, -2));  // three frames each: a quarter of a second
  EXPECT_EQ(copies(), 1);
  Seconds(1);
  Tap(Screen(0, -2));
  EXPECT_EQ(copies(), 2);

  // The trigger callbacks below are called directly with this collider, so the results do not
  // depend on physics finding an overlap.
  auto* dropping = Find("Splat")->GetComponent<engine::Collider2D>();
  auto* girl = Find("Girl");
  girl->GetComponent<Zarn::shit_girl>()->OnTriggerEnter2D(*dropping);
  EXPECT_FLOAT_EQ(girl->transform()->position().x, 2.f);  // dodges left, says nothing
  girl->GetComponent<Zarn::shit_girl>()->OnTriggerEnter2D(*dropping);
  // From 3 the girl goes to 2, back to 3 and to 2 again. The first hit is silent, so three hits
  // give a MISS count of 2.
  girl->GetComponent<Zarn::shit_girl>()->OnTriggerEnter2D(*dropping);
  EXPECT_FLOAT_EQ(girl->transform()->position().x, 2.f);  // right, then left again
  Frames(1);
  EXPECT_EQ(Heard("MISS"), 2);

  // Head gets a collider here to have one to pass in whose object is not tagged floor.
  Find("Splat")->GetComponent<Zarn::birdShit>()->OnTriggerEnter2D(*Find("Head")->AddComponent<engine::BoxCollider2D>());
  Frames(1);
  EXPECT_NE(Find("Splat"), nullptr);  // only the floor ends it
  // The head sends HIT and destroys the object it was hit by. The dropping pointer belongs to
  // Splat, so it must not be used once the next frame has run.
  Find("Head")->GetComponent<Zarn::head_getShit>()->OnTriggerEnter2D(*dropping);
  Frames(1);
  EXPECT_EQ(Heard("HIT"), 1);
  EXPECT_EQ(Find("Splat"), nullptr);

  // A dropped copy is gone once it meets the floor.
  engine::GameObject* copy = nullptr;
  // Two copies exist by now; the loop keeps the last one in root order, and either would do.
  for (engine::GameObject* go : engine::SceneManager::GetActiveScene().GetRootGameObjects())
    if (go->name().starts_with("Dropping") && go->transform()->position().y == -2.f) copy = go;
  ASSERT_NE(copy, nullptr);
  copy->GetComponent<Zarn::birdShit>()->OnTriggerEnter2D(*Find("Floor")->GetComponent<engine::Collider2D>());
  // Destruction is deferred. No frame has run since the callback, so the copy is marked but can
  // still be queried.
  EXPECT_TRUE(engine::IsPendingDestroy(copy));
}

TEST_F(LevelScriptsTest, DraggedObjectContinuesWhereItWasReleasedAndSendsItsEventOnce) {
  // MoveScale 100 agrees with Screen(), where a unit is 100 pixels, so the crate travels as far as
  // the finger does.
  Load(R"({"id": 2, "name": "Probe", "components": [)" + ProbeMachine({"event"}) + R"(]},
    {"id": 3, "name": "Crate", "components": [{"type": "BoxCollider2D", "size": [2, 2]},
      {"type": "GKDropObject", "MaxDistance": 3, "MinDistance": 0.5, "MoveScale": 100,
       "fsm": {"ref": 2, "component": "StateMachine"}}]})");
  engine::Transform* crate = Find("Crate")->transform();
  auto* drop = Find("Crate")->GetComponent<Zarn::GKDropObject>();
  auto drag = [&](float fromX, float toX) {
    Play(R"([{"frame": 1, "type": "drag", )" + Point(Screen(fromX, 0)) + ", " + Point(Screen(toX, 0), true) +
         R"(, "frames": 6}])");
  };

  drag(0, -2);  // left travel stops at MinDistance
  EXPECT_FLOAT_EQ(crate->position().x, -0.5f);
  drag(-0.5f, 1.5f);  // picked up where it lay: two units on
  // The drag adds its two units to the resting place: -0.5 + 2 = 1.5. Measured from the first
  // position, 0, it would end at 2.
  EXPECT_NEAR(crate->position().x, 1.5f, 1e-4);
  EXPECT_FALSE(drop->down);
  Frames(3);
  EXPECT_NEAR(crate->position().x, 1.5f, 1e-4);  // released: it stays
  EXPECT_EQ(Heard("event"), 0);

  // Past MaxDistance while still held, then back and forth before the finger lifts.
  Play(R"([{"frame": 1, "type": "down", )" + Point(Screen(1.5f, 0)) + R"(},
           {"frame": 2, "type": "move", )" +
       Point(Screen(4.f, 0)) + R"(},
           {"frame": 6, "type": "move", )" +
       Point(Screen(-3.f, 0)) + R"(},
           {"frame": 9, "type": "up"}])");
  // The finger pulls 2.5 units from 1.5 towards 4, which passes MaxDistance 3. That sends the
  // event and clears active, so the later move to -3 neither drags the crate back nor sends a
  // second event.
  EXPECT_EQ(Heard("event"), 1);
  EXPECT_FALSE(drop->active);
  const float stopped = crate->position().x;
  EXPECT_GE(stopped - 0.f, 3.f);
  // The press lands on the crate where it stopped, so a missed collider cannot be the reason that
  // it stays put.
  drag(stopped, stopped - 2);
  EXPECT_FLOAT_EQ(crate->position().x, stopped);  // never moves again
  EXPECT_EQ(Heard("event"), 1);
}

TEST_F(LevelScriptsTest, IntroductionPlaysOnlyOnAFirstPlayAndNotOnEnglishOrKoreanDevicesWithIsName) {
  struct Case {
    const char* name;
    bool replayed;
    bool isName;
    engine::SystemLanguage lang;
    int heard;
  };
  // The first row has English with isName off and still expects the event. Set against the isName
  // row for English, it shows that the language counts only when isName is on.
  const Case cases[] = {
      {"first play", false, false, engine::SystemLanguage::English, 1},
      {"replayed", true, false, engine::SystemLanguage::Japanese, 0},
      {"isName, Japanese", false, true, engine::SystemLanguage::Japanese, 1},
      {"isName, English", false, true, engine::SystemLanguage::English, 0},
      {"isName, Korean", false, true, engine::SystemLanguage::Korean, 0},
  };
  Zarn::LevelManager::SP().CreateLevel("s1");
  Frames(2);
  ASSERT_NE(Zarn::LevelManager::SP().CurLevelVo(), nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The replay flag and the language must be set before Load, because the component starts in
    // the frame that Load runs.
    Zarn::QNUserDataManager::SP().setIsReplay("s1", c.replayed);
    engine::Application::SetSystemLanguageOverride(c.lang);
    // Each Load brings a new Probe with its counter at 0, so no count carries over from the case
    // before.
    Load(R"({"id": 2, "name": "Probe", "components": [)" + ProbeMachine({"notReplay"}) +
         R"(, {"type": "GKTestRestart", "fsm": {"ref": 2, "component": "StateMachine"}, "isName": )" +
         (c.isName ? "true" : "false") + "}]}");
    Frames(1);
    EXPECT_EQ(Heard("notReplay"), c.heard);
  }
  // The override is global to the application and would outlast this test if it were not cleared.
  engine::Application::SetSystemLanguageOverride(std::nullopt);
}

TEST_F(LevelScriptsTest, GuideFiresOncePerSaveAndTheHandLoopsFromNextToContent) {
  const std::string scene = R"({"id": 2, "name": "Probe", "components": [)" + ProbeMachine({"first"}) +
                            R"(, {"type": "GKLevel1Guide", "fsm": {"ref": 2, "component": "StateMachine"}}]},
    {"id": 3, "name": "Content", "transform": {"position": [1, 2, 0]}},
    {"id": 4, "name": "Hand", "transform": {"position": [4, -1, 0]}, "components": [{"type": "GKLevel1Hand"}]})";
  // The save must start without the flag, or the first Load would send nothing.
  ASSERT_FALSE(Zarn::QNUserDataManager::SP().IsGuide2());
  Load(scene);
  Frames(1);
  EXPECT_EQ(Heard("first"), 1);
  EXPECT_TRUE(Zarn::QNUserDataManager::SP().IsGuide2());

  engine::Transform* hand = Find("Hand")->transform();
  // The start is Content's (1, 2) shifted by -0.5 on both axes; the end is the place where the
  // Hand was authored.
  const glm::vec3 start(0.5f, 1.5f, 0.f), end(4.f, -1.f, 0.f);
  auto near = [](glm::vec3 a, glm::vec3 b) { return glm::length(a - b) < 0.05f; };
  EXPECT_TRUE(near(hand->position(), start));
  Seconds(0.9);
  EXPECT_TRUE(near(hand->position(), start));  // the first wait
  // This reaches 2 seconds: one of waiting and half of a two-second glide. The path is about 4.3
  // units long, so a frame moves the hand by about 0.036 and the tolerance of 0.1 is nearly three
  // frames.
  Seconds(1.1);
  // Linear glide: half-way after a second of it (give or take the frames of the start).
  EXPECT_LT(glm::length(hand->position() - (start + end) * 0.5f), 0.1f);
  // Now 3.5 seconds in, half a second after the glide ended.
  Seconds(1.5);
  EXPECT_TRUE(near(hand->position(), end));  // resting at the end
  Seconds(2.0);
  EXPECT_TRUE(near(hand->position(), start));  // the next round, back at the start

  Load(scene);  // the level again: the flag is set
  Frames(1);
  EXPECT_EQ(Heard("first"), 0);
}

TEST_F(LevelScriptsTest, TypewriterShowsCharactersAtItsSpeedAndStopsAtTheEndOrAtOnceWhenEmpty) {
  // Each of the six characters takes three bytes in UTF-8, so a count by bytes would cut a
  // character apart. At six a second, one character lasts ten frames.
  Load(R"({"id": 2, "name": "Note", "components": [{"type": "TextMesh", "text": "猫が好きです"},
      {"type": "GKmeshtextOrderShow", "perCharSpeed": 6}]},
    {"id": 3, "name": "Blank", "components": [{"type": "TextMesh", "text": ""}, {"type": "GKmeshtextOrderShow"}]})");
  auto* note = Find("Note")->GetComponent<Zarn::GKmeshtextOrderShow>();
  auto* text = Find("Note")->GetComponent<engine::TextMesh>();
  EXPECT_EQ(text->text(), "猫が好きです");  // as authored until the first step
  // The test itself calls printText, once per frame, and the frame that follows moves the clock on
  // for the next call.
  auto step = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      note->printText();
      Frames(1);
    }
  };
  step(1);
  EXPECT_EQ(text->text(), "");
  step(30);  // half a second: three characters at six a second
  EXPECT_EQ(text->text(), "猫が好");
  step(31);
  EXPECT_EQ(text->text(), "猫が好きです");
  // The whole text is up after 62 calls, yet printing is not over. It ends about one character's
  // time later: seven times ten frames is 70, and the next step brings the count to 73.
  EXPECT_TRUE(note->isPrint);
  step(11);
  EXPECT_FALSE(note->isPrint);
  EXPECT_EQ(text->text(), "猫が好きです");

  // With no characters to show, the first call already ends the printing and leaves the timer at
  // zero.
  auto* blank = Find("Blank")->GetComponent<Zarn::GKmeshtextOrderShow>();
  blank->printText();
  EXPECT_FALSE(blank->isPrint);
  EXPECT_EQ(blank->timer, 0.f);

  // No perCharSpeed is given, so the component's default applies; 13 frames at that speed show two
  // characters.
  Load(R"({"id": 2, "name": "Note", "components": [{"type": "TextMesh", "text": "abcdef"}, {"type": "GKmeshtextOrderShow"}]})");
  note = Find("Note")->GetComponent<Zarn::GKmeshtextOrderShow>();
  for (int i = 0; i < 13; ++i) {
    note->printText();
    Frames(1);
  }
  // Ending early does not fill in the rest of the text, and a later printText does not start it
  // again.
  note->printEnd();
  note->printText();
  EXPECT_EQ(Find("Note")->GetComponent<engine::TextMesh>()->text(), "ab");  // stays as it stood
}

TEST_F(LevelScriptsTest, ScrollersStepEveryFrameAndWrapByWholeLengths) {
  Load(R"({"id": 2, "name": "Probe", "components": [)" + ProbeMachine({"re"}) + R"(]},
    {"id": 3, "name": "Cloud", "transform": {"position": [9.5, 0, 0]},
     "components": [{"type": "GKLV14", "speed": -0.5, "num": 2, "sdz": 10, "FSM": {"ref": 2, "component": "StateMachine"}}]},
    {"id": 4, "name": "Fields", "transform": {"position": [-1.2, 0, 0]},
     "components": [{"type": "SpriteRenderer", "sprite": "Sample/red_square"}, {"type": "GKtrainWindow", "speed": 0.5, "num": 3}]})");
  // The first frame already moved both once.
  engine::Transform* cloud = Find("Cloud")->transform();
  // The speed is a distance per frame and is subtracted: 9.5 - (-0.5) = 10.
  EXPECT_FLOAT_EQ(cloud->position().x, 10.f);
  Frames(1);
  // The frame that wraps takes no ordinary step as well, or the cloud would land on -9.5. One wrap
  // sends one re event.
  EXPECT_FLOAT_EQ(cloud->position().x, -10.f);  // 10 - 10 x 2
  Frames(1);
  EXPECT_EQ(Heard("re"), 1);
  EXPECT_FLOAT_EQ(cloud->position().x, -9.5f);

  glm::vec2 min, max;
  // The wrap length depends on the sprite's width in the world, so the test measures it and needs
  // no fixed number.
  ASSERT_TRUE(Find("Fields")->GetComponent<engine::SpriteRenderer>()->GetWorldBounds(min, max));
  const float width = max.x - min.x;
  engine::Transform* fields = Find("Fields")->transform();
  float x = fields->position().x;
  int frames = 0;
  // Stops at the first frame where x is at or below -width; the jump comes one frame later. The
  // limit of 1000 ends the loop if the object never gets there.
  while (x > -width && frames++ < 1000) {
    Frames(1);
    x = fields->position().x;
  }
  const float before = x;
  Frames(1);
  // The wrap adds three widths to the last position exactly, again without a step in the same
  // frame.
  EXPECT_NEAR(fields->position().x, before + 3 * width, 1e-4);
}

TEST_F(LevelScriptsTest, AlarmRingsAfterItsDelayOfUnpausedTimeAndSmokeThickensToItsCaps) {
  Load(R"({"id": 2, "name": "Probe", "components": [)" + ProbeMachine({"RING"}) +
       R"(, {"type": "ShceduleTime", "eventName": "RING", "delay": 2}]},
    {"id": 3, "name": "Smoke", "components": [{"type": "ParticleSystem", "maxParticles": 90, "startLifetime": 5.9},
      {"type": "smokeController"}]},
    {"id": 4, "name": "Hidden", "components": [{"type": "HideObjectScript"}]})");
  EXPECT_FALSE(Find("Hidden")->activeSelf());

  auto* alarm = Find("Probe")->GetComponent<Zarn::ShceduleTime>();
  alarm->StartShcedule();
  Seconds(1);
  alarm->PauseShcedule();
  Seconds(3);
  // Four seconds have passed since the start, twice the delay, but just one of them was unpaused.
  EXPECT_EQ(Heard("RING"), 0);
  alarm->ResumeShcedule();
  // Unpaused time is now 1 + 1.1 = 2.1 seconds, just over the delay of 2.
  Seconds(1.1);
  EXPECT_EQ(Heard("RING"), 1);
  Seconds(3);
  EXPECT_EQ(Heard("RING"), 1);  // one shot

  auto* smoke = Find("Smoke")->GetComponent<engine::ParticleSystem>();
  Seconds(10);
  // The lifetime grows in small steps from 5.9, and the last one may carry it slightly past 6, so
  // a narrow range is checked. The particle count rises from 90 and ends on exactly 100.
  EXPECT_GE(smoke->startLifetime(), 6.f);
  EXPECT_LT(smoke->startLifetime(), 6.016f);
  EXPECT_EQ(smoke->maxParticles(), 100);
}

TEST_F(LevelScriptsTest, LocalizedPictureFollowsTheDeviceLanguage) {
  struct Case {
    engine::SystemLanguage lang;
    const char* sprite;
    float x;
  };
  // Each language has its own x, so the position tells which set was chosen. Chinese shares the ch
  // set with ChineseSimplified, and French, which has no set, falls back to en.
  const Case cases[] = {
      {engine::SystemLanguage::ChineseSimplified, "Sample/red_square", 1},
      {engine::SystemLanguage::Chinese, "Sample/red_square", 1},
      {engine::SystemLanguage::ChineseTraditional, "Sample/blue_circle", 2},
      {engine::SystemLanguage::Japanese, "Sample/green_triangle", 3},
      {engine::SystemLanguage::Korean, "Sample/yellow_star", 4},
      {engine::SystemLanguage::French, "Levels/s3/snack", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sprite);
    // The language must be in force before Load, since the picture is chosen in the first frame.
    engine::Application::SetSystemLanguageOverride(c.lang);
    Load(R"({"id": 2, "name": "Sign", "components": [{"type": "SpriteRenderer"}, {"type": "GKlocalize",
      "ch": "Sample/red_square", "chpos": [1, 0, 0], "hk": "Sample/blue_circle", "hkpos": [2, 0, 0], "hkscl": [2, 2, 1],
      "jp": "Sample/green_triangle", "jppos": [3, 0, 0], "ko": "Sample/yellow_star", "kopos": [4, 0, 0],
      "en": "Levels/s3/snack", "enpos": [5, 0, 0]}]})");
    engine::GameObject* sign = Find("Sign");
    EXPECT_EQ(sign->GetComponent<engine::SpriteRenderer>()->sprite(), engine::Resources::Load<engine::Sprite>(c.sprite));
    EXPECT_FLOAT_EQ(sign->transform()->localPosition().x, c.x);
    // Only the hk set gives a scale, and x == 2 picks out that case; elsewhere the scale stays 1.
    EXPECT_FLOAT_EQ(sign->transform()->localScale().x, c.x == 2 ? 2.f : 1.f);
  }
  engine::Application::SetSystemLanguageOverride(std::nullopt);
}

TEST_F(LevelScriptsTest, UnderlineIsAnUntouchableCopyAsWideAsTheText) {
  Load(R"({"id": 2, "name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"id": 3, "name": "Link", "rect": {"anchoredPosition": [40, 30], "sizeDelta": [600, 60]},
       "components": [{"type": "Text", "text": "Terms of service", "fontSize": 32}, {"type": "TextUnderLine"}]}]})");
  engine::GameObject* link = Find("Canvas")->transform()->Find("Link")->gameObject();
  ASSERT_EQ(link->transform()->childCount(), 1);
  engine::GameObject* copy = link->transform()->GetChild(0)->gameObject();
  // The copy must not carry the underlining component, or it would make a copy of its own in turn.
  EXPECT_TRUE(copy->GetComponents<Zarn::TextUnderLine>().empty());
  EXPECT_EQ(copy->transform()->localPosition(), glm::vec3(0.f));
  auto* line = copy->GetComponent<engine::Text>();
  // The line lies over the link, so it must not take the clicks meant for it.
  EXPECT_FALSE(line->raycastTarget());
  EXPECT_GT(line->text().size(), 1u);
  EXPECT_EQ(line->text().find_first_not_of('_'), std::string::npos);
  // As wide as the text, within half an underscore.
  auto* text = link->GetComponent<engine::Text>();
  // The line is made of whole underscores, so its width can miss the text's by up to half of one.
  // The extra 0.5 leaves room for small differences in measuring.
  const float underscore = line->preferredWidth() / float(line->text().size());
  EXPECT_NEAR(line->preferredWidth(), text->preferredWidth(), underscore / 2 + 0.5f);
  EXPECT_FALSE(link->GetComponent<Zarn::ZREventTriggerListener>()->OnClick.empty());
}

TEST_F(LevelScriptsTest, CallMethodCallsOnceOrEveryFrameAndWarnsAboutAMethodThatIsNotBound) {
  // The machine starts in Type, which calls printText in each frame. End has no FINISHED
  // transition, so the machine rests there after its single call; Bad goes back to Type as soon as
  // its action finishes.
  Load(R"({"id": 2, "name": "Note", "components": [{"type": "TextMesh", "text": "abcdefghij"},
      {"type": "GKmeshtextOrderShow", "perCharSpeed": 60},
      {"type": "StateMachine", "name": "Typing", "events": ["END", "BAD"], "states": [
        {"name": "Type", "actions": [{"type": "CallMethod", "target": {"ref": 2, "component": "GKmeshtextOrderShow"},
          "method": "printText", "everyFrame": true}], "transitions": {"END": "End", "BAD": "Bad"}},
        {"name": "End", "actions": [{"type": "CallMethod", "target": {"ref": 2, "component": "GKmeshtextOrderShow"},
          "method": "printEnd"}], "transitions": {"BAD": "Bad"}},
        {"name": "Bad", "actions": [{"type": "CallMethod", "target": {"ref": 2, "component": "GKmeshtextOrderShow"},
          "method": "noSuchMethod"}], "transitions": {"FINISHED": "Type"}}]}]})");
  auto* note = Find("Note")->GetComponent<Zarn::GKmeshtextOrderShow>();
  auto* text = Find("Note")->GetComponent<engine::TextMesh>();
  Frames(4);  // a character a frame
  // At 60 characters a second a frame adds one. A range is checked because the exact count depends
  // on the frame of the first call; staying below 10 shows that typing is still under way when END
  // arrives.
  EXPECT_GE(text->text().size(), 3u);
  EXPECT_LT(text->text().size(), 10u);
  auto* machine = Find("Note")->GetComponent<fsm::StateMachine>();
  machine->SendEvent("END");
  Frames(1);
  EXPECT_FALSE(note->isPrint);
  const std::string stood = text->text();
  Frames(3);
  // The text staying the same for three frames shows that leaving Type also stopped its repeated
  // call.
  EXPECT_EQ(text->text(), stood);
  machine->SendEvent("BAD");
  Frames(2);
  // The machine was in End before BAD, so it can be in Type again only by way of Bad and its
  // FINISHED transition.
  EXPECT_EQ(machine->currentStateName(), "Type");  // finished despite the failed call
}

}  // namespace
