// The option screen's customer-service exchange: the request, its completion
// and what the screen tells of the answer. What the answer changes is applied
// where it arrives (online/cs_grant.h), even when the screen has gone.
#include <string>

#include "app/globals.h"
#include "engine/director.h"
#include "engine/http.h"
#include "engine/log.h"
#include "host/host_bridge.h"
#include "menus/scene_option.h"
#include "online/model/base64.h"
#include "online/model/cs_exchange.h"
#include "online/cs_grant.h"
#include "online/model/online_setting.h"

namespace {

// No answer, or one that broke off (no connection, a timeout, a connection
// closed mid-body, the size limit): the engine's response then carries no body.
bool No_Answer(const engine::HttpResponse& response) { return response.transferFailed; }

CS_Answer Read_Body(const engine::HttpResponse& response) {
  std::string body(response.body.begin(), response.body.end());
  return Read_CS_Answer(base64_decode(body));
}

// The screen that asked has gone: what the answer grants is kept all the same.
void Apply_Without_Screen(const engine::HttpResponse& response) {
  if (No_Answer(response)) {
    engine::log("===>> Error:%ld  [%s]", response.statusCode, response.errorText.c_str());
    return;
  }
  Apply_CS_Answer(Read_Body(response));
}

}  // namespace

void Scene_Option::configReq() {
  Set_Run(false);
  const Online_Setting_Info& setting = Get_Online_Setting();
  engine::Director* director = engine::Director::getInstance();
  // A device that is online must not be told to check its connection: without a
  // server there is no service to reach.
  if (setting.Server_Base.empty() || !director) {
    engine::log("===>> Scene_Option : no configuration server is set; customer service is not available");
    Show_Alarm(kAlarmNoService);
    return;
  }
  // What a device without a network would get from a request that cannot connect.
  if (!isOnlineJNI()) {
    engine::log("===>> Scene_Option : offline; customer service cannot be reached");
    Show_Alarm(kAlarmOffline);
    return;
  }
  const char* stored = G.Get_UUID();
  const std::string document = CS_Request_Document(setting.Game_Id, stored ? stored : "");
  const std::string query = base64_encode(reinterpret_cast<const unsigned char*>(document.data()), document.size());
  engine::HttpRequest request;
  request.url = setting.Server_Base + format(kCsPath, query.c_str());
  request.tag = "cs";
  std::weak_ptr<bool> alive = Alive;
  request.onComplete = [this, alive](const engine::HttpResponse& response) {
    if (alive.expired()) {
      engine::log("===>> Scene_Option : a customer-service answer came after the screen closed; what it grants is "
                  "kept, nothing is shown");
      Apply_Without_Screen(response);
      return;
    }
    onHttpReqCompleted(nullptr, &response);
  };
  director->getHttpClient().send(std::move(request));
}

void Scene_Option::onHttpReqCompleted(engine::Node*, const engine::HttpResponse* response) {
  Set_Run(true);
  if (!response) return;
  if (No_Answer(*response)) {
    engine::log("===>> Error:%ld  [%s]", response->statusCode, response->errorText.c_str());
    Show_Alarm(kAlarmOffline);
    return;
  }
  std::string body(response->body.begin(), response->body.end());
  readJSON(base64_decode(body));
}

void Scene_Option::readJSON(const std::string& text) {
  const CS_Outcome outcome = Apply_CS_Answer(Read_CS_Answer(text));
  if (outcome.Id_Stored) Show_Id();
  switch (outcome.Told) {
    case CS_Told::Checked:
      Show_Alarm(0, 1);
      break;
    case CS_Told::Granted:
      Alarm.Set_Gold(outcome.Gold);
      Show_Alarm(0, kAlarmGold);
      break;
    case CS_Told::Failed:
      Show_Alarm(kAlarmError);
      break;
    case CS_Told::Nothing:
      break;
  }
}
