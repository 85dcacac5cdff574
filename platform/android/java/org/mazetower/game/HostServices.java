package org.mazetower.game;

/**
 * The device services behind the host classes. On a phone an implementation
 * over the Android SDK and the store, game-service and ad libraries supplies
 * them (docs/ANDROID.md); on a desktop JVM the end-to-end test supplies its
 * own, so that {@link MazeActivity} and {@link GamesHelper} are the same
 * classes in both places and never touch an Android class.
 *
 * Answers that take time come back through the given {@code Done} objects, on
 * whatever thread the service uses; the host classes hand them to the game.
 */
public interface HostServices {
  /** An answer with one whole number: a sign-in, a purchase, a cloud result. */
  interface Done {
    void answer(int result);
  }

  /** The end of a cloud save: its result, and the snapshot's date text when it has one (else null). */
  interface Saved {
    void answer(int result, String date);
  }

  /** The end of a cloud load: the stored snapshot (null when there is none) and the result. */
  interface Loaded {
    void answer(byte[] snapshot, int result);
  }

  /** The pages the game can ask for. */
  enum Page { MORE_GAMES, STORE, FAN_PAGE, SHARE, REVIEW, HOUSE_AD, WEB }

  // The device.
  /** The device's language code as the game knows them: "ko", "ja", "zh-rTW", ... */
  String language();
  /** The application's own writable folder, where the records go. */
  String filesFolder();
  /** The device's shared storage folder, where the editor's stage files go. */
  String storageFolder();
  boolean isOnline();
  boolean inKorea();
  String versionName();
  void showMessage(String text);
  /** Opens a page; {@code address} is the link of a house ad or web page, else null. */
  void open(Page page, String address);
  void analyticsEvent(String category, String action, String label);
  /** The configuration document the game fetched, for the services' own settings. */
  void configuration(String json);

  // The platform's game service. Results: 1 signed in or out, 0 failed.
  void signIn(boolean silently, Done done);
  void signOut(Done done);
  boolean isSignedIn();
  void submitStage(String stage);
  void submitScore(String score);
  void unlockAchievement(String id);
  void showLeaderboard();
  void showAchievements();

  // The store. Result: 1 bought, 2 failed.
  void purchase(int slot, Done done);
  /**
   * The store's price of a shop slot as the store writes it for the player
   * ("$4.99", "1.234,99 €"), or null while the store has not told it. The game
   * asks on its frame thread whenever the shop opens, so this answers at once
   * from what the store last reported and never waits for the store.
   */
  String price(int slot);

  // Ads.
  void showBanner(boolean middle);
  void hideBanner(boolean middle);
  /** Shows a full-screen ad; {@code closed} runs when it is closed (or could not be shown). */
  void showInterstitial(Runnable closed);
  boolean isVideoReady();
  /** Plays a rewarded video; {@code rewarded} runs only when the reward is earned. */
  void showVideo(Runnable rewarded);

  // Cloud snapshot storage. Results: 0 done, anything else failed.
  void cloudSave(byte[] snapshot, Saved done);
  void cloudLoad(Loaded done);
}
