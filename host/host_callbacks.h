// The host's answers. Any host calls these from any thread: the JNI host from
// its native entry points, the desktop host from its sandbox. Each is logged and
// handed to the frame thread (host/frame_thread.h), where, in the order the
// answers came, the handler the game installed acts on it: most store a value
// that a screen polls; three act on the progress record (GoogleCloudLoad,
// GoogleCloudSaveCall, cppOKtoGiveV4VCReward).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Games-helper class: end of a sign-in and of a sign-out (non-negative values).
void GooglePlayConnectFinish(int result);
void GooglePlayDisconnectFinish(int result);

// Activity class.
void InAppBillingResult(int result);  // 1 success, 2 failure
void TestSignIn(int value);
void ContryKr(int value);
void LanguageMy(const char* text);
void StorageDirectory(const char* text);
void InterstitialAdClose(int ignored);
void cppOKtoGiveV4VCReward();
// The snapshot's bytes, copied before this returns.
void GoogleCloudLoad(const uint8_t* bytes, size_t size);
void GoogleCloudDate(const char* text);
void GoogleCloudSaveResult(int result);
void GoogleCloudLoadResult(int result);
void GoogleCloudSaveCall(int value);
void cppReturnNativeAdElements(const char* const texts[9]);

// What the game does with the answers, each run on the frame thread; texts arrive as
// given (a null text as empty). The game installs them once at start; an answer
// without a handler is only logged. The last two are no answers: the bridge tells
// the game that a host was installed and that a cloud load is being asked for.
struct Host_Answers {
  std::function<void(int result)> Sign_In_Finished;
  std::function<void(int result)> Sign_Out_Finished;
  std::function<void(int result)> Purchase_Finished;
  std::function<void(int value)> Test_Sign_In;
  std::function<void(int value)> Country_Korea;
  std::function<void(const std::string& code)> Device_Language;
  std::function<void(const std::string& folder)> Storage_Directory;
  std::function<void()> Interstitial_Closed;
  std::function<void()> Video_Reward;
  std::function<void(const std::vector<uint8_t>& bytes)> Cloud_Load;
  std::function<void(const std::string& date)> Cloud_Date;
  std::function<void(int result)> Cloud_Save_Result;
  std::function<void(int result)> Cloud_Load_Result;
  std::function<void()> Cloud_Save_Asked;
  std::function<void()> Host_Installed;
  std::function<void()> Cloud_Load_Asked;
};

void Set_Host_Answers(Host_Answers answers);
const Host_Answers& Get_Host_Answers();
