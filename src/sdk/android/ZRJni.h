#pragma once
// JNI helpers of the Android bridge's own .cpp files. Nothing outside src/sdk/android includes
// this header: it is the one place jni.h is seen.
#include <jni.h>

#include <string>
#include <string_view>

namespace Zarn::ZRPluginSDK::Android::jni {

// The calling thread's environment; a thread that is not yet known to the VM is attached.
JNIEnv* Env();

// Throws ZRJavaException naming `what`: with the pending Java exception's text (which it
// clears), or "not found" when none is pending. Callers test for the failure first.
[[noreturn]] void Check(JNIEnv* env, std::string_view what);
// After a Java call: throws when it raised.
inline void Checked(JNIEnv* env, const char* what) {
  if (env->ExceptionCheck()) Check(env, what);
}

// Java strings from and to UTF-8 (through UTF-16, so that text outside the Basic Multilingual
// Plane survives; malformed UTF-8 becomes U+FFFD).
jstring NewString(JNIEnv* env, std::string_view utf8);
std::string ToUtf8(JNIEnv* env, jstring text);

// The local references made inside one bridge call are released when it ends, also when it
// ends by an exception: calls from the frame loop would otherwise pile them up.
class LocalFrame {
public:
  explicit LocalFrame(JNIEnv* env, jint capacity = 16);
  ~LocalFrame() { m_env->PopLocalFrame(nullptr); }
  LocalFrame(const LocalFrame&) = delete;
  LocalFrame& operator=(const LocalFrame&) = delete;

private:
  JNIEnv* m_env;
};

// A global reference kept across calls.
class GlobalRef {
public:
  GlobalRef() = default;
  ~GlobalRef() { reset(); }
  GlobalRef(const GlobalRef&) = delete;
  GlobalRef& operator=(const GlobalRef&) = delete;

  void reset(jobject object = nullptr);
  jobject get() const { return m_ref; }
  explicit operator bool() const { return m_ref != nullptr; }

private:
  jobject m_ref = nullptr;
};

// Finds a class by its dotted name ("java.util.HashMap"); throws when missing.
jclass FindClass(JNIEnv* env, std::string_view dottedName);
jmethodID MethodOf(JNIEnv* env, jobject object, const char* name, const char* signature);
jmethodID StaticMethodOf(JNIEnv* env, jclass cls, const char* name, const char* signature);

}  // namespace Zarn::ZRPluginSDK::Android::jni
