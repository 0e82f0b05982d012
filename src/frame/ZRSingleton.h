#pragma once
// A class's single, lazily created instance, reached through SP(). C++ guarantees that the
// function-local static is initialised exactly once, even under concurrent first calls.

namespace Zarn {

template <typename T>
class ZRSingleton {
public:
  static T& SP() {
    static T _instance;
    return _instance;
  }

protected:
  ZRSingleton() = default;
};

}  // namespace Zarn
