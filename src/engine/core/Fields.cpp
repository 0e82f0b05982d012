/*
 * Turns a number field's bounds into the wording of content errors and reads the current value of
 * a numeric FieldRef, so a check and its message draw on the same FieldBounds.
 */
#include "engine/core/Fields.h"

#include <cmath>
#include <sstream>

namespace engine {
namespace {

// Default stream formatting keeps six significant digits, so a float 0.1 widened to double prints
// as "0.1".
std::string Number(double x) {
  std::ostringstream out;
  out << x;
  return out.str();
}

}  // namespace

std::string FieldBounds::Describe() const {
  // An infinite end counts as no bound: Positive() has only a finite min, marked exclusive, and
  // gives "must be > 0".
  const bool low = std::isfinite(min), high = std::isfinite(max);
  const std::string above = std::string(minExclusive ? "> " : ">= ") + Number(min);
  const std::string below = std::string(maxExclusive ? "< " : "<= ") + Number(max);
  if (low && high) {
    if (!minExclusive && !maxExclusive) return "must be between " + Number(min) + " and " + Number(max);
    return "must be " + above + " and " + below;
  }
  if (low) return "must be " + above;
  if (high) return "must be " + below;
  return "must be a number";
}

std::string FieldBounds::OutOfRange(double x) const { return Number(x) + " is out of range: " + Describe(); }

std::optional<double> NumberOf(const FieldRef& field) {
  if (auto* i = std::get_if<int*>(&field.v)) return double(**i);
  if (auto* f = std::get_if<float*>(&field.v)) return double(**f);
  if (auto* d = std::get_if<double*>(&field.v)) return **d;
  return std::nullopt;
}

}  // namespace engine
