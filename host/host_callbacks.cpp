#include "host/host_callbacks.h"

#include <cstring>
#include <string>

#include "app/globals.h"
#include "online/purchase.h"
#include "progress/cloud_bridge.h"
#include "engine/log.h"
#include "host/frame_thread.h"

namespace {

// Texts are cut to the field less one byte so that the field stays terminated.
template <size_t N>
void Copy_Text(char (&field)[N], const std::string& text) {
  std::memset(field, 0, N);
  std::memcpy(field, text.data(), text.size() < N - 1 ? text.size() : N - 1);
}

std::string Text(const char* text) { return text ? std::string(text) : std::string(); }

}  // namespace

void GooglePlayConnectFinish(int result) {
  engine::log("===>> GooglePlayConnectFinish : %d", result);
  Run_On_Frame_Thread([result] {
    G.GooglePlay_Connecting = result;
    // Only 1 is a sign-in; 0 and every other answer leave the stored flag alone.
    if (result == 1 && G.Play_LogIn == 0) G.Set_GooglePlay_LogIn(1);
  });
}

void GooglePlayDisconnectFinish(int result) {
  engine::log("===>> GooglePlayDisconnectFinish : %d", result);
  Run_On_Frame_Thread([result] {
    G.GooglePlay_DisConnecting = result;
    if (result >= 0) G.Set_GooglePlay_LogIn(0);
  });
}

void InAppBillingResult(int result) {
  engine::log("===>> InAppBillingResult : %d", result);
  Run_On_Frame_Thread([result] {
    G.Google_Billing_Result = result;
    Purchase_Answered(result);
  });
}

void TestSignIn(int value) {
  engine::log("===>> TestSignIn : %d", value);
  Run_On_Frame_Thread([value] { G.GooglePlay_Touch = value; });
}

void ContryKr(int value) {
  engine::log("===>> ContryKr : %d", value);
  Run_On_Frame_Thread([value] { G.Country_KR = value; });
}

void LanguageMy(const char* text) {
  std::string language = Text(text);
  engine::log("===>> LanguageMy : %s", language.c_str());
  Run_On_Frame_Thread([language] { Copy_Text(G.Language_My, language); });
}

void StorageDirectory(const char* text) {
  std::string directory = Text(text);
  engine::log("===>> StorageDirectory : %s", directory.c_str());
  Run_On_Frame_Thread([directory] { Copy_Text(G.Storage_Directory, directory); });
}

void InterstitialAdClose(int ignored) {
  engine::log("===>> InterstitialAdClose : %d", ignored);
  Run_On_Frame_Thread([] { G.Interstitial_Closed = 1; });
}

void cppOKtoGiveV4VCReward() {
  engine::log("===>> cppOKtoGiveV4VCReward");
  // The tower saves the record when it sees the flag.
  Run_On_Frame_Thread([] {
    G.Info.Add_Jewel(1);
    G.Video_Reward_Given = 1;
  });
}

void GoogleCloudDate(const char* text) {
  std::string date = Text(text);
  engine::log("===>> GoogleCloudDate : %s", date.c_str());
  Run_On_Frame_Thread([date] {
    if (Cloud_Load_Refused()) {
      engine::log("===>> GoogleCloudDate : the date of a refused snapshot is not kept");
      return;
    }
    Copy_Text(G.Cloud_Date, date);
    G.Cloud_Date_Received = 1;
  });
}

void GoogleCloudSaveResult(int result) {
  engine::log("===>> GoogleCloudSaveResult : %d", result);
  Run_On_Frame_Thread([result] { G.Cloud_Save_Result = result; });
}

void GoogleCloudLoadResult(int result) {
  engine::log("===>> GoogleCloudLoadResult : %d", result);
  Run_On_Frame_Thread([result] { G.Cloud_Load_Result = Cloud_Load_Answer(result); });
}

void cppReturnNativeAdElements(const char* const texts[9]) {
  engine::log("===>> cppReturnNativeAdElements : %s", texts && texts[0] ? texts[0] : "");
}
