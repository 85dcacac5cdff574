package org.mazetower.game;

import java.util.ArrayList;
import java.util.List;

/**
 * Stands in for the phone's activity in the bridge's tests: every method the
 * game calls writes itself down, the answers come from public fields, and the
 * test drives the native callbacks through the methods at the end.
 */
public class MazeActivity {
  private static final MazeActivity activity = new MazeActivity();
  private static final List<String> calls = new ArrayList<>();

  public static boolean online = true;
  public static int signed = 1;
  public static String country = "YES";
  public static boolean videoReady = false;
  public static String version = "7.5.1";
  public static byte[] lastSave = new byte[0];

  /** The answers a test starts from, and no calls. */
  public static synchronized void reset() {
    calls.clear();
    online = true;
    signed = 1;
    country = "YES";
    videoReady = false;
    version = "7.5.1";
    lastSave = new byte[0];
    GamesHelper.reset();
  }

  static synchronized void record(String call) {
    calls.add(call);
  }

  /** The calls so far, one a line, and a fresh start. */
  public static synchronized String takeCalls() {
    String all = String.join("\n", calls);
    calls.clear();
    return all;
  }

  public static Object getActivity() {
    return activity;
  }

  // Static methods of the host.
  public static void CallGoogleHome() { record("CallGoogleHome"); }
  public static void CallShopView() { record("CallShopView"); }
  public static void FanPageView() { record("FanPageView"); }
  public static void ShareView() { record("ShareView"); }
  public static void ReviewView() { record("ReviewView"); }
  public static void MessageShow(String text) { record("MessageShow(" + text + ")"); }
  public static void GoogleInit() { record("GoogleInit"); }
  public static int GoogleIsSigned() { record("GoogleIsSigned"); return signed; }
  public static void GoogleLogIn() { record("GoogleLogIn"); }
  public static void GoogleLogOut() { record("GoogleLogOut"); }
  public static void SendReaderBoardStage(String text) { record("SendReaderBoardStage(" + text + ")"); }
  public static void SendReaderBoardScore(String text) { record("SendReaderBoardScore(" + text + ")"); }
  public static void SendAchievementBoardID(String id) { record("SendAchievementBoardID(" + id + ")"); }
  public static void ShowADMob() { record("ShowADMob"); }
  public static void HideADMob() { record("HideADMob"); }
  public static void ShowADMob_Mid() { record("ShowADMob_Mid"); }
  public static void HideADMob_Mid() { record("HideADMob_Mid"); }
  public static void ZK_AD_ad(String link) { record("ZK_AD_ad(" + link + ")"); }
  public static void Open_Page(String address) { record("Open_Page(" + address + ")"); }
  public static String GetContry() { record("GetContry"); return country; }
  public static void cloudload() { record("cloudload"); }
  public static boolean IsOnline() { record("IsOnline"); return online; }
  public static void showMediatedIntersConfig() { record("showMediatedIntersConfig"); }
  public static void setConfigJSONOnJAVA(String json) { record("setConfigJSONOnJAVA(" + json + ")"); }
  public static void showMediatedVideoAdConfig() { record("showMediatedVideoAdConfig"); }
  public static boolean isMediatedVideoAdReady() { record("isMediatedVideoAdReady"); return videoReady; }
  public static String getVersionStr() { record("getVersionStr"); return version; }
  public static void fbanNativeAdLoad() { record("fbanNativeAdLoad"); }
  public static void fbanNativeAdLogImpression() { record("fbanNativeAdLogImpression"); }
  public static void fbanNativeAdHandleClick() { record("fbanNativeAdHandleClick"); }

  public static void cloudsave(byte[] snapshot) {
    lastSave = snapshot.clone();
    record("cloudsave(" + snapshot.length + ")");
  }

  // Instance methods of the host.
  public void GoogleAutoLogIn() { record("GoogleAutoLogIn"); }
  public void sendEvent(String category, String action, String label) {
    record("sendEvent(" + category + ", " + action + ", " + label + ")");
  }
  public void Send_Stage_Clear(String text) { record("Send_Stage_Clear(" + text + ")"); }
  public void Send_Stage_Over(String text) { record("Send_Stage_Over(" + text + ")"); }
  public void Send_Multi(String text) { record("Send_Multi(" + text + ")"); }
  public void ShowReaderBoard() { record("ShowReaderBoard"); }
  public void ShowAchievementBoard() { record("ShowAchievementBoard"); }
  public void purchaseIAB(int index) { record("purchaseIAB(" + index + ")"); }

  // The game's native callbacks.
  public static native void InAppBillingResult(int result);
  public static native void TestSignIn(int value);
  public static native void ContryKr(int value);
  public static native void LanguageMy(String text);
  public static native void StorageDirectory(String text);
  public static native void InterstitialAdClose(int ignored);
  public static native void cppOKtoGiveV4VCReward();
  public static native void GoogleCloudLoad(byte[] snapshot);
  public static native void GoogleCloudDate(String text);
  public static native void GoogleCloudSaveResult(int result);
  public static native void GoogleCloudLoadResult(int result);
  public static native void GoogleCloudSaveCall(int value);
  public static native void cppReturnNativeAdElements(String title, String body, String call, String icon,
      String image, String social, String rating, String price, String store);

  // The host's answers, as the test asks for them.

  /** Gives back the last saved snapshot with `extra` bytes after it, as a cloud load does. */
  public static void deliverLastSave(int extra) {
    byte[] snapshot = java.util.Arrays.copyOf(lastSave, lastSave.length + extra);
    for (int i = lastSave.length; i < snapshot.length; ++i) snapshot[i] = (byte) 0x7f;
    GoogleCloudLoad(snapshot);
    GoogleCloudLoadResult(0);
  }

  /** Answers from a thread of the host's own, as a phone's services do; returns once they are sent. */
  public static void answerFromOwnThread() throws InterruptedException {
    Thread answers = new Thread(() -> {
      LanguageMy("zh-rTW");
      cppOKtoGiveV4VCReward();
      InAppBillingResult(1);
      GamesHelper.GooglePlayConnectFinish(1);
    });
    answers.start();
    answers.join();
  }
}
