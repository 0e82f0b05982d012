/*
 * Gives native code access to the Java VM and carries text and errors between the two sides.
 * SetJavaVM has to run before Env, which the other helpers' callers use to get a JNIEnv. Failed
 * JNI calls end in Check, which turns them into a ZRJavaException. NewString and ToUtf8 convert
 * between UTF-8 and Java's UTF-16, replacing malformed input with U+FFFD.
 */
#include "sdk/android/ZRJavaBridge.h"

#include <atomic>
#include <string>

#include "sdk/android/ZRJni.h"

namespace Zarn::ZRPluginSDK::Android {
namespace {

// Atomic because the thread that sets the VM need not be the one that reads it.
std::atomic<::JavaVM*> s_vm{nullptr};

// Picks the shortest UTF-8 form for the code point. U+20AC takes the three-byte branch and gives
// E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

void ZRJavaBridge::SetJavaVM(void* javaVM) { s_vm.store(static_cast<::JavaVM*>(javaVM)); }
void* ZRJavaBridge::JavaVM() { return s_vm.load(); }

namespace jni {

// A JNIEnv belongs to one thread, so ask for it on the thread that uses it and don't pass it on. A
// thread the VM does not know yet is attached first.
JNIEnv* Env() {
  ::JavaVM* vm = s_vm.load();
  if (!vm) throw ZRJavaException("ZRJavaBridge: no Java VM was handed to the bridge");
  void* env = nullptr;
  const jint got = vm->GetEnv(&env, JNI_VERSION_1_6);
  if (got == JNI_OK) return static_cast<JNIEnv*>(env);
  if (got == JNI_EDETACHED && vm->AttachCurrentThread(&env, nullptr) == JNI_OK) return static_cast<JNIEnv*>(env);
  throw ZRJavaException("ZRJavaBridge: this thread cannot reach the Java VM");
}

// Call this only after a JNI call has failed: it throws in all cases. With no Java exception
// pending the message is "not found"; otherwise it carries the exception's toString text.
void Check(JNIEnv* env, std::string_view what) {
  if (!env->ExceptionCheck()) throw ZRJavaException(std::string(what) + ": not found");
  jthrowable thrown = env->ExceptionOccurred();
  // Must come before the calls below, since JNI forbids most calls while an exception is pending.
  env->ExceptionClear();
  std::string text = "a Java exception";
  if (thrown) {
    jclass cls = env->GetObjectClass(thrown);
    jmethodID toString = env->GetMethodID(cls, "toString", "()Ljava/lang/String;");
    if (toString) {
      auto message = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
      if (!env->ExceptionCheck() && message) text = ToUtf8(env, message);
      // toString can throw as well; clearing that keeps the default text and lets the cleanup go
      // on.
      env->ExceptionClear();
      if (message) env->DeleteLocalRef(message);
    }
    env->ExceptionClear();
    env->DeleteLocalRef(cls);
    env->DeleteLocalRef(thrown);
  }
  throw ZRJavaException(std::string(what) + ": " + text);
}

// Decodes by hand because JNI's NewStringUTF expects modified UTF-8, which writes characters above
// U+FFFF differently.
jstring NewString(JNIEnv* env, std::string_view utf8) {
  std::u16string units;
  units.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    char32_t c = 0xFFFD;
    std::size_t len = 1;
    if (b < 0x80) {
      c = b;
    } else if ((b >> 5) == 0x6) {
      len = 2;
    } else if ((b >> 4) == 0xE) {
      len = 3;
    } else if ((b >> 3) == 0x1E) {
      len = 4;
    }
    if (len > 1) {
      bool ok = i + len <= utf8.size();
      // Keeps the payload bits of the lead byte: the mask is 0x1F for two bytes, 0x0F for three
      // and 0x07 for four.
      char32_t v = b & (0x7F >> len);
      for (std::size_t k = 1; ok && k < len; ++k) {
        const auto cb = static_cast<unsigned char>(utf8[i + k]);
        ok = (cb >> 6) == 0x2;
        v = (v << 6) | (cb & 0x3F);
      }
      // Smallest code point allowed for each length, which rejects overlong forms. C0 80 decodes
      // to 0, below 0x80, so c stays U+FFFD and only one byte is skipped; 80 then fails by itself,
      // giving two U+FFFD.
      constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
      if (ok && v >= kMin[len] && v <= 0x10FFFF && !(v >= 0xD800 && v <= 0xDFFF))
        c = v;
      else
        len = 1;
    }
    i += len;
    if (c >= 0x10000) {
      // Splits into a surrogate pair: U+1F600 leaves 0xF600, which gives D83D and DE00.
      c -= 0x10000;
      units += static_cast<char16_t>(0xD800 + (c >> 10));
      units += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
      units += static_cast<char16_t>(c);
    }
  }
  jstring s = env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
  if (env->ExceptionCheck()) Check(env, "NewString");
  return s;
}

std::string ToUtf8(JNIEnv* env, jstring text) {
  if (!text) return {};
  const jsize length = env->GetStringLength(text);
  const jchar* chars = env->GetStringChars(text, nullptr);
  if (!chars) Check(env, "GetStringChars");
  std::string out;
  out.reserve(static_cast<std::size_t>(length));
  for (jsize i = 0; i < length; ++i) {
    char32_t c = chars[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < length && chars[i + 1] >= 0xDC00 && chars[i + 1] <= 0xDFFF) {
      // Joins a pair again: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The extra step of
      // i skips the second half.
      c = 0x10000 + ((c - 0xD800) << 10) + (chars[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;  // a lone surrogate
    }
    AppendUtf8(out, c);
  }
  env->ReleaseStringChars(text, chars);
  return out;
}

LocalFrame::LocalFrame(JNIEnv* env, jint capacity) : m_env(env) {
  // A failed push throws out of the constructor, so the destructor does not run for a frame that
  // was never pushed.
  if (env->PushLocalFrame(capacity) != 0) Check(env, "PushLocalFrame");
}

void GlobalRef::reset(jobject object) {
  // Clearing an empty reference skips Env, so it works without a VM and cannot throw.
  if (m_ref || object) {
    JNIEnv* env = Env();
    if (m_ref) env->DeleteGlobalRef(m_ref);
    m_ref = object ? env->NewGlobalRef(object) : nullptr;
  }
}

jclass FindClass(JNIEnv* env, std::string_view dottedName) {
  std::string slashed(dottedName);
  // JNI wants slashes, so "java.lang.String" becomes "java/lang/String".
  for (char& c : slashed)
    if (c == '.') c = '/';
  jclass cls = env->FindClass(slashed.c_str());
  if (!cls || env->ExceptionCheck()) Check(env, "FindClass " + std::string(dottedName));
  return cls;
}

jmethodID MethodOf(JNIEnv* env, jobject object, const char* name, const char* signature) {
  jclass cls = env->GetObjectClass(object);
  jmethodID id = env->GetMethodID(cls, name, signature);
  // The method id is not a reference to the class object, so the local reference can go at once
  // instead of filling the caller's frame.
  env->DeleteLocalRef(cls);
  if (!id || env->ExceptionCheck()) Check(env, std::string("method ") + name + signature);
  return id;
}

jmethodID StaticMethodOf(JNIEnv* env, jclass cls, const char* name, const char* signature) {
  jmethodID id = env->GetStaticMethodID(cls, name, signature);
  if (!id || env->ExceptionCheck()) Check(env, std::string("static method ") + name + signature);
  return id;
}

}  // namespace jni
}  // namespace Zarn::ZRPluginSDK::Android
