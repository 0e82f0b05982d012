#pragma once
// The game's launch class and the registry the director finds it in.
//
// The engine configuration record names the launch class by (module name, class name); the
// game registers its class under that pair before start-up:
//
//   ZRLaunchRegistry::Register<Launch>("Quillon", "Launch");
//
// The registry only holds classes derived from ZRLaunchApp, so a found class is always a
// launch class.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace Zarn {

class ZRLaunchApp {
public:
  virtual ~ZRLaunchApp() = default;
  // Called once by the director after every frame manager exists.
  virtual void StartUp() = 0;
};

// Start-up found something it cannot do without (the configuration record, the launch class).
// The engine's start-up reports the message as the run's failure.
class ZRNullReferenceException : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

class ZRLaunchRegistry {
public:
  using Factory = std::function<std::unique_ptr<ZRLaunchApp>()>;

  static void Register(std::string assemblyName, std::string className, Factory factory);
  template <class T>
  requires std::is_base_of_v<ZRLaunchApp, T>
  static void Register(std::string assemblyName, std::string className) {
    Register(std::move(assemblyName), std::move(className), [] { return std::make_unique<T>(); });
  }
  // A new instance of the class registered under the pair, or null.
  static std::unique_ptr<ZRLaunchApp> Create(std::string_view assemblyName, std::string_view className);
  static void Clear();
};

}  // namespace Zarn
