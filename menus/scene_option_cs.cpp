// The option screen's customer-service exchange: the request, its completion
// and what the answer does.
#include <string>

#include "app/globals.h"
#include "engine/director.h"
#include "engine/http.h"
#include "engine/log.h"
#include "host/host_bridge.h"
#include "menus/scene_option.h"
#include "online/base64.h"
#include "online/cs_exchange.h"
#include "online/online_setting.h"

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
      engine::log("===>> Scene_Option : a customer-service answer came after the screen closed; it is dropped");
      return;
    }
    onHttpReqCompleted(nullptr, &response);
  };
  director->getHttpClient().send(std::move(request));
}

void Scene_Option::onHttpReqCompleted(engine::Node*, const engine::HttpResponse* response) {
  Set_Run(true);
  if (!response) return;
  // No answer, or one that broke off (no connection, a timeout, a connection
  // closed mid-body, the size limit): the engine's response then carries no body.
  if (response->transferFailed) {
    engine::log("===>> Error:%ld  [%s]", response->statusCode, response->errorText.c_str());
    Show_Alarm(kAlarmOffline);
    return;
  }
  std::string body(response->body.begin(), response->body.end());
  readJSON(base64_decode(body));
}

void Scene_Option::readJSON(const std::string& text) {
  const CS_Answer answer = Read_CS_Answer(text);
  if (!answer.Parsed || !answer.Has_Result) return;
  switch (answer.Result) {
    case kCsNewId:
      if (answer.Has_Csid && !Is_Acceptable_Cs_Id(answer.Csid)) {
        // A longer or unprintable id would be cut or garbled in "id.txt": the
        // player would quote an id the server never issued. Keep none.
        engine::log("===>> CS : refused an issued id of %zu bytes that is not 1-12 visible characters",
                    answer.Csid.size());
        return;
      }
      if (answer.Has_Csid) {
        G.Set_UUID(answer.Csid.c_str());
        Show_Id();
      }
      Show_Alarm(0, 1);
      break;
    case kCsOtherGame:
    case kCsNothing:
      Show_Alarm(0, 1);
      break;
    case kCsGrant:
      if (answer.Has_Item) Apply_Grant(answer.Item, answer.Value);
      Show_Alarm(0, kAlarmGold);
      break;
    default:
      engine::log("===>> CS : result %d is not known; nothing is shown", answer.Result);
      break;
  }
}

void Scene_Option::Apply_Grant(const std::string& item, int value) {
  if (item == "gold") {
    Alarm.Set_Gold(value);
  } else if (item == "noad") {
    G.No_Ad = value < 1 ? 0 : 1;
    if (G.No_Ad == 1) HideADMob();
    G.Save_AD();
  } else {
    engine::log("===>> CS : item \"%s\" grants nothing", item.c_str());
  }
}
