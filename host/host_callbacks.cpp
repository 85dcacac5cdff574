/*
 * Carries the host's answers from whatever thread they arrive on to the game's handlers. An entry
 * point logs on the calling thread, turns its arguments into values it owns and passes them to
 * Answer, which hands a closure to Run_On_Frame_Thread. The closure names a field of the shared
 * handler table and reads it when it runs, so an answer that waited in the queue meets the
 * handlers installed by then.
 */
#include "host/host_callbacks.h"

#include <string>
#include <utility>

#include "engine/log.h"
#include "host/frame_thread.h"

namespace {

Host_Answers& Answers() {
  static Host_Answers answers;
  return answers;
}

// Copies the text, since the closure may run after the host's pointer has gone; a std::string must
// not be built from null.
std::string Text(const char* text) { return text ? std::string(text) : std::string(); }

// The handler `member` of the installed answers with `value`, on the frame thread.
template <class Handler, class Value>
void Answer(Handler Host_Answers::*member, Value value) {
  // Captures the value by copy, so nothing in the closure refers to the caller's stack.
  Run_On_Frame_Thread([member, value] {
    const Handler& handler = Answers().*member;
    // Calling an empty std::function throws std::bad_function_call, so a field left unset is
    // skipped.
    if (handler) handler(value);
  });
}

// The overload for handlers that take no value.
void Answer(std::function<void()> Host_Answers::*member) {
  Run_On_Frame_Thread([member] {
    const std::function<void()>& handler = Answers().*member;
    if (handler) handler();
  });
}

}  // namespace

// Replaces the whole table: a field left empty in `answers` loses its earlier handler.
void Set_Host_Answers(Host_Answers answers) { Answers() = std::move(answers); }

const Host_Answers& Get_Host_Answers() { return Answers(); }

void GooglePlayConnectFinish(int result) {
  engine::log("===>> GooglePlayConnectFinish : %d", result);
  Answer(&Host_Answers::Sign_In_Finished, result);
}

void GooglePlayDisconnectFinish(int result) {
  engine::log("===>> GooglePlayDisconnectFinish : %d", result);
  Answer(&Host_Answers::Sign_Out_Finished, result);
}

void InAppBillingResult(int result) {
  engine::log("===>> InAppBillingResult : %d", result);
  Answer(&Host_Answers::Purchase_Finished, result);
}

void TestSignIn(int value) {
  engine::log("===>> TestSignIn : %d", value);
  Answer(&Host_Answers::Test_Sign_In, value);
}

void ContryKr(int value) {
  engine::log("===>> ContryKr : %d", value);
  Answer(&Host_Answers::Country_Korea, value);
}

void LanguageMy(const char* text) {
  std::string language = Text(text);
  engine::log("===>> LanguageMy : %s", language.c_str());
  Answer(&Host_Answers::Device_Language, language);
}

void StorageDirectory(const char* text) {
  std::string directory = Text(text);
  engine::log("===>> StorageDirectory : %s", directory.c_str());
  Answer(&Host_Answers::Storage_Directory, directory);
}

// The number reaches the log but not the handler.
void InterstitialAdClose(int ignored) {
  engine::log("===>> InterstitialAdClose : %d", ignored);
  Answer(&Host_Answers::Interstitial_Closed);
}

void cppOKtoGiveV4VCReward() {
  engine::log("===>> cppOKtoGiveV4VCReward");
  Answer(&Host_Answers::Video_Reward);
}

void GoogleCloudLoad(const uint8_t* bytes, size_t size) {
  // A null pointer counts as zero bytes whatever the size says: null with 10 gives an empty
  // vector, and the handler still runs with it.
  std::vector<uint8_t> received(bytes, bytes + (bytes ? size : 0));
  engine::log("===>> GoogleCloudLoad : %zu bytes", received.size());
  Answer(&Host_Answers::Cloud_Load, std::move(received));
}

void GoogleCloudDate(const char* text) {
  std::string date = Text(text);
  engine::log("===>> GoogleCloudDate : %s", date.c_str());
  Answer(&Host_Answers::Cloud_Date, date);
}

void GoogleCloudSaveResult(int result) {
  engine::log("===>> GoogleCloudSaveResult : %d", result);
  Answer(&Host_Answers::Cloud_Save_Result, result);
}

void GoogleCloudLoadResult(int result) {
  engine::log("===>> GoogleCloudLoadResult : %d", result);
  Answer(&Host_Answers::Cloud_Load_Result, result);
}

// The handler is told that a save is wanted, without the value.
void GoogleCloudSaveCall(int value) {
  engine::log("===>> GoogleCloudSaveCall : %d", value);
  Answer(&Host_Answers::Cloud_Save_Asked);
}

// A null array or null first text is logged as empty, because %s must not be given a null pointer.
void cppReturnNativeAdElements(const char* const texts[9]) {
  engine::log("===>> cppReturnNativeAdElements : %s", texts && texts[0] ? texts[0] : "");
}
