/*
 * Keeps the game settings in one shared instance, filled through Describe, which ties each member
 * to its key in the asset.
 */
#include "game/config/QNConfig.h"

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/resources/Resources.h"

namespace Zarn {

namespace {
constexpr engine::EnumEntry kAddTypeNames[] = {
    {"NextLevel", int(QNLevelAddType::NextLevel)},
    {"FixedNum", int(QNLevelAddType::FixedNum)},
};
}  // namespace

QNConfig& QNConfig::SP() {
  // A function-local static is initialised once, so the reset hook is registered a single time, on
  // the first call.
  static const bool reset = engine::RegisterReset("Zarn::QNConfig", engine::ResetStage::Tables, &Reset);
  (void)reset;
  if (!m_instance) {
    m_instance = engine::Resources::LoadConfig<QNConfig>(kResourceName);
    if (!m_instance) {
      engine::LogError("QNConfig: no config asset \"" + kResourceName + "\"; the defaults apply");
      // Storing the defaults stops later calls from searching and logging again until Reset.
      m_instance = std::make_shared<QNConfig>();
    }
  }
  return *m_instance;
}

// References obtained from SP() earlier must not be used after this.
void QNConfig::Reset() { m_instance.reset(); }

void QNConfig::Describe(engine::FieldVisitor& v) {
  v.Enum("m_Type", m_Type, kAddTypeNames);
  v.Field("m_OpenLevelNum", m_OpenLevelNum);
  v.Field("m_QNStageTransitionInterval", m_QNStageTransitionInterval);
  v.Field("m_AudioRootPath", m_AudioRootPath);
  v.Field("m_AppKey", m_AppKey);
}

}  // namespace Zarn
