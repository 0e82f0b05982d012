#pragma once
// The game configuration, the config asset "QNConfig": the unlocking rule, the levels open on
// a fresh save, the distance between stage views, the audio folder and the application key.
//
// SP() loads the asset on first use. A missing asset is logged once and the defaults below
// apply; a malformed one raises engine::ContentError naming the file and the field.
#include <cstdint>
#include <memory>
#include <string>

#include "game/config/QNLevelAddType.h"

namespace engine {
class FieldVisitor;
}

namespace Zarn {

class QNConfig {
public:
  static inline const std::string kResourceName = "QNConfig";

  QNLevelAddType m_Type = QNLevelAddType::NextLevel;
  std::int32_t m_OpenLevelNum = 3;
  float m_QNStageTransitionInterval = 8.55f;  // world units between neighbouring stage views
  std::string m_AudioRootPath = "Audio/";     // prefixed to sound ids
  // The application key handed to the SDK utility, which also decrypts the shipped SDK
  // settings with it. A setting so that no key is built into the code.
  std::string m_AppKey;

  static QNConfig& SP();
  // Forgets the loaded asset, so that the next SP() loads it again; tests.
  static void Reset();

  // Nothing to do beyond loading; the launch calls it once so that the asset is read early.
  void Init() {}

  QNLevelAddType Type() const { return m_Type; }
  int OpenLevelNum() const { return m_OpenLevelNum; }
  float QNStageTransitionInterval() const { return m_QNStageTransitionInterval; }
  static const std::string& AudioRootPath() { return SP().m_AudioRootPath; }
  const std::string& AppKey() const { return m_AppKey; }

  void Describe(engine::FieldVisitor& v);

private:
  static inline std::shared_ptr<QNConfig> m_instance;
};

}  // namespace Zarn
