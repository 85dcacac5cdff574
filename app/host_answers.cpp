/*
 * Turns each answer of the host into a change of the global context or a call on the progress
 * record. All handlers are gathered in one Host_Answers and installed together; they look G up
 * when they run, so installing them while G is still being constructed reads nothing from it.
 * Cloud answers pass through the cloud bridge, which decides whether a snapshot is refused, before
 * the context learns of them.
 */
#include "app/host_answers.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "app/globals.h"
#include "engine/log.h"
#include "host/host_bridge.h"
#include "host/host_callbacks.h"
#include "progress/cloud_bridge.h"
#include "progress/pn_packet.h"

namespace {

// Texts are cut to the field less one byte so that the field stays terminated.
template <size_t N>
void Copy_Text(char (&field)[N], const std::string& text) {
  std::memset(field, 0, N);
  std::memcpy(field, text.data(), text.size() < N - 1 ? text.size() : N - 1);
}

// A static inside the function exists from its first use on, so a settler can be installed during
// static initialisation, whatever the order of the files.
std::function<void(int)>& Purchase_Settler() {
  static std::function<void(int)> settler;
  return settler;
}

void Point_Cloud_Save_At_The_Host() {
  Set_Cloud_Save_Sender([](PN_Packet& packet) {
    Google_Cloud_Save(packet.GetPacketBuffer(), static_cast<size_t>(packet.GetPacketSize()));
  });
}

}  // namespace

void Set_Purchase_Settler(std::function<void(int result)> settler) { Purchase_Settler() = std::move(settler); }

void Install_Host_Answers() {
  Host_Answers answers;
  answers.Sign_In_Finished = [](int result) {
    G.GooglePlay_Connecting = result;
    // Only 1 is a sign-in; 0 and every other answer leave the stored flag alone.
    if (result == 1 && G.Play_LogIn == 0) G.Set_GooglePlay_LogIn(1);
  };
  answers.Sign_Out_Finished = [](int result) {
    G.GooglePlay_DisConnecting = result;
    // A negative answer leaves the player marked as signed in.
    if (result >= 0) G.Set_GooglePlay_LogIn(0);
  };
  answers.Purchase_Finished = [](int result) {
    // Stored before the settler runs, so the settler finds the result in G as well. With no
    // settler installed the stored result is all that happens.
    G.Google_Billing_Result = result;
    if (Purchase_Settler()) Purchase_Settler()(result);
  };
  answers.Test_Sign_In = [](int value) { G.GooglePlay_Touch = value; };
  answers.Country_Korea = [](int value) { G.Country_KR = value; };
  answers.Device_Language = [](const std::string& code) { Copy_Text(G.Language_My, code); };
  answers.Storage_Directory = [](const std::string& folder) { Copy_Text(G.Storage_Directory, folder); };
  answers.Interstitial_Closed = [] { G.Interstitial_Closed = 1; };
  // The tower saves the record when it sees the flag.
  answers.Video_Reward = [] {
    G.Info.Add_Jewel(1);
    G.Video_Reward_Given = 1;
  };
  answers.Cloud_Load = [](const std::vector<uint8_t>& bytes) {
    Cloud_Load_Delivered(bytes.data(), static_cast<int>(bytes.size()));
  };
  answers.Cloud_Date = [](const std::string& date) {
    // A kept date would describe a snapshot whose progress was not taken over. Cloud_Date_Received
    // stays as it was too, so nobody waiting on it takes the old date for a new one.
    if (Cloud_Load_Refused()) {
      engine::log("===>> GoogleCloudDate : the date of a refused snapshot is not kept");
      return;
    }
    Copy_Text(G.Cloud_Date, date);
    G.Cloud_Date_Received = 1;
  };
  answers.Cloud_Save_Result = [](int result) { G.Cloud_Save_Result = result; };
  answers.Cloud_Load_Result = [](int result) { G.Cloud_Load_Result = Cloud_Load_Answer(result); };
  answers.Cloud_Save_Asked = [] { G.Info.Save_Cloud(); };
  // The sender is set at once below and again whenever a host is installed.
  answers.Host_Installed = Point_Cloud_Save_At_The_Host;
  answers.Cloud_Load_Asked = [] { Cloud_Load_Asked(); };
  Set_Host_Answers(std::move(answers));
  Point_Cloud_Save_At_The_Host();
}
