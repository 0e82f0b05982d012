/*
 * Lists the configuration record's fields for a visitor, each under a fixed name.
 */
#include "frame/ZREngineConfig.h"

#include "engine/core/Fields.h"

namespace Zarn {

namespace {
// A new enum value needs a row here to have a name.
constexpr engine::EnumEntry kAdaptationNames[] = {
    {"FixHeight", int(ScreenAdaptationEnum::FixHeight)},
    {"FixWidth", int(ScreenAdaptationEnum::FixWidth)},
};
}  // namespace

// The strings identify the fields to the visitor, so renaming a member should leave them
// unchanged.
void ZREngineConfig::Describe(engine::FieldVisitor& v) {
  v.Field("m_ReferenceResolution", m_ReferenceResolution);
  v.Enum("m_ScreenAdaptationEnum", m_ScreenAdaptationEnum, kAdaptationNames);
  v.Field("m_Use2DRaycaster", m_Use2DRaycaster);
  v.Field("m_CameraFar", m_CameraFar);
  v.Field("m_AssemblyName", m_AssemblyName);
  v.Field("m_LaunchClassName", m_LaunchClassName);
  v.Field("CameraPosZ", CameraPosZ);
  v.Field("m_SaveDefaultKey", m_SaveDefaultKey);
}

}  // namespace Zarn
