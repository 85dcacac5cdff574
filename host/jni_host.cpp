/*
 * Carries calls both ways between the game and its Java classes. Going out, a host method hands
 * its Java name to a helper that gets this thread's JNIEnv, looks the method up, calls it and
 * clears a thrown exception, so a failed call ends in a default or in nothing. Coming in,
 * registered native functions turn Java strings and arrays into C++ data for the host callbacks.
 * The VM pointer and the two global class references are shared by all threads, while a JNIEnv and
 * local references belong to one. Jni_Host_On_Load comes first, on a thread the VM already knows.
 */
#include "host/jni_host.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

#include "engine/log.h"
#include "host/host_bridge.h"
#include "host/host_callbacks.h"
#include "host/utf_text.h"

namespace {

// Used both to ask the VM for an environment and as the answer at load time, so the two cannot
// drift apart.
constexpr jint kJniVersion = JNI_VERSION_1_6;
// One String argument and no result; the native tables and the outgoing text calls share it.
const char kTextSignature[] = "(Ljava/lang/String;)V";

// The desktop JDK's jni.h and the phone's differ in this parameter's type.
jint Attach(JavaVM* vm, JNIEnv** env) {
#ifdef __ANDROID__
  return vm->AttachCurrentThread(env, nullptr);
#else
  return vm->AttachCurrentThread(reinterpret_cast<void**>(env), nullptr);
#endif
}

// A thread that the bridge attached to the VM is detached when it ends.
struct Attached_Thread {
  // Stays null on threads that Java started or that something else attached, so those are not
  // detached here.
  JavaVM* vm = nullptr;
  ~Attached_Thread() {
    if (vm) vm->DetachCurrentThread();
  }
};
// One per thread. Its destructor runs at the thread's end, so an attached thread stays attached
// between calls and pays for attaching once.
thread_local Attached_Thread t_Attached;

// Each missing method is reported once; the calls themselves skip quietly.
void Report_Missing(const char* name, const char* signature) {
  // Host calls may come from more than one thread, and the set is shared by all of them.
  static std::mutex mutex;
  static std::set<std::string> reported;
  std::lock_guard<std::mutex> lock(mutex);
  // The key joins name and signature, so the same name with another signature gets its own line.
  // The second part of insert's result is true only when the key is new.
  if (reported.insert(std::string(name) + signature).second)
    engine::log("===>> Host: %s %s not available", name, signature);
}

// A Java exception thrown by the host's method is reported and cleared.
bool Threw(JNIEnv* env, const char* name) {
  // Has to follow each call into Java: while an exception is pending, most JNI functions may not
  // be called. Callers with a result use the answer to choose their fallback.
  if (!env->ExceptionCheck()) return false;
  env->ExceptionClear();
  engine::log("===>> Host: %s threw an exception", name);
  return true;
}

// A local reference deleted when it goes out of scope: the render thread runs
// for ever without returning to Java, so its local references never go by themselves.
class Local_Ref {
 public:
  // Takes over the reference, and null is accepted. The object must be destroyed on the thread
  // that created it, because both the environment and the reference belong to that thread.
  Local_Ref(JNIEnv* env, jobject object) : env_(env), object_(object) {}
  ~Local_Ref() {
    if (object_) env_->DeleteLocalRef(object_);
  }
  // A copy would delete the same reference twice.
  Local_Ref(const Local_Ref&) = delete;
  Local_Ref& operator=(const Local_Ref&) = delete;
  jobject get() const { return object_; }

 private:
  JNIEnv* env_;
  jobject object_;
};

// Returns a global reference that the caller must delete, or null when the class is not found.
// Jni_Host keeps the result for its whole life and uses it on other threads, which a local
// reference does not allow.
jclass Find_Class(JNIEnv* env, const std::string& name) {
  jclass found = env->FindClass(name.c_str());
  if (!found) {
    // A failed FindClass leaves an exception pending, which would spoil the next JNI call.
    env->ExceptionClear();
    engine::log("===>> Host: class %s not found", name.c_str());
    return nullptr;
  }
  jclass global = static_cast<jclass>(env->NewGlobalRef(found));
  env->DeleteLocalRef(found);
  return global;
}

// The ranges are the control codes below the space, then DEL and the block after it up to 0x9F.
// char16_t is unsigned, so the first test needs no lower bound.
bool Is_Control(char16_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }
// A character above U+FFFF takes two units, a high one and then a low one: U+1F600 is D83D DE00.
bool Is_High_Surrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool Is_Low_Surrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// A character the shop's label cannot show: a control character (a line break
// would split the label, and the text goes into the log) or half a surrogate pair.
bool Has_Unshowable(const std::u16string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    // A low half met here has no high half before it, since the low half of a proper pair is
    // stepped over below.
    if (Is_Control(text[i]) || Is_Low_Surrogate(text[i])) return true;
    if (Is_High_Surrogate(text[i])) {
      // The end of the text is tested first, so a high half in last place counts as broken without
      // a look past it.
      if (i + 1 == text.size() || !Is_Low_Surrogate(text[i + 1])) return true;
      // Skips the partner, which would otherwise be taken for a stray low half on the next round.
      ++i;
    }
  }
  return false;
}

// The start of a host's text as a log line may quote it: at most `max_bytes`
// of UTF-8, cut on a character boundary, control characters as '?'.
std::string Log_Excerpt(std::u16string text, size_t max_bytes) {
  // The text was passed by value, so these changes do not reach the caller's string.
  for (char16_t& c : text)
    if (Is_Control(c)) c = u'?';
  // The caller may have cut the text between the two halves of a pair; the half left at the end is
  // dropped before the conversion.
  if (!text.empty() && Is_High_Surrogate(text.back())) text.pop_back();
  std::string utf8 = Utf16_To_Utf8(text);
  if (utf8.size() <= max_bytes) return utf8;
  // Steps back while the byte at the cut is a continuation byte (10xxxxxx). With max_bytes 4,
  // "ab€c" is 61 62 E2 82 AC 63: the cut moves from 4 to 3 to 2, and "ab" is left.
  size_t cut = max_bytes;
  while (cut > 0 && (static_cast<unsigned char>(utf8[cut]) & 0xC0) == 0x80) --cut;
  return utf8.substr(0, cut);
}

// The store's price as the shop may show it, or "" with the reason logged.
std::string Checked_Price(JNIEnv* env, jstring text, int index, size_t max_bytes) {
  // Counts UTF-16 units, not bytes. The text must not be null, which priceIAB checks before it
  // calls.
  const size_t length = static_cast<size_t>(env->GetStringLength(text));
  // UTF-8 takes at least one byte for each UTF-16 unit: a longer string is over
  // the cap, and only its start is read.
  std::u16string chars(std::min(length, max_bytes + 1), u'\0');
  // GetStringRegion copies into our own buffer, so nothing has to be released afterwards.
  if (!chars.empty())
    env->GetStringRegion(text, 0, static_cast<jsize>(chars.size()), reinterpret_cast<jchar*>(&chars[0]));
  std::string price = Utf16_To_Utf8(chars);
  // The unit count catches a string that was read only in part; the byte count catches short text
  // with wide characters. With a cap of 32, eleven euro signs are 11 units but 33 bytes and are
  // refused.
  if (length > max_bytes || price.size() > max_bytes) {
    engine::log("===>> Host: priceIAB(%d) answered more than %zu bytes (\"%s...\"); the offer shows no price", index,
                max_bytes, Log_Excerpt(chars, max_bytes).c_str());
    return std::string();
  }
  // Comes after the length test because a text cut for reading may end in half a pair, which would
  // then be logged as the wrong reason.
  if (Has_Unshowable(chars)) {
    engine::log("===>> Host: priceIAB(%d) answered control characters or half a character (\"%s\"); the offer shows "
                "no price", index, Log_Excerpt(chars, max_bytes).c_str());
    return std::string();
  }
  return price;
}

// Native entry points: the host's answers, handed to host/host_callbacks.h.
void JNICALL Native_GooglePlayConnectFinish(JNIEnv*, jobject, jint result) { GooglePlayConnectFinish(result); }
void JNICALL Native_GooglePlayDisconnectFinish(JNIEnv*, jobject, jint result) { GooglePlayDisconnectFinish(result); }
void JNICALL Native_InAppBillingResult(JNIEnv*, jobject, jint result) { InAppBillingResult(result); }
void JNICALL Native_TestSignIn(JNIEnv*, jobject, jint value) { TestSignIn(value); }
void JNICALL Native_ContryKr(JNIEnv*, jobject, jint value) { ContryKr(value); }
// The converted text is a temporary, so the pointer passed on is valid only until the callback
// returns. The other text callbacks work the same way.
void JNICALL Native_LanguageMy(JNIEnv* env, jobject, jstring text) {
  LanguageMy(Host_String_Text(env, text).c_str());
}
void JNICALL Native_StorageDirectory(JNIEnv* env, jobject, jstring text) {
  StorageDirectory(Host_String_Text(env, text).c_str());
}
void JNICALL Native_InterstitialAdClose(JNIEnv*, jobject, jint ignored) { InterstitialAdClose(ignored); }
void JNICALL Native_cppOKtoGiveV4VCReward(JNIEnv*, jobject) { cppOKtoGiveV4VCReward(); }
void JNICALL Native_GoogleCloudLoad(JNIEnv* env, jobject, jbyteArray bytes) {
  // A null array is treated as an empty one. The bytes are copied into this vector, which is freed
  // on return, so the pointer handed on lasts only for the call.
  std::vector<uint8_t> data(bytes ? static_cast<size_t>(env->GetArrayLength(bytes)) : 0);
  if (!data.empty())
    env->GetByteArrayRegion(bytes, 0, static_cast<jsize>(data.size()), reinterpret_cast<jbyte*>(data.data()));
  GoogleCloudLoad(data.data(), data.size());
}
void JNICALL Native_GoogleCloudDate(JNIEnv* env, jobject, jstring text) {
  GoogleCloudDate(Host_String_Text(env, text).c_str());
}
void JNICALL Native_GoogleCloudSaveResult(JNIEnv*, jobject, jint result) { GoogleCloudSaveResult(result); }
void JNICALL Native_GoogleCloudLoadResult(JNIEnv*, jobject, jint result) { GoogleCloudLoadResult(result); }
void JNICALL Native_GoogleCloudSaveCall(JNIEnv*, jobject, jint value) { GoogleCloudSaveCall(value); }
void JNICALL Native_cppReturnNativeAdElements(JNIEnv* env, jobject, jstring t0, jstring t1, jstring t2, jstring t3,
                                               jstring t4, jstring t5, jstring t6, jstring t7, jstring t8) {
  const jstring strings[9] = {t0, t1, t2, t3, t4, t5, t6, t7, t8};
  // These strings own the characters that the pointers refer to, so they must stay alive and
  // unchanged until the callback returns. A null Java string becomes "" and not a null pointer.
  std::string texts[9];
  const char* pointers[9];
  for (int i = 0; i < 9; ++i) {
    texts[i] = Host_String_Text(env, strings[i]);
    pointers[i] = texts[i].c_str();
  }
  cppReturnNativeAdElements(pointers);
}

// One native method: its Java name, its JNI signature and the C++ function behind it.
struct Native_Entry {
  const char* name;
  const char* signature;
  void* function;
};

// The cast to void* hides the parameter list from the compiler, so a change to a function's
// parameters has to be matched by hand in its signature here and in the Java declaration.
const Native_Entry kHelperNatives[] = {
    {"GooglePlayConnectFinish", "(I)V", reinterpret_cast<void*>(Native_GooglePlayConnectFinish)},
    {"GooglePlayDisconnectFinish", "(I)V", reinterpret_cast<void*>(Native_GooglePlayDisconnectFinish)},
};

const Native_Entry kActivityNatives[] = {
    {"InAppBillingResult", "(I)V", reinterpret_cast<void*>(Native_InAppBillingResult)},
    {"TestSignIn", "(I)V", reinterpret_cast<void*>(Native_TestSignIn)},
    {"ContryKr", "(I)V", reinterpret_cast<void*>(Native_ContryKr)},
    {"LanguageMy", kTextSignature, reinterpret_cast<void*>(Native_LanguageMy)},
    {"StorageDirectory", kTextSignature, reinterpret_cast<void*>(Native_StorageDirectory)},
    {"InterstitialAdClose", "(I)V", reinterpret_cast<void*>(Native_InterstitialAdClose)},
    {"cppOKtoGiveV4VCReward", "()V", reinterpret_cast<void*>(Native_cppOKtoGiveV4VCReward)},
    {"GoogleCloudLoad", "([B)V", reinterpret_cast<void*>(Native_GoogleCloudLoad)},
    {"GoogleCloudDate", kTextSignature, reinterpret_cast<void*>(Native_GoogleCloudDate)},
    {"GoogleCloudSaveResult", "(I)V", reinterpret_cast<void*>(Native_GoogleCloudSaveResult)},
    {"GoogleCloudLoadResult", "(I)V", reinterpret_cast<void*>(Native_GoogleCloudLoadResult)},
    {"GoogleCloudSaveCall", "(I)V", reinterpret_cast<void*>(Native_GoogleCloudSaveCall)},
    {"cppReturnNativeAdElements",
     "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;"
     "Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
     reinterpret_cast<void*>(Native_cppReturnNativeAdElements)},
};

// Taking the table by reference to an array lets the compiler supply its length, so a new row
// needs no count changed elsewhere.
template <size_t N>
int Register_On(JNIEnv* env, const std::string& class_name, const Native_Entry (&entries)[N]) {
  jclass found = env->FindClass(class_name.c_str());
  if (!found) {
    env->ExceptionClear();
    engine::log("===>> Host: class %s not found; its natives are not registered", class_name.c_str());
    return 0;
  }
  int registered = 0;
  for (const Native_Entry& e : entries) {
    // The JDK's structure has non-const text pointers, hence the casts. The string literals
    // themselves are not written to.
    JNINativeMethod method{const_cast<char*>(e.name), const_cast<char*>(e.signature), e.function};
    if (env->RegisterNatives(found, &method, 1) == JNI_OK) {
      ++registered;
    } else {
      // A method that the class does not declare as native leaves an exception pending; clearing
      // it lets the next row be tried.
      env->ExceptionClear();
      engine::log("===>> Host: %s declares no native %s %s", class_name.c_str(), e.name, e.signature);
    }
  }
  // The registration belongs to the class itself and outlasts this local reference.
  env->DeleteLocalRef(found);
  return registered;
}

}  // namespace

// Goes through UTF-16 because NewStringUTF expects Java's modified UTF-8, which encodes characters
// above U+FFFF differently. The result is a local reference the caller has to delete; the calls
// below wrap it in a Local_Ref.
jstring New_Host_String(JNIEnv* env, const std::string& utf8) {
  std::u16string text = Utf8_To_Utf16(utf8);
  return env->NewString(reinterpret_cast<const jchar*>(text.data()), static_cast<jsize>(text.size()));
}

// A null string gives "", so the native callbacks can pass on their arguments unchecked.
std::string Host_String_Text(JNIEnv* env, jstring text) {
  if (!text) return std::string();
  std::u16string chars(static_cast<size_t>(env->GetStringLength(text)), u'\0');
  if (!chars.empty()) env->GetStringRegion(text, 0, static_cast<jsize>(chars.size()), reinterpret_cast<jchar*>(&chars[0]));
  return Utf16_To_Utf8(chars);
}

// With both classes complete the count is 15, two from the helper and thirteen from the activity.
// A class that is not found adds 0 and does not stop the other.
int Register_Host_Natives(JNIEnv* env, const Jni_Host_Classes& classes) {
  int count = Register_On(env, classes.Games_Helper, kHelperNatives) + Register_On(env, classes.Activity, kActivityNatives);
  engine::log("===>> Host: %d native callbacks registered", count);
  return count;
}

// The environment is used here but not kept, because it belongs to the calling thread. When it is
// null both classes stay null, and the calls answer their defaults.
Jni_Host::Jni_Host(JavaVM* vm, JNIEnv* env, const Jni_Host_Classes& classes) : vm_(vm) {
  if (!env) return;
  // Each class is looked up on its own, so the prices can work without the activity and the other
  // calls without the helper.
  activity_ = Find_Class(env, classes.Activity);
  helper_ = Find_Class(env, classes.Games_Helper);
}

Jni_Host::~Jni_Host() {
  // At process exit this runs on whatever thread ends the process, perhaps one
  // the VM no longer knows: attach nothing then, the reference goes with the VM.
  JNIEnv* env = nullptr;
  if (!vm_ || vm_->GetEnv(reinterpret_cast<void**>(&env), kJniVersion) != JNI_OK) return;
  if (activity_) env->DeleteGlobalRef(activity_);
  if (helper_) env->DeleteGlobalRef(helper_);
}

// Asked again for each call, since the game may call from any thread and each has its own
// environment. Null means that no call can be made.
JNIEnv* Jni_Host::Env() const {
  JNIEnv* env = nullptr;
  if (!vm_) return nullptr;
  jint status = vm_->GetEnv(reinterpret_cast<void**>(&env), kJniVersion);
  if (status == JNI_OK) return env;
  // Only a thread the VM does not know is attached; any other status, such as an unsupported
  // version, ends in the log line below.
  if (status == JNI_EDETACHED && Attach(vm_, &env) == JNI_OK) {
    // Set only after this code attached the thread itself, which leaves the detaching of other
    // threads to whoever attached them.
    t_Attached.vm = vm_;
    return env;
  }
  engine::log("===>> Host: no JNI environment on this thread");
  return nullptr;
}

bool Jni_Host::Find_Static(JNIEnv*& env, jmethodID& method, const char* name, const char* signature) const {
  return Find_Static(activity_, env, method, name, signature);
}

// On success env and method are both ready for the call. A null owner sets env to null and returns
// before the thread is attached or anything is logged.
bool Jni_Host::Find_Static(jclass owner, JNIEnv*& env, jmethodID& method, const char* name,
                           const char* signature) const {
  env = owner ? Env() : nullptr;
  if (!env) return false;
  method = env->GetStaticMethodID(owner, name, signature);
  if (method) return true;
  // A failed lookup leaves an exception pending, and it must go before the caller's next JNI call.
  env->ExceptionClear();
  Report_Missing(name, signature);
  return false;
}

// Only a true result hands the activity reference to the caller; the failure paths delete it here.
// Callers therefore wrap it in a Local_Ref straight after the test.
bool Jni_Host::Find_Instance(JNIEnv*& env, jobject& activity, jmethodID& method, const char* name,
                             const char* signature) const {
  jmethodID get_activity;
  // JNI matches the return type exactly, so the Java method must be declared as returning Object;
  // one declared with the activity's own type would not be found.
  if (!Find_Static(env, get_activity, "getActivity", "()Ljava/lang/Object;")) return false;
  activity = env->CallStaticObjectMethod(activity_, get_activity);
  if (Threw(env, "getActivity") || !activity) {
    if (activity) env->DeleteLocalRef(activity);
    engine::log("===>> Host: no activity object for %s", name);
    return false;
  }
  // Looked up in the class found at construction, so the object from getActivity has to be an
  // instance of that class.
  method = env->GetMethodID(activity_, name, signature);
  if (method) return true;
  env->ExceptionClear();
  env->DeleteLocalRef(activity);
  Report_Missing(name, signature);
  return false;
}

void Jni_Host::Static_Void(const char* name) {
  JNIEnv* env;
  jmethodID method;
  if (!Find_Static(env, method, name, "()V")) return;
  env->CallStaticVoidMethod(activity_, method);
  // There is no result to replace, but the call is still needed to clear an exception before the
  // next use of this environment.
  Threw(env, name);
}

void Jni_Host::Static_Void(const char* name, const std::string& text) {
  JNIEnv* env;
  jmethodID method;
  if (!Find_Static(env, method, name, kTextSignature)) return;
  // Can only be created after the lookup, which is what sets env. It deletes the string when the
  // method returns, after the Java call is done.
  Local_Ref argument(env, New_Host_String(env, text));
  env->CallStaticVoidMethod(activity_, method, argument.get());
  Threw(env, name);
}

void Jni_Host::Instance_Void(const char* name) {
  JNIEnv* env;
  jobject object;
  jmethodID method;
  if (!Find_Instance(env, object, method, name, "()V")) return;
  // Takes over the reference from Find_Instance, so it is also deleted when the Java method
  // throws.
  Local_Ref activity(env, object);
  env->CallVoidMethod(activity.get(), method);
  Threw(env, name);
}

void Jni_Host::Instance_Void(const char* name, const std::string& text) {
  JNIEnv* env;
  jobject object;
  jmethodID method;
  if (!Find_Instance(env, object, method, name, kTextSignature)) return;
  Local_Ref activity(env, object);
  Local_Ref argument(env, New_Host_String(env, text));
  env->CallVoidMethod(activity.get(), method, argument.get());
  Threw(env, name);
}

// The fallback covers three cases: no class or environment, no such method, and an exception,
// after which the returned value means nothing.
bool Jni_Host::Static_Bool(const char* name, bool fallback) {
  JNIEnv* env;
  jmethodID method;
  if (!Find_Static(env, method, name, "()Z")) return fallback;
  jboolean answer = env->CallStaticBooleanMethod(activity_, method);
  return Threw(env, name) ? fallback : answer == JNI_TRUE;
}

std::string Jni_Host::Static_Text(const char* name, const std::string& fallback) {
  JNIEnv* env;
  jmethodID method;
  if (!Find_Static(env, method, name, "()Ljava/lang/String;")) return fallback;
  // Wrapped before the checks, so the early return below also deletes the reference.
  Local_Ref answer(env, env->CallStaticObjectMethod(activity_, method));
  // A null answer gives the fallback, but an empty string is a valid answer and is returned as it
  // is.
  if (Threw(env, name) || !answer.get()) return fallback;
  return Host_String_Text(env, static_cast<jstring>(answer.get()));
}

// The text must equal the Java method's name letter for letter. The compiler cannot check it, so a
// mismatch shows only as a "not available" line in the log at run time.
void Jni_Host::CallGoogleHome() { Static_Void("CallGoogleHome"); }
void Jni_Host::CallShopView() { Static_Void("CallShopView"); }
void Jni_Host::FanPageView() { Static_Void("FanPageView"); }
void Jni_Host::ShareView() { Static_Void("ShareView"); }
void Jni_Host::ReviewView() { Static_Void("ReviewView"); }
void Jni_Host::MessageShow(const std::string& text) { Static_Void("MessageShow", text); }
void Jni_Host::ZK_AD_ad(const std::string& link) { Static_Void("ZK_AD_ad", link); }
void Jni_Host::Open_Page(const std::string& address) { Static_Void("Open_Page", address); }

void Jni_Host::GoogleInit() { Static_Void("GoogleInit"); }
// Called on the activity object, unlike its neighbours. Static and instance methods are looked up
// separately in JNI, so choosing the wrong helper makes an existing method look missing.
void Jni_Host::GoogleAutoLogIn() { Instance_Void("GoogleAutoLogIn"); }

// Written out because no other host method returns an int. It falls back in the same cases as
// Static_Bool.
int Jni_Host::GoogleIsSigned() {
  JNIEnv* env;
  jmethodID method;
  if (!Find_Static(env, method, "GoogleIsSigned", "()I")) return kHostDefaultSigned;
  jint answer = env->CallStaticIntMethod(activity_, method);
  return Threw(env, "GoogleIsSigned") ? kHostDefaultSigned : answer;
}

void Jni_Host::GoogleLogIn() { Static_Void("GoogleLogIn"); }
void Jni_Host::GoogleLogOut() { Static_Void("GoogleLogOut"); }
void Jni_Host::SendReaderBoardStage(const std::string& text) { Static_Void("SendReaderBoardStage", text); }
void Jni_Host::SendReaderBoardScore(const std::string& text) { Static_Void("SendReaderBoardScore", text); }
void Jni_Host::ShowReaderBoard() { Instance_Void("ShowReaderBoard"); }
void Jni_Host::SendAchievementBoardID(const std::string& id) { Static_Void("SendAchievementBoardID", id); }
void Jni_Host::ShowAchievementBoard() { Instance_Void("ShowAchievementBoard"); }

void Jni_Host::sendEvent(const std::string& category, const std::string& action, const std::string& label) {
  JNIEnv* env;
  jobject object;
  jmethodID method;
  if (!Find_Instance(env, object, method, "sendEvent", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"))
    return;
  Local_Ref activity(env, object);
  // Each string has its own owner, and all three stay alive until the Java call has returned.
  Local_Ref a(env, New_Host_String(env, category)), b(env, New_Host_String(env, action)),
      c(env, New_Host_String(env, label));
  env->CallVoidMethod(activity.get(), method, a.get(), b.get(), c.get());
  Threw(env, "sendEvent");
}

void Jni_Host::Send_Stage_Clear(const std::string& text) { Instance_Void("Send_Stage_Clear", text); }
void Jni_Host::Send_Stage_Over(const std::string& text) { Instance_Void("Send_Stage_Over", text); }
void Jni_Host::Send_Multi(const std::string& text) { Instance_Void("Send_Multi", text); }

void Jni_Host::ShowADMob() { Static_Void("ShowADMob"); }
void Jni_Host::HideADMob() { Static_Void("HideADMob"); }
void Jni_Host::ShowADMob_Mid() { Static_Void("ShowADMob_Mid"); }
void Jni_Host::HideADMob_Mid() { Static_Void("HideADMob_Mid"); }
void Jni_Host::showMediatedIntersConfig() { Static_Void("showMediatedIntersConfig"); }
void Jni_Host::showMediatedVideoAdConfig() { Static_Void("showMediatedVideoAdConfig"); }
bool Jni_Host::isMediatedVideoAdReady() { return Static_Bool("isMediatedVideoAdReady", kHostDefaultVideoReady); }
void Jni_Host::fbanNativeAdLoad() { Static_Void("fbanNativeAdLoad"); }
void Jni_Host::fbanNativeAdLogImpression() { Static_Void("fbanNativeAdLogImpression"); }
void Jni_Host::fbanNativeAdHandleClick() { Static_Void("fbanNativeAdHandleClick"); }

// Java receives its own copy of the bytes, so the caller may reuse or free its buffer as soon as
// this returns. The size has to fit in a jsize, which is a signed 32-bit number.
void Jni_Host::cloudsave(const uint8_t* bytes, size_t size) {
  JNIEnv* env;
  jmethodID method;
  if (!Find_Static(env, method, "cloudsave", "([B)V")) return;
  jbyteArray array = env->NewByteArray(static_cast<jsize>(size));
  // A null array means that the VM could not create it and left an exception pending; Threw clears
  // and logs it, and nothing is saved.
  if (!array) {
    Threw(env, "cloudsave");
    return;
  }
  Local_Ref snapshot(env, array);
  // With size 0 the pointer is not touched, and Java is still called, with an empty array.
  if (size) env->SetByteArrayRegion(array, 0, static_cast<jsize>(size), reinterpret_cast<const jbyte*>(bytes));
  env->CallStaticVoidMethod(activity_, method, array);
  Threw(env, "cloudsave");
}

void Jni_Host::cloudload() { Static_Void("cloudload"); }

// The index goes to Java unchanged, with no range test here. The call returns no result; the
// native InAppBillingResult brings one back separately.
void Jni_Host::purchaseIAB(int index) {
  JNIEnv* env;
  jobject object;
  jmethodID method;
  if (!Find_Instance(env, object, method, "purchaseIAB", "(I)V")) return;
  Local_Ref activity(env, object);
  env->CallVoidMethod(activity.get(), method, static_cast<jint>(index));
  Threw(env, "purchaseIAB");
}

// The one outgoing call made on the helper class and not on the activity. All failures give "",
// but a missing method is logged once while a bad answer is logged each time.
std::string Jni_Host::priceIAB(int index) {
  JNIEnv* env;
  jmethodID method;
  if (!Find_Static(helper_, env, method, "priceIAB", "(I)Ljava/lang/String;")) return std::string();
  Local_Ref answer(env, env->CallStaticObjectMethod(helper_, method, static_cast<jint>(index)));
  if (Threw(env, "priceIAB")) return std::string();
  // Checked after the exception, because a method that threw also gives no usable object, and that
  // case has already been logged.
  if (!answer.get()) {
    engine::log("===>> Host: priceIAB(%d) answered no text; the offer shows no price", index);
    return std::string();
  }
  return Checked_Price(env, static_cast<jstring>(answer.get()), index, kMaxPriceBytes);
}

std::string Jni_Host::GetContry() { return Static_Text("GetContry", kHostDefaultCountry); }
bool Jni_Host::IsOnline() { return Static_Bool("IsOnline", kHostDefaultOnline); }
void Jni_Host::setConfigJSONOnJAVA(const std::string& json) { Static_Void("setConfigJSONOnJAVA", json); }
std::string Jni_Host::getVersionStr() { return Static_Text("getVersionStr", kHostDefaultVersion); }

// Only asks for the environment and does not attach, since the thread that loads the library is
// one the VM already knows.
jint Jni_Host_On_Load(JavaVM* vm, const Jni_Host_Classes& classes) {
  JNIEnv* env = nullptr;
  if (!vm || vm->GetEnv(reinterpret_cast<void**>(&env), kJniVersion) != JNI_OK) return JNI_ERR;
  // The count is not tested: a class that lacks some natives, or is not found, does not stop the
  // library from loading.
  Register_Host_Natives(env, classes);
  // The bridge takes ownership of the host. The class lookups happen in this constructor, while
  // still on the loading thread, because a thread attached later may not see the application's
  // classes.
  Host_Install(std::make_unique<Jni_Host>(vm, env, classes));
  return kJniVersion;
}
