#pragma once
// A class's single, lazily created instance, reached through SP(). C++ guarantees that the
// function-local static is initialised exactly once, even under concurrent first calls.
//
// When T has a Reset(), the instance registers it with the process-wide reset registry as it
// is created (engine/core/ResetRegistry.h), in the stage T names as kResetStage (the game's
// managers' stage unless it says otherwise).
#include <typeinfo>

#include "engine/core/ResetRegistry.h"

namespace Zarn {

template <typename T>
class ZRSingleton {
public:
  static T& SP() {
    static T _instance;
    static const bool reset = RegisterReset();
    (void)reset;
    return _instance;
  }

protected:
  ZRSingleton() = default;

private:
  static bool RegisterReset() {
    if constexpr (requires(T & t) { t.Reset(); }) {
      constexpr engine::ResetStage stage = [] {
        if constexpr (requires { T::kResetStage; })
          return T::kResetStage;
        else
          return engine::ResetStage::Game;
      }();
      return engine::RegisterReset(typeid(T).name(), stage, [] { SP().Reset(); });
    }
    return true;
  }
};

}  // namespace Zarn
