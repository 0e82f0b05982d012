#pragma once
// Fixture for the level sound controller and the animator and sound actions: a fresh engine
// on the null audio device, a content folder holding the sounds below "Audio/" (the default
// audio root), the audio manager installed on a host object, and state machines read from
// JSON on scene objects. Frames are whole headless frames of 1/60 s.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "audio/QNAudioCtrl.h"
#include "audio/ZRAudioManager.h"
#include "backend/headless/HeadlessBackend.h"
#include "common/ProcessReset.h"
#include "common/TestFolder.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/PlatformFrame.h"
#include "engine/platform/Time.h"
#include "engine/resources/Resources.h"
#include "fsm/FsmActionRegistry.h"
#include "fsm/FsmGlobals.h"
#include "fsm/StateMachine.h"
#include "game/config/QNConfig.h"
#include "game/level/actions/RegisterAnimatorSoundActions.h"

namespace levelsound {

class LevelSoundTest : public ::testing::Test {
protected:
  void SetUp() override {
    Reset();
    namespace fs = std::filesystem;
    m_content = testsupport::FreshTestFolder("levelsound");
    const fs::path audio = m_content / "Resources" / "Audio";
    fs::create_directories(audio / "Other");
    fs::create_directories(m_content / "Resources" / "Animations");
    const fs::path source = fs::path(QUILLON_TEST_DATA) / "audio" / "Resources";
    fs::copy_file(source / "Audio" / "tone.wav", audio / "tone.wav");
    fs::copy_file(source / "Audio" / "chime.ogg", audio / "chime.ogg");
    fs::copy_file(source / "Audio" / "Other" / "tone.wav", audio / "Other" / "tone.wav");
    fs::copy_file(source / "bgm1.ogg", audio / "bgm1.ogg");
    fs::copy_file(source / "bgm2.ogg", audio / "bgm2.ogg");
    fs::copy_file(fs::path(QUILLON_TEST_DATA) / "fsm" / "Resources" / "Animations" / "LidOpen.anim.json",
                  m_content / "Resources" / "Animations" / "LidOpen.anim.json");
    engine::Resources::SetContentRoot(m_content.string());

    engine::TypeRegistry& types = engine::TypeRegistry::Instance();
    engine::RegisterEngineTypes(types);
    engine::RegisterAudioTypes(types);
    engine::AnimationSystem::Install();
    fsm::RegisterFsmActions(fsm::FsmActionRegistry::Instance());
    Zarn::RegisterAnimatorSoundActions(types);

    m_backend = std::make_unique<engine::HeadlessBackend>();
    engine::BeginPlatformRun(*m_backend);
    root = engine::GameObject::Create("ZRDirector");
    manager = std::make_unique<Zarn::ZRAudioManager>(root);
    Zarn::ZRAudioManager::SetSP(manager.get());
  }

  void TearDown() override {
    Zarn::ZRAudioManager::SetSP(nullptr);
    manager.reset();
    Reset();
    std::filesystem::remove_all(m_content);
  }

  static void Reset() {
    testsupport::ResetProcessState();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      engine::Engine::Frame(*m_backend);
      manager->Update();
    }
  }

  static fsm::StateMachine* AddMachine(engine::GameObject* go, std::string_view text) {
    auto* m = go->AddComponent<fsm::StateMachine>();
    m->Load(nlohmann::json::parse(text), fsm::FsmReadContext{"test.json", "", {}});
    return m;
  }

  static std::shared_ptr<engine::AudioClip> Clip(std::string_view path) { return engine::LoadAudioClip(path); }

  // The looping sound the manager holds under `name` is playing.
  bool LoopPlaying(std::string_view name) const {
    const Zarn::ZRBaseAudio* sound = manager->FindSound(name);
    return sound && sound->Source() && sound->Source()->isPlaying();
  }
  // Channels on the audio root that play right now (one-shots and loops alike).
  int PlayingChannels() const {
    int n = 0;
    for (auto* source : root->GetComponents<engine::AudioSource>()) n += source->isPlaying() ? 1 : 0;
    return n;
  }
  const std::string MusicFile() const { return manager->Music() ? std::string(manager->Music()->File()) : ""; }
  bool MusicPlaying() const {
    return manager->Music() && manager->Music()->Source() && manager->Music()->Source()->isPlaying();
  }

  std::filesystem::path m_content;
  std::unique_ptr<engine::HeadlessBackend> m_backend;
  engine::GameObject* root = nullptr;
  std::unique_ptr<Zarn::ZRAudioManager> manager;
};

}  // namespace levelsound
