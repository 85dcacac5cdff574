// The game's calls to the host application. Each goes to the installed host
// (host/host.h); with none installed, to a stub that logs "not available" and
// answers the defaults. Answers come back later through host/host_callbacks.h.
//
// Online-only operations ask isOnlineJNI() first and do nothing while the host
// reports no connection. Null texts are sent as empty texts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "host/host.h"

// Makes `host` the one the game talks to (null puts the stub back) and hands
// back the one it replaces.
std::unique_ptr<Host> Host_Install(std::unique_ptr<Host> host);
Host& Get_Host();

// Pages and messages.
void Call_Google_Home();
void Call_Shop_View();
void Fan_Page_View();
void Share_View();
void Review_View();
void Toast(const char* text);
void ShowAD_ZK(const char* link);      // online only
void Open_Page(const char* address);  // online only

// The platform's game service.
void Google_Init();
void Google_AutoLogIn();
// True only when the host answers 1.
bool Google_Is_Signed();
void Google_LogIn();
void Google_LogOut();
void ReaderBoard_Send_Stage(const char* text);
void ReaderBoard_Send_Score(const char* text);
void ReaderBoard_Show();
void Achievement_Send_ID(const char* id);
void Achievement_Show();

// Analytics.
void GA_SendEventJNI(const char* category, const char* action, const char* label);
void GA_Stage_Clear(const char* text);
void GA_Stage_Over(const char* text);
void GA_Multi(const char* text);

// Ads.
void ShowADMob();      // online only
void HideADMob();
void ShowADMob_Mid();  // online only
void HideADMob_Mid();
void showMediatedIntersJNI();
void showMediatedVideoAdJNI();
bool isMediatedVideoAdReadyJNI();
void fbanNativeAdLoadJNI();
void fbanNativeAdLogImpressionJNI();
void fbanNativeAdHandleClickJNI();

// Cloud snapshot: the packet's bytes, its header first.
void Google_Cloud_Save(const uint8_t* bytes, size_t size);
void Google_Cloud_Load();
// Shop slot 0-3.
void InAppBuyItem(int index);
// The store's price of a shop slot, or empty.
std::string InAppPrice(int index);

// The device.
// True when the host's country text is "YES".
bool Contry_is_KR();
bool isOnlineJNI();
void setConfigJSONOnJAVAJNI(const char* text);
std::string getVersionStrJNI();
// The platform's name for the version label ("android", "linux").
std::string Platform_Name();
// Whether the host offers a service (host/host.h); a screen leaves out what it does not.
bool Host_Offers(Host_Service service);
