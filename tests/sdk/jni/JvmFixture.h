#pragma once
// One Java VM for the whole test program (a process can start only one), created on first use
// with the test doubles and the bridge's proxy class on its class path, and handed to the
// bridge. Helpers call the doubles' static test methods.
#include <jni.h>

#include <string>

#include <gtest/gtest.h>

#include "sdk/android/ZRJavaBridge.h"
#include "sdk/android/ZRJni.h"

namespace jnitest {

inline JavaVM* TestVM() {
  static JavaVM* vm = [] {
    JavaVM* created = nullptr;
    JNIEnv* env = nullptr;
    std::string classPath = std::string("-Djava.class.path=") + QUILLON_JNI_CLASSES;
    JavaVMOption options[] = {
        {const_cast<char*>(classPath.c_str()), nullptr},
        // Fewer signal handlers of the VM's own; checked JNI reports misuse of the interface.
        {const_cast<char*>("-Xrs"), nullptr},
        {const_cast<char*>("-Xcheck:jni"), nullptr},
    };
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(std::size(options));
    args.options = options;
    args.ignoreUnrecognized = JNI_FALSE;
    if (JNI_CreateJavaVM(&created, reinterpret_cast<void**>(&env), &args) != JNI_OK) return static_cast<JavaVM*>(nullptr);
    Zarn::ZRPluginSDK::Android::ZRJavaBridge::SetJavaVM(created);
    return created;
  }();
  return vm;
}

inline JNIEnv* TestEnv() {
  void* env = nullptr;
  TestVM()->GetEnv(&env, JNI_VERSION_1_8);
  return static_cast<JNIEnv*>(env);
}

// The doubles' recorded calls since the last take, one per line.
inline std::string TakeCalls() {
  JNIEnv* env = TestEnv();
  jclass calls = env->FindClass("com/zarn/zrpluginsdk/Calls");
  jmethodID take = env->GetStaticMethodID(calls, "take", "()Ljava/lang/String;");
  auto text = static_cast<jstring>(env->CallStaticObjectMethod(calls, take));
  if (env->ExceptionCheck()) {
    env->ExceptionDescribe();
    env->ExceptionClear();
    ADD_FAILURE() << "Calls.take raised";
    return {};
  }
  // Through UTF-16: the VM's own "UTF" strings encode text beyond the BMP differently.
  std::string out = Zarn::ZRPluginSDK::Android::jni::ToUtf8(env, text);
  env->DeleteLocalRef(text);
  env->DeleteLocalRef(calls);
  return out;
}

// Plays `script` (see ZRPluginSDK.fire) on a Java thread and waits for it.
inline void Fire(const std::string& script) {
  JNIEnv* env = TestEnv();
  jclass sdk = env->FindClass("com/zarn/zrpluginsdk/ZRPluginSDK");
  jmethodID fire = env->GetStaticMethodID(sdk, "fire", "(Ljava/lang/String;)V");
  jstring text = env->NewStringUTF(script.c_str());
  env->CallStaticVoidMethod(sdk, fire, text);
  if (env->ExceptionCheck()) {
    env->ExceptionDescribe();
    env->ExceptionClear();
    ADD_FAILURE() << "fire(" << script << ") raised";
  }
  env->DeleteLocalRef(text);
  env->DeleteLocalRef(sdk);
}

}  // namespace jnitest
