/*
 * Carries the game's SDK calls over JNI to Java objects and brings the Java ad callbacks back to
 * the C++ listener. The constructor has to run first: it looks up the SDK class and the proxy
 * class and ties the proxy's natives to the functions here. An initialisation then stores the Java
 * object it was answered in a Wrapper within one process-wide JavaState and makes a plugin. The
 * plugins have no state of their own; they reach that Wrapper through OnWrapper. Callbacks take
 * the other way, through Forward to the listener held by ZRPluginSDKMgr.
 */
#include "sdk/android/ZRPluginSDKAndroid.h"

#include <charconv>
#include <cmath>
#include <exception>

#include "engine/core/Log.h"
#include "sdk/android/ZRJavaBridge.h"
#include "sdk/android/ZRJni.h"
#include "sdk/bridge/ZRPluginSDKMgr.h"

namespace Zarn::ZRPluginSDK::Android {
namespace {

// The JNI type descriptor of a String argument, used to put together the signature in InitWrapper.
constexpr const char* kString = "Ljava/lang/String;";

// A Java object the game calls, with the ids of the methods called on it so far.
struct Wrapper {
  jni::GlobalRef object;
  // The key is the name alone, without the signature, so within one wrapper a name must always be
  // asked for with the same signature. std::less<> lets find take the C string without building a
  // std::string.
  std::map<std::string, jmethodID, std::less<>> methods;

  // The ids go together with the object, because a method id belongs to a class and the new object
  // may be of a different one.
  void reset(jobject o) {
    object.reset(o);
    methods.clear();
  }
  // Looks the id up in Java on the first call and answers it from the map afterwards. The object
  // must be set; OnWrapper sees to that before its callers get here.
  jmethodID method(JNIEnv* env, const char* name, const char* signature) {
    auto it = methods.find(name);
    if (it != methods.end()) return it->second;
    jmethodID id = jni::MethodOf(env, object.get(), name, signature);
    methods.emplace(name, id);
    return id;
  }
};

// The Java side as the game holds it. Kept for the process (never destroyed), so that no
// reference is released after the VM has gone at exit.
struct JavaState {
  // Both class references are set by the ZRPluginSDKAndroid constructor and stay set through
  // Reset, so an initialisation can follow a Reset without a new instance.
  jni::GlobalRef m_ZRPluginSDKJavaClass;
  jni::GlobalRef proxyClass;
  jni::GlobalRef m_ZRADSListener;  // the newest proxy handed to "InitAds"
  Wrapper m_ZRADSWarpper;
  Wrapper m_ZRAnalysisWrapper;
  Wrapper m_ZROtherSDKWrapper;
  std::shared_ptr<ZRADSPluginAndroid> m_ZRADSPlugin;
  std::shared_ptr<ZRAnalysisPluginAndroid> m_ZRAnalysisPlugin;
  std::shared_ptr<ZROtherSDKPluginAndroid> m_ZROtherSDKPlugin;
};

// The state is made on the first call and reached through a pointer, so no destructor runs for it
// at exit.
JavaState& S() {
  static JavaState* state = new JavaState;
  return *state;
}

// A borrowed reference: JavaState owns it, and callers must not delete it. It is null until the
// constructor has found the class.
jclass SdkClass() { return static_cast<jclass>(S().m_ZRPluginSDKJavaClass.get()); }

// --- the proxy's natives: on the SDK's thread, straight to the listener -------------------

template <typename Call>
void Forward(JNIEnv* env, const char* name, Call&& call) {
  // Nothing may unwind into the Java frames that called us.
  try {
    // The listener is read once into a local, so the test and the call see the same pointer. With
    // no listener the callback is dropped. The Java strings are converted inside `call`, hence
    // within the try, so a failed conversion is logged as well.
    if (IZRADSListener* listener = ZRPluginSDKMgr::ADSListener()) call(*listener);
  } catch (const std::exception& e) {
    engine::LogError(std::string("ZRADSListener.") + name + ": " + e.what());
  } catch (...) {
    engine::LogError(std::string("ZRADSListener.") + name + ": unknown error");
  }
  (void)env;
}

// The natives need no LocalFrame: the VM itself frees the local references of a native method when
// it returns to Java.
void JNICALL NativeLoaded(JNIEnv* env, jobject, jstring id) {
  Forward(env, "onAdLoaded", [&](IZRADSListener& l) { l.onAdLoaded(jni::ToUtf8(env, id)); });
}
void JNICALL NativeFailed(JNIEnv* env, jobject, jstring id, jstring reason) {
  Forward(env, "onAdFailedToLoad",
          [&](IZRADSListener& l) { l.onAdFailedToLoad(jni::ToUtf8(env, id), jni::ToUtf8(env, reason)); });
}
void JNICALL NativeStarted(JNIEnv* env, jobject, jstring id) {
  Forward(env, "onAdStarted", [&](IZRADSListener& l) { l.onAdStarted(jni::ToUtf8(env, id)); });
}
void JNICALL NativeOpened(JNIEnv* env, jobject, jstring id) {
  Forward(env, "onAdOpened", [&](IZRADSListener& l) { l.onAdOpened(jni::ToUtf8(env, id)); });
}
void JNICALL NativeClosed(JNIEnv* env, jobject, jstring id) {
  Forward(env, "onAdClosed", [&](IZRADSListener& l) { l.onAdClosed(jni::ToUtf8(env, id)); });
}
void JNICALL NativeLeft(JNIEnv* env, jobject, jstring id) {
  Forward(env, "onAdLeftApplication", [&](IZRADSListener& l) { l.onAdLeftApplication(jni::ToUtf8(env, id)); });
}
// The amount is a plain jfloat and passes through unconverted; the two strings become UTF-8 copies
// that live until the listener returns.
void JNICALL NativeRewarded(JNIEnv* env, jobject, jstring id, jstring type, jfloat amount) {
  Forward(env, "onAdRewarded",
          [&](IZRADSListener& l) { l.onAdRewarded(jni::ToUtf8(env, id), jni::ToUtf8(env, type), amount); });
}
void JNICALL NativeCompleted(JNIEnv* env, jobject, jstring id) {
  Forward(env, "onAdCompleted", [&](IZRADSListener& l) { l.onAdCompleted(jni::ToUtf8(env, id)); });
}

void RegisterProxyNatives(JNIEnv* env, jclass proxy) {
  // Name and signature must match the native declarations of the Java class exactly, or the
  // registration fails. "(Ljava/lang/String;Ljava/lang/String;F)V", for example, is two Strings
  // and a float, returning void, which is NativeRewarded's parameter list after the environment
  // and the object.
  const JNINativeMethod methods[] = {
      {const_cast<char*>("onAdLoaded"), const_cast<char*>("(Ljava/lang/String;)V"), reinterpret_cast<void*>(&NativeLoaded)},
      {const_cast<char*>("onAdFailedToLoad"), const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;)V"),
       reinterpret_cast<void*>(&NativeFailed)},
      {const_cast<char*>("onAdStarted"), const_cast<char*>("(Ljava/lang/String;)V"), reinterpret_cast<void*>(&NativeStarted)},
      {const_cast<char*>("onAdOpened"), const_cast<char*>("(Ljava/lang/String;)V"), reinterpret_cast<void*>(&NativeOpened)},
      {const_cast<char*>("onAdClosed"), const_cast<char*>("(Ljava/lang/String;)V"), reinterpret_cast<void*>(&NativeClosed)},
      {const_cast<char*>("onAdLeftApplication"), const_cast<char*>("(Ljava/lang/String;)V"),
       reinterpret_cast<void*>(&NativeLeft)},
      {const_cast<char*>("onAdRewarded"), const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;F)V"),
       reinterpret_cast<void*>(&NativeRewarded)},
      {const_cast<char*>("onAdCompleted"), const_cast<char*>("(Ljava/lang/String;)V"),
       reinterpret_cast<void*>(&NativeCompleted)},
  };
  // Any result other than 0 is a failure. Check throws, so the constructor ends before it stores
  // the proxy class.
  if (env->RegisterNatives(proxy, methods, static_cast<jint>(std::size(methods))) != 0)
    jni::Check(env, "RegisterNatives ZRADSListenerProxy");
}

// --- calls --------------------------------------------------------------------------------

// A static method of the SDK class taking one String and answering an object, which becomes
// `wrapper`.
void InitWrapper(Wrapper& wrapper, const char* method, const std::string& cfg) {
  // The wrapper is replaced only after the exception test, so a call that throws leaves the
  // earlier object in place. The answered reference ends with the frame, which is why the wrapper
  // keeps a global one. If Java answers null the wrapper is empty, and calls through it do
  // nothing.
  JNIEnv* env = jni::Env();
  jni::LocalFrame frame(env);
  const std::string signature = std::string("(") + kString + ")Ljava/lang/Object;";
  jmethodID id = jni::StaticMethodOf(env, SdkClass(), method, signature.c_str());
  jobject result = env->CallStaticObjectMethod(SdkClass(), id, jni::NewString(env, cfg));
  // The test comes straight after the call, since most JNI functions must not be called while an
  // exception is pending.
  jni::Checked(env, method);
  wrapper.reset(result);
}

// `call` runs with the environment and the wrapper's object when there is one.
template <typename Result, typename Call>
Result OnWrapper(Wrapper& wrapper, Result absent, Call&& call) {
  // An empty wrapper answers `absent` before the environment is even asked for. Otherwise the
  // frame is released after `call` has returned, so `call` may answer plain values but not a local
  // reference.
  if (!wrapper.object) return absent;
  JNIEnv* env = jni::Env();
  jni::LocalFrame frame(env);
  return call(env, wrapper.object.get());
}

void CallVoidString(Wrapper& wrapper, const char* method, const std::string& a) {
  // The 0 has no meaning; it only gives OnWrapper a result type for a call that answers nothing.
  OnWrapper(wrapper, 0, [&](JNIEnv* env, jobject object) {
    jmethodID id = wrapper.method(env, method, "(Ljava/lang/String;)V");
    env->CallVoidMethod(object, id, jni::NewString(env, a));
    jni::Checked(env, method);
    return 0;
  });
}

void CallVoidStrings(Wrapper& wrapper, const char* method, const std::string& a, const std::string& b) {
  OnWrapper(wrapper, 0, [&](JNIEnv* env, jobject object) {
    jmethodID id = wrapper.method(env, method, "(Ljava/lang/String;Ljava/lang/String;)V");
    env->CallVoidMethod(object, id, jni::NewString(env, a), jni::NewString(env, b));
    jni::Checked(env, method);
    return 0;
  });
}

bool CallBoolString(Wrapper& wrapper, const char* method, const std::string& a) {
  return OnWrapper(wrapper, false, [&](JNIEnv* env, jobject object) {
    jmethodID id = wrapper.method(env, method, "(Ljava/lang/String;)Z");
    // The answer is kept first but used only after the exception test, because it means nothing
    // when the call has raised.
    const jboolean answer = env->CallBooleanMethod(object, id, jni::NewString(env, a));
    jni::Checked(env, method);
    return answer == JNI_TRUE;
  });
}

// The decimal text of a number, in the form java.lang.Double(String) reads.
std::string NumberText(double value) {
  // Java reads "NaN" and "Infinity", whereas to_chars would write "nan" and "inf", which
  // Double(String) refuses.
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buffer[64];
  // Writes the shortest text that reads back as the same double, whatever the locale: 2.5 gives
  // "2.5" and 100000 gives "1e+05", which Java reads too. The longest such text has 24 characters,
  // so it fits the buffer.
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::string();
}

}  // namespace

// --- the system -----------------------------------------------------------------------------

ZRPluginSDKAndroid::ZRPluginSDKAndroid() {
  JNIEnv* env = jni::Env();
  jni::LocalFrame frame(env);
  JavaState& s = S();
  s.m_ZRPluginSDKJavaClass.reset(jni::FindClass(env, Utils::ZRPluginSDKClassName));
  // Found here, on the thread that runs the game, whose class loader knows the app's classes.
  jclass proxy = jni::FindClass(env, Utils::ZRADSListenerProxyClassName);
  // The natives are registered before the class is stored, so InitADS cannot create a proxy whose
  // methods have no function behind them.
  RegisterProxyNatives(env, proxy);
  s.proxyClass.reset(proxy);
}

void ZRPluginSDKAndroid::InitADS(const std::string& adsCfg, float scaleFactor) {
  JNIEnv* env = jni::Env();
  jni::LocalFrame frame(env);
  JavaState& s = S();
  auto proxyClass = static_cast<jclass>(s.proxyClass.get());
  jmethodID ctor = env->GetMethodID(proxyClass, "<init>", "()V");
  if (!ctor) jni::Check(env, "ZRADSListenerProxy()");
  jobject proxy = env->NewObject(proxyClass, ctor);
  jni::Checked(env, "new ZRADSListenerProxy");
  // Stored before InitAds is called. If that call throws, the new listener is held while the
  // wrapper and the plugin remain those of the earlier initialisation, if there was one.
  s.m_ZRADSListener.reset(proxy);
  // The signature names the interface the Java method declares, not the proxy's own class; JNI
  // matches the declared types literally.
  jmethodID init = jni::StaticMethodOf(env, SdkClass(), "InitAds",
                                       "(Ljava/lang/String;FLcom/zarn/zrpluginsdk/ZRADSListener;)Ljava/lang/Object;");
  jobject wrapper = env->CallStaticObjectMethod(SdkClass(), init, jni::NewString(env, adsCfg),
                                                static_cast<jfloat>(scaleFactor), proxy);
  jni::Checked(env, "InitAds");
  s.m_ZRADSWarpper.reset(wrapper);
  // Plugins handed out earlier keep working after a second initialisation, since they too look up
  // the current wrapper at each call.
  s.m_ZRADSPlugin = std::make_shared<ZRADSPluginAndroid>();
}

void ZRPluginSDKAndroid::InitAnalysis(const std::string& analysisCfg) {
  JavaState& s = S();
  // When this throws, the next line is not reached, so AnalysisPlugin still answers null if it did
  // before.
  InitWrapper(s.m_ZRAnalysisWrapper, "InitAnalysis", analysisCfg);
  s.m_ZRAnalysisPlugin = std::make_shared<ZRAnalysisPluginAndroid>();
}

void ZRPluginSDKAndroid::InitOtherSDK(const std::string& otherSDKCfg) {
  JavaState& s = S();
  InitWrapper(s.m_ZROtherSDKWrapper, "InitOtherSDK", otherSDKCfg);
  s.m_ZROtherSDKPlugin = std::make_shared<ZROtherSDKPluginAndroid>();
}

void ZRPluginSDKAndroid::ExiteGame() {
  JNIEnv* env = jni::Env();
  jni::LocalFrame frame(env);
  // The Java method is looked up by this exact spelling; changing it here alone makes the lookup
  // fail.
  jmethodID id = jni::StaticMethodOf(env, SdkClass(), "ExiteGame", "()V");
  env->CallStaticVoidMethod(SdkClass(), id);
  jni::Checked(env, "ExiteGame");
}

std::string ZRPluginSDKAndroid::ChannelName() {
  JNIEnv* env = jni::Env();
  jni::LocalFrame frame(env);
  jmethodID id = jni::StaticMethodOf(env, SdkClass(), "GetChannelName", "()Ljava/lang/String;");
  auto name = static_cast<jstring>(env->CallStaticObjectMethod(SdkClass(), id));
  jni::Checked(env, "GetChannelName");
  // The text is copied into the result before the frame's destructor releases `name`.
  return jni::ToUtf8(env, name);
}

// The caller shares ownership, so a plugin it holds outlives Reset.
std::shared_ptr<ZRADSPlugin> ZRPluginSDKAndroid::ADSPlugin() { return S().m_ZRADSPlugin; }
std::shared_ptr<ZRAnalysisPlugin> ZRPluginSDKAndroid::AnalysisPlugin() { return S().m_ZRAnalysisPlugin; }
std::shared_ptr<ZROtherSDKPlugin> ZRPluginSDKAndroid::OtherSDKPlugin() { return S().m_ZROtherSDKPlugin; }

// Empties the wrappers, the listener and the plugins but keeps the two class references. A plugin
// the game still holds then finds an empty wrapper: its calls do nothing and its questions answer
// false.
void ZRPluginSDKAndroid::Reset() {
  JavaState& s = S();
  s.m_ZRADSWarpper.reset(nullptr);
  s.m_ZRAnalysisWrapper.reset(nullptr);
  s.m_ZROtherSDKWrapper.reset(nullptr);
  s.m_ZRADSListener.reset();
  s.m_ZRADSPlugin.reset();
  s.m_ZRAnalysisPlugin.reset();
  s.m_ZROtherSDKPlugin.reset();
}

// --- the plugins ----------------------------------------------------------------------------

void ZRADSPluginAndroid::Create(const std::string& name) { CallVoidString(S().m_ZRADSWarpper, "Create", name); }
void ZRADSPluginAndroid::LoadAds(const std::string& name) { CallVoidString(S().m_ZRADSWarpper, "LoadAds", name); }
void ZRADSPluginAndroid::ShowAds(const std::string& name) { CallVoidString(S().m_ZRADSWarpper, "ShowAds", name); }
void ZRADSPluginAndroid::HideAds(const std::string& name) { CallVoidString(S().m_ZRADSWarpper, "HideAds", name); }
bool ZRADSPluginAndroid::AdsIsReady(const std::string& name) {
  return CallBoolString(S().m_ZRADSWarpper, "AdsIsReady", name);
}
void ZRADSPluginAndroid::ForceUpdatePosition(const std::string& name, int x, int y) {
  Wrapper& w = S().m_ZRADSWarpper;
  OnWrapper(w, 0, [&](JNIEnv* env, jobject object) {
    // Two ints follow the String here, so the shared helpers do not fit, but the id is cached in
    // the same wrapper.
    jmethodID id = w.method(env, "ForceUpdatePosition", "(Ljava/lang/String;II)V");
    env->CallVoidMethod(object, id, jni::NewString(env, name), static_cast<jint>(x), static_cast<jint>(y));
    jni::Checked(env, "ForceUpdatePosition");
    return 0;
  });
}
void ZRADSPluginAndroid::Destory(const std::string& name) { CallVoidString(S().m_ZRADSWarpper, "Destory", name); }
bool ZRADSPluginAndroid::IsPermission(const std::string& name) {
  return CallBoolString(S().m_ZRADSWarpper, "IsPermission", name);
}

void ZRAnalysisPluginAndroid::CustomEvent(const std::string& eventID, const QNAnalysisParams& parameters) {
  Wrapper& w = S().m_ZRAnalysisWrapper;
  OnWrapper(w, 0, [&](JNIEnv* env, jobject object) {
    jobject map = nullptr;
    if (!parameters.empty()) {
      jclass mapClass = jni::FindClass(env, "java.util.HashMap");
      jmethodID ctor = env->GetMethodID(mapClass, "<init>", "(I)V");
      if (!ctor) jni::Check(env, "HashMap(int)");
      // The size is only the initial capacity. With Java's default load factor of 0.75 a map made
      // for 16 pairs grows once more than 12 are in it.
      map = env->NewObject(mapClass, ctor, static_cast<jint>(parameters.size()));
      jni::Checked(env, "new HashMap");
      jmethodID put = env->GetMethodID(mapClass, "put", "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;");
      if (!put) jni::Check(env, "HashMap.put");
      // Class and constructor are looked up once ahead of the loop and belong to the outer frame,
      // so they outlast the frames of the pairs.
      jclass doubleClass = jni::FindClass(env, "java.lang.Double");
      jmethodID fromText = env->GetMethodID(doubleClass, "<init>", "(Ljava/lang/String;)V");
      if (!fromText) jni::Check(env, "Double(String)");
      for (const auto& [key, value] : parameters) {
        // Each pair in its own frame: a large map does not outgrow the call's frame.
        jni::LocalFrame pair(env, 4);
        // Four slots are enough for a pair: a number needs its text, the Double, the key and the
        // value that put answers.
        jobject javaValue = nullptr;
        if (const auto* text = std::get_if<std::string>(&value)) {
          javaValue = jni::NewString(env, *text);
        } else {
          // A number by its decimal text; an absent value is the empty text, which Java
          // refuses (NumberFormatException, an error of this call), as callers never send one.
          const auto* number = std::get_if<double>(&value);
          javaValue = env->NewObject(doubleClass, fromText, jni::NewString(env, number ? NumberText(*number) : ""));
          jni::Checked(env, "new Double");
        }
        // The map keeps its own references to key and value, so both survive the release of the
        // pair's frame.
        jobject previous = env->CallObjectMethod(map, put, jni::NewString(env, key), javaValue);
        jni::Checked(env, "HashMap.put");
        (void)previous;
      }
    }
    jmethodID id = w.method(env, "CustomEvent", "(Ljava/lang/String;Ljava/util/HashMap;)V");
    // `map` is still null when there were no parameters, and is passed to Java like that.
    env->CallVoidMethod(object, id, jni::NewString(env, eventID), map);
    jni::Checked(env, "CustomEvent");
    return 0;
  });
}

void ZRAnalysisPluginAndroid::onBegin(const std::string& missionID) {
  CallVoidString(S().m_ZRAnalysisWrapper, "onBegin", missionID);
}
void ZRAnalysisPluginAndroid::onCompleted(const std::string& missionID) {
  CallVoidString(S().m_ZRAnalysisWrapper, "onCompleted", missionID);
}
void ZRAnalysisPluginAndroid::onFaild(const std::string& missionID, const std::string& failedCause) {
  // Both arguments are Strings, so swapping them would still compile and run: the mission comes
  // first, the cause second.
  CallVoidStrings(S().m_ZRAnalysisWrapper, "onFaild", missionID, failedCause);
}

void ZROtherSDKPluginAndroid::CustomMethod(const std::string& sdkName, const std::string& methodName) {
  CallVoidStrings(S().m_ZROtherSDKWrapper, "CustomMethod", sdkName, methodName);
}

}  // namespace Zarn::ZRPluginSDK::Android
