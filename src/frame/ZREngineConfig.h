#pragma once
// The frame's engine configuration record, the config asset "ZREngineConfig": the UI's design
// resolution, how the screen fit prefers a dimension, the main camera's values and the launch
// class the director creates. Omitted fields keep the defaults below.
#include <string>

#include <glm/vec2.hpp>

namespace engine {
class FieldVisitor;
}

namespace Zarn {

enum class ScreenAdaptationEnum { FixHeight = 0,
                                  FixWidth = 1 };

class ZREngineConfig {
public:
  static inline const std::string ZREngineConfigFileName = "ZREngineConfig";
  // Sorting layer of the UI canvas when the project has it.
  static inline const std::string ZRUICanavsSortingLayer = "ZRUILayer";

  glm::vec2 m_ReferenceResolution{640.f, 1136.f};  // design size of the UI, reference pixels
  ScreenAdaptationEnum m_ScreenAdaptationEnum = ScreenAdaptationEnum::FixHeight;
  bool m_Use2DRaycaster = true;  // give every scene's main camera the 2D raycaster
  float m_CameraFar = 1000.f;    // far distance of the main camera, measured from z = 0
  std::string m_AssemblyName;    // code module holding the launch class
  std::string m_LaunchClassName;
  float CameraPosZ = -10.f;  // z of every scene's main camera
  // Key of the encrypted store when a caller gives none. A setting so that no key is built
  // into the code; empty leaves the store without a default key.
  std::string m_SaveDefaultKey;

  glm::vec2 ReferenceResolution() const { return m_ReferenceResolution; }
  const std::string& AssemblyName() const { return m_AssemblyName; }
  const std::string& LaunchClassName() const { return m_LaunchClassName; }
  ScreenAdaptationEnum ScreenAdaptation() const { return m_ScreenAdaptationEnum; }
  float CameraFar() const { return m_CameraFar; }
  bool Use2DRaycaster() const { return m_Use2DRaycaster; }
  const std::string& SaveDefaultKey() const { return m_SaveDefaultKey; }

  // For authoring tools.
  void SetAssemblyName(std::string name) { m_AssemblyName = std::move(name); }
  void SetLaunchClassName(std::string name) { m_LaunchClassName = std::move(name); }

  void Describe(engine::FieldVisitor& v);
};

}  // namespace Zarn
