#pragma once
// The Java virtual machine the Android SDK system talks to. The platform hands it over at
// start (Android: the VM the app runs in; the desktop's tests: the VM they create). The VM
// travels as void* (a JavaVM*): its struct is named differently by each JDK's jni.h, and nothing
// that includes this header is to see jni.h.
#include <stdexcept>

namespace Zarn::ZRPluginSDK::Android {

// A Java exception, or a failure to find a class or method, raised by a bridge call. The
// message is the Java exception's text ("java.lang.IllegalStateException: ...").
class ZRJavaException : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

class ZRJavaBridge {
public:
  ZRJavaBridge() = delete;

  static void SetJavaVM(void* javaVM);
  static void* JavaVM();
};

}  // namespace Zarn::ZRPluginSDK::Android
