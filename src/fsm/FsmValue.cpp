/*
 * Converts variable values between JSON, FsmValue and display text, with the wanted VarType
 * choosing the case. Reading is strict: a value of the wrong JSON kind throws
 * std::invalid_argument, which carries no path, so the caller has to add where it happened.
 */
#include "fsm/FsmValue.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace fsm {

namespace {
// Indexed by VarType in both directions, so the order must match the enum.
constexpr const char* kTypeNames[] = {"int", "float", "bool", "string", "vec2", "vec3", "object"};

float NumberFrom(const nlohmann::json& j) {
  if (!j.is_number()) throw std::invalid_argument("expected number");
  return j.get<float>();
}

template <int N> glm::vec<N, float> VectorFrom(const nlohmann::json& j) {
  // The length must be exact: [1, 2] is a vec2 but fails as a vec3.
  if (!j.is_array() || j.size() != std::size_t(N))
    throw std::invalid_argument("expected an array of " + std::to_string(N) + " numbers");
  glm::vec<N, float> v(0.f);
  for (int i = 0; i < N; ++i) v[i] = NumberFrom(j[std::size_t(i)]);
  return v;
}
std::string Join(const float* values, int n) {
  std::string out = "(";
  for (int i = 0; i < n; ++i) {
    if (i) out += ", ";
    // std::to_string prints six decimals, so 1 and 2.5 give "(1.000000, 2.500000)".
    out += std::to_string(values[i]);
  }
  out += ')';
  return out;
}
}  // namespace

const char* TypeName(VarType type) { return kTypeNames[int(type)]; }

std::optional<VarType> ParseTypeName(std::string_view name) {
  for (int i = 0; i < int(std::size(kTypeNames)); ++i)
    if (name == kTypeNames[i]) return VarType(i);
  // The match is exact and case-sensitive: "Int" gives nullopt.
  return std::nullopt;
}

FsmValue DefaultValue(VarType type) {
  switch (type) {
    case VarType::Int: return 0;
    case VarType::Float: return 0.f;
    case VarType::Bool: return false;
    case VarType::String: return std::string();
    case VarType::Vec2: return glm::vec2(0.f);
    case VarType::Vec3: return glm::vec3(0.f);
    case VarType::Object: return engine::Ref<engine::Object>();
  }
  return 0;
}

FsmValue ValueFromJson(const nlohmann::json& j, VarType type) {
  switch (type) {
    case VarType::Int:
      // Goes by how the number is written: 2.0 is refused although it is whole. A float accepts
      // both 2 and 2.0.
      if (!j.is_number_integer()) throw std::invalid_argument("expected integer");
      // Compared as long long before narrowing to int: 2147483647 passes, 3000000000 is refused.
      if (j.get<long long>() > INT32_MAX || j.get<long long>() < INT32_MIN)
        throw std::invalid_argument("integer out of range");
      return j.get<int>();
    case VarType::Float: return NumberFrom(j);
    case VarType::Bool:
      if (!j.is_boolean()) throw std::invalid_argument("expected true or false");
      return j.get<bool>();
    case VarType::String:
      if (!j.is_string()) throw std::invalid_argument("expected string");
      return j.get<std::string>();
    case VarType::Vec2: return VectorFrom<2>(j);
    case VarType::Vec3: return VectorFrom<3>(j);
    case VarType::Object:
      // Only null is accepted, since turning a reference into an object needs the loader's
      // resolver.
      if (!j.is_null()) throw std::invalid_argument("object values need a reference");
      return engine::Ref<engine::Object>();
  }
  throw std::invalid_argument("unknown type");
}

std::string ToString(const FsmValue& v) {
  switch (TypeOf(v)) {
    case VarType::Int: return std::to_string(std::get<int>(v));
    case VarType::Float: return std::to_string(std::get<float>(v));
    case VarType::Bool: return std::get<bool>(v) ? "true" : "false";
    case VarType::String: {
      std::string out = "\"";
      out += std::get<std::string>(v);
      out += '"';
      return out;
    }
    case VarType::Vec2: return Join(&std::get<glm::vec2>(v).x, 2);
    // Join reads the components through a pointer to x, which relies on glm storing them in
    // sequence.
    case VarType::Vec3: return Join(&std::get<glm::vec3>(v).x, 3);
    case VarType::Object: {
      std::string out = "object#";
      out += std::to_string(std::get<engine::Ref<engine::Object>>(v).handle().index);
      return out;
    }
  }
  return "?";
}

}  // namespace fsm
