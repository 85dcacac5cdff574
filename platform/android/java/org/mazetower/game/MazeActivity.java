package org.mazetower.game;

/**
 * The host activity class: the methods the game calls, under the names and
 * signatures its JNI host looks up, and the game's native callbacks. On a
 * phone the app's Android activity makes one with its {@link HostServices}
 * and calls {@link #start()} before the game's first frame; the same class
 * runs on a desktop JVM in the end-to-end test.
 *
 * The JNI host finds this class as "org/mazetower/game/MazeActivity" (and
 * {@link GamesHelper} beside it); a phone app that moves them changes
 * Jni_Host_Classes in host/jni_host.h to match.
 *
 * Static methods answer their defaults while no activity has started, the
 * defaults the game uses for a host that lacks the method.
 */
public class MazeActivity {
  /** Results of a purchase as the game reads them. */
  public static final int PURCHASE_DONE = 1;
  public static final int PURCHASE_FAILED = 2;

  /**
   * Called on the frame thread before each frame of the game's run, before
   * the frame's events are read; false ends the run. A phone app sets none.
   */
  public interface FrameListener {
    boolean onFrame(int frame);
  }

  private static volatile MazeActivity current;
  private static volatile FrameListener frameListener;

  private final HostServices services;

  public MazeActivity(HostServices services) {
    if (services == null) throw new IllegalArgumentException("services");
    this.services = services;
  }

  /**
   * Makes this the activity the game talks to and hands the game what it
   * needs before its first frame: the device language (read when the
   * records are first made), the storage folder and the country.
   */
  public void start() {
    current = this;
    LanguageMy(services.language());
    StorageDirectory(services.storageFolder());
    ContryKr(services.inKorea() ? 1 : 0);
  }

  /** The activity the game calls instance methods on, null before {@link #start()}. */
  public static Object getActivity() {
    return current;
  }

  public static void setFrameListener(FrameListener listener) {
    frameListener = listener;
  }

  /** The native run calls this before each frame. */
  static boolean onFrame(int frame) {
    FrameListener listener = frameListener;
    return listener == null || listener.onFrame(frame);
  }

  /** The started activity's services, null before {@link #start()}. */
  static HostServices services() {
    MazeActivity activity = current;
    return activity == null ? null : activity.services;
  }

  private static void open(HostServices.Page page, String address) {
    HostServices s = services();
    if (s != null) s.open(page, address);
  }

  // Pages and messages.
  public static void CallGoogleHome() { open(HostServices.Page.MORE_GAMES, null); }
  public static void CallShopView() { open(HostServices.Page.STORE, null); }
  public static void FanPageView() { open(HostServices.Page.FAN_PAGE, null); }
  public static void ShareView() { open(HostServices.Page.SHARE, null); }
  public static void ReviewView() { open(HostServices.Page.REVIEW, null); }
  public static void ZK_AD_ad(String link) { open(HostServices.Page.HOUSE_AD, link); }
  public static void Open_Page(String address) { open(HostServices.Page.WEB, address); }

  public static void MessageShow(String text) {
    HostServices s = services();
    if (s != null) s.showMessage(text);
  }

  // The platform's game service.
  public static void GoogleInit() {}

  public static int GoogleIsSigned() {
    HostServices s = services();
    return s != null && s.isSignedIn() ? 1 : 0;
  }

  public static void GoogleLogIn() {
    HostServices s = services();
    if (s == null) GamesHelper.connectFinished(GamesHelper.FAILED);
    else s.signIn(false, GamesHelper::connectFinished);
  }

  public static void GoogleLogOut() {
    HostServices s = services();
    if (s == null) GamesHelper.disconnectFinished(GamesHelper.FAILED);
    else s.signOut(GamesHelper::disconnectFinished);
  }

  public void GoogleAutoLogIn() { services.signIn(true, GamesHelper::connectFinished); }

  public static void SendReaderBoardStage(String text) {
    HostServices s = services();
    if (s != null) s.submitStage(text);
  }

  public static void SendReaderBoardScore(String text) {
    HostServices s = services();
    if (s != null) s.submitScore(text);
  }

  public static void SendAchievementBoardID(String id) {
    HostServices s = services();
    if (s != null) s.unlockAchievement(id);
  }

  public void ShowReaderBoard() { services.showLeaderboard(); }
  public void ShowAchievementBoard() { services.showAchievements(); }

  // Analytics.
  public void sendEvent(String category, String action, String label) {
    services.analyticsEvent(category, action, label);
  }
  public void Send_Stage_Clear(String text) { services.analyticsEvent("STAGE", "CLEAR", text); }
  public void Send_Stage_Over(String text) { services.analyticsEvent("STAGE", "OVER", text); }
  public void Send_Multi(String text) { services.analyticsEvent("MULTI", "PLAY", text); }

  // Ads.
  public static void ShowADMob() {
    HostServices s = services();
    if (s != null) s.showBanner(false);
  }

  public static void HideADMob() {
    HostServices s = services();
    if (s != null) s.hideBanner(false);
  }

  public static void ShowADMob_Mid() {
    HostServices s = services();
    if (s != null) s.showBanner(true);
  }

  public static void HideADMob_Mid() {
    HostServices s = services();
    if (s != null) s.hideBanner(true);
  }

  /** The game waits for the close of the ad it asked for: without services it closes at once. */
  public static void showMediatedIntersConfig() {
    HostServices s = services();
    Runnable closed = () -> InterstitialAdClose(0);
    if (s == null) closed.run();
    else s.showInterstitial(closed);
  }

  public static void showMediatedVideoAdConfig() {
    HostServices s = services();
    if (s != null) s.showVideo(MazeActivity::cppOKtoGiveV4VCReward);
  }

  public static boolean isMediatedVideoAdReady() {
    HostServices s = services();
    return s != null && s.isVideoReady();
  }

  // Native ads are not offered; their calls are accepted and do nothing.
  public static void fbanNativeAdLoad() {}
  public static void fbanNativeAdLogImpression() {}
  public static void fbanNativeAdHandleClick() {}

  // Cloud snapshot and purchases.
  public static void cloudsave(byte[] snapshot) {
    HostServices s = services();
    if (s == null || snapshot == null) {
      GoogleCloudSaveResult(1);
      return;
    }
    s.cloudSave(snapshot.clone(), (result, date) -> {
      if (date != null) GoogleCloudDate(date);
      GoogleCloudSaveResult(result);
    });
  }

  public static void cloudload() {
    HostServices s = services();
    if (s == null) {
      GoogleCloudLoadResult(1);
      return;
    }
    s.cloudLoad((snapshot, result) -> {
      if (snapshot != null && result == 0) GoogleCloudLoad(snapshot);
      GoogleCloudLoadResult(snapshot == null && result == 0 ? 1 : result);
    });
  }

  public void purchaseIAB(int index) {
    services.purchase(index, result -> InAppBillingResult(result == PURCHASE_DONE ? PURCHASE_DONE : PURCHASE_FAILED));
  }

  // The device.
  public static String GetContry() {
    HostServices s = services();
    return s != null && s.inKorea() ? "YES" : "NO";
  }

  public static boolean IsOnline() {
    HostServices s = services();
    return s == null || s.isOnline();
  }

  public static void setConfigJSONOnJAVA(String json) {
    HostServices s = services();
    if (s != null) s.configuration(json);
  }

  public static String getVersionStr() {
    HostServices s = services();
    String version = s == null ? null : s.versionName();
    return version == null ? "0.0" : version;
  }

  // The game's callbacks, registered by the library when it is loaded.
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
}
