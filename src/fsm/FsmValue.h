#pragma once
// Values of state-machine variables and parameters.
//
// A variable has one of seven types; its value is an FsmValue whose variant index equals the
// VarType. Object values are Refs, so a variable naming a destroyed object reads as empty.
//
// JSON forms of a value (variables of a machine, Resources/FsmGlobals.json):
//   3                     int            (a bare integer)
//   1.5                   float          (a bare number with a fraction)
//   true                  bool
//   "text"                string
//   {"type": "float", "value": 2}                  explicit type (any of the seven)
//   {"type": "vec2", "value": [1, 2]}              vec2 / vec3: arrays of numbers
//   {"type": "object"}                             object, empty at start
// Type names: "int", "float", "bool", "string", "vec2", "vec3", "object".
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"

namespace fsm {

enum class VarType { Int,
                     Float,
                     Bool,
                     String,
                     Vec2,
                     Vec3,
                     Object };

using FsmValue =
    std::variant<int, float, bool, std::string, glm::vec2, glm::vec3, engine::Ref<engine::Object>>;

// Lets maps keyed by std::string be searched with a string_view.
struct StringHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

inline VarType TypeOf(const FsmValue& v) { return VarType(v.index()); }
const char* TypeName(VarType type);
std::optional<VarType> ParseTypeName(std::string_view name);
FsmValue DefaultValue(VarType type);

// The C++ type that stands for a VarType, and back.
template <class T> struct VarTypeOf;
template <> struct VarTypeOf<int> { static constexpr VarType value = VarType::Int; };
template <> struct VarTypeOf<float> { static constexpr VarType value = VarType::Float; };
template <> struct VarTypeOf<bool> { static constexpr VarType value = VarType::Bool; };
template <> struct VarTypeOf<std::string> { static constexpr VarType value = VarType::String; };
template <> struct VarTypeOf<glm::vec2> { static constexpr VarType value = VarType::Vec2; };
template <> struct VarTypeOf<glm::vec3> { static constexpr VarType value = VarType::Vec3; };
template <> struct VarTypeOf<engine::Ref<engine::Object>> {
  static constexpr VarType value = VarType::Object;
};

// Reads a value of a known type from JSON. Objects other than "empty" (null) need the
// loader's reference resolution and are refused here. Throws std::invalid_argument with a
// short reason ("expected integer").
FsmValue ValueFromJson(const nlohmann::json& j, VarType type);

// A value for display in logs and test failures.
std::string ToString(const FsmValue& v);

}  // namespace fsm
