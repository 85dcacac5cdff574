// The host's answers. Any host calls these from any thread: the JNI host from
// its native entry points, the desktop host from its sandbox. Their effect on
// the global context runs on the frame thread, in the order the answers came
// (host/frame_thread.h); each stores a value that a screen polls, except the
// three that act on the progress record (GoogleCloudLoad, GoogleCloudSaveCall,
// cppOKtoGiveV4VCReward).
#pragma once

#include <cstddef>
#include <cstdint>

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
