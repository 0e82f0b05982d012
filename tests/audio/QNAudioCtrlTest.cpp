// The level sound controller and the music switcher on the null device: loops remembered by
// clip name, delayed plays owned by the component, disable stopping only its own loops, and
// the three music cases of resetBGM.
#include "common/LevelSoundFixture.h"

namespace levelsound {
namespace {

using Zarn::GKchangeBGM;
using Zarn::QNAudioCtrl;

class AudioCtrlTest : public LevelSoundTest {
protected:
  void SetUp() override {
    LevelSoundTest::SetUp();
    level = engine::GameObject::Create("Level");
    ctrl = level->AddComponent<QNAudioCtrl>();
  }
  engine::GameObject* level = nullptr;
  QNAudioCtrl* ctrl = nullptr;
};

TEST_F(AudioCtrlTest, LoopsAreKeyedByClipNameSoAFolderIdIsStoppedOnlyByClip) {
  ctrl->PlayLoopSFX("tone");
  ctrl->PlayLoopSFX("tone");  // the same loop again: started once
  EXPECT_TRUE(LoopPlaying("tone"));
  EXPECT_EQ(PlayingChannels(), 1);
  ctrl->StopLoopSFX("tone");
  EXPECT_FALSE(LoopPlaying("tone"));
  EXPECT_TRUE(ctrl->Sounds().empty());

  ctrl->PlayLoopSFX("Other/tone");
  ASSERT_EQ(ctrl->Sounds().size(), 1u);
  EXPECT_EQ(ctrl->Sounds().begin()->first, "tone");
  ctrl->StopLoopSFX("Other/tone");  // no key "Other/tone"
  EXPECT_TRUE(LoopPlaying("tone"));
  ctrl->StopLoopSound(Clip("Audio/tone"));  // a different clip of the same name
  EXPECT_TRUE(LoopPlaying("tone"));
  ctrl->StopLoopSound(Clip("Audio/Other/tone"));
  EXPECT_FALSE(LoopPlaying("tone"));
  EXPECT_TRUE(ctrl->Sounds().empty());
}

TEST_F(AudioCtrlTest, MissingIdsAndClipsDoNothing) {
  ctrl->PlaySFXFSMAction("nothing-here", 0.5f, true);
  ctrl->PlaySFX("nothing-here");
  ctrl->PlayLoopSFX("");
  ctrl->PlaySoundFSMAction(nullptr, 0.f, true);
  ctrl->StopLoopSound(nullptr);
  ctrl->StopLoopSFX("tone");
  Frames(40);
  EXPECT_TRUE(ctrl->Sounds().empty());
  EXPECT_EQ(manager->ListCount(), 0u);
}

TEST_F(AudioCtrlTest, DelayAtTheThresholdPlaysAtOnceLongerWaitsGameTime) {
  ctrl->PlaySFXFSMAction("tone", 0.00001f, true);
  EXPECT_TRUE(LoopPlaying("tone")) << "no wait, same frame";

  ctrl->PlaySFXFSMAction("chime", 0.25f, true);
  EXPECT_FALSE(LoopPlaying("chime"));
  Frames(13);  // 0.2167 s
  EXPECT_FALSE(LoopPlaying("chime"));
  Frames(3);  // 0.2667 s
  EXPECT_TRUE(LoopPlaying("chime"));
  EXPECT_EQ(ctrl->Sounds().count("chime"), 1u);
}

TEST_F(AudioCtrlTest, DeactivatingTheObjectDropsAPendingPlay) {
  ctrl->PlaySFXFSMAction("chime", 0.25f, true);
  Frames(2);
  level->SetActive(false);
  level->SetActive(true);
  Frames(30);
  EXPECT_FALSE(LoopPlaying("chime"));
  EXPECT_TRUE(ctrl->Sounds().empty());
}

TEST_F(AudioCtrlTest, DisableStopsOwnLoopsOnly) {
  auto* other = engine::GameObject::Create("Other")->AddComponent<QNAudioCtrl>();
  other->PlayLoopSFX("chime");
  ctrl->PlayLoopSFX("tone");
  ctrl->PlaySFX("chime");  // one-shot
  ASSERT_EQ(PlayingChannels(), 3);

  ctrl->setEnabled(false);
  EXPECT_TRUE(ctrl->Sounds().empty());
  EXPECT_FALSE(LoopPlaying("tone"));
  EXPECT_TRUE(LoopPlaying("chime"));
  EXPECT_EQ(PlayingChannels(), 2) << "the one-shot goes on";

  // Re-enabled, it starts over with an empty map.
  ctrl->setEnabled(true);
  ctrl->PlayLoopSFX("tone");
  EXPECT_TRUE(LoopPlaying("tone"));
}

TEST_F(AudioCtrlTest, MusicSwitcherSilencesOnStartAndResetsToTheFirstTrack) {
  auto* bgm = level->AddComponent<GKchangeBGM>();
  manager->PlayMusic("Audio/bgm1");
  Frames(1);  // Start: silenced
  EXPECT_FALSE(MusicPlaying());
  bgm->resetBGM();  // after stopBGM: bgm1 starts
  EXPECT_EQ(MusicFile(), "Audio/bgm1");
  EXPECT_TRUE(MusicPlaying());

  bgm->resetBGM();  // bgm1 goes on
  EXPECT_TRUE(MusicPlaying());

  bgm->changeMusic("bgm2");
  EXPECT_EQ(MusicFile(), "Audio/bgm2");
  bgm->resetBGM();  // stops bgm2, starts bgm1
  EXPECT_EQ(MusicFile(), "Audio/bgm1");
  EXPECT_TRUE(MusicPlaying());
}

}  // namespace
}  // namespace levelsound
