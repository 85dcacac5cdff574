package org.mazetower.e2e;

import java.io.File;
import java.io.IOException;
import java.nio.file.Files;
import java.util.ArrayList;
import java.util.List;
import org.mazetower.game.GamesHelper;
import org.mazetower.game.HostServices;
import org.mazetower.game.MazeActivity;

/**
 * The device of the end-to-end run: writes down every service the game asks
 * for, and answers the ones that take time from a thread of its own, as a
 * phone's services do. Each answer's thread is joined before the request
 * returns, so the answer is waiting in the game's queue when the next frame
 * starts and the run is the same every time.
 */
final class TestServices implements HostServices {
  static final String CLOUD_FILE = "cloud_snapshot.bin";
  static final String CLOUD_DATE = "25/12/2026 06:00";
  /** The store's prices of the four shop slots, as a store writes them for a player in Japan. */
  static final String[] PRICES = {"¥160", "¥800", "¥3,000", "¥6,000"};

  private final File files;
  private final File storage;
  private final String language;
  private final List<String> calls = new ArrayList<>();
  private boolean signedIn;
  private String configuration;

  TestServices(File files, File storage, String language) {
    this.files = files;
    this.storage = storage;
    this.language = language;
  }

  synchronized List<String> calls() {
    return new ArrayList<>(calls);
  }

  private synchronized void record(String call) {
    calls.add(call);
  }

  /** Runs {@code answer} on a new thread and waits for it. */
  private static void answerFromOwnThread(String name, Runnable answer) {
    Thread thread = new Thread(answer, "host-" + name);
    thread.start();
    try {
      thread.join();
    } catch (InterruptedException e) {
      Thread.currentThread().interrupt();
      throw new IllegalStateException("interrupted while " + name + " answered", e);
    }
  }

  /** The platform's game service signs the player in on its own, as it may when the app starts. */
  void signInFromThePlatform() {
    record("platform sign-in");
    answerFromOwnThread("platform-sign-in", () -> {
      synchronized (this) {
        signedIn = true;
      }
      GamesHelper.connectFinished(GamesHelper.DONE);
    });
  }

  /** The cloud service asks the game for a snapshot to store. */
  void askForACloudSave() {
    record("asks for a cloud save");
    answerFromOwnThread("cloud-save-call", () -> MazeActivity.GoogleCloudSaveCall(0));
  }

  @Override public String language() { return language; }
  @Override public String filesFolder() { return files.getPath(); }
  @Override public String storageFolder() { return storage.getPath(); }
  @Override public boolean isOnline() { return true; }
  @Override public boolean inKorea() { return false; }
  @Override public String versionName() { return "1.0-e2e"; }
  @Override public void showMessage(String text) { record("message(" + text + ")"); }
  @Override public void open(Page page, String address) { record("open(" + page + ")"); }
  @Override public void analyticsEvent(String category, String action, String label) {
    record("event(" + category + ", " + action + ")");
  }
  @Override public void configuration(String json) {
    record("configuration");
    synchronized (this) {
      configuration = json;
    }
  }

  /** The configuration document the game last handed over, or null. */
  synchronized String configuration() {
    return configuration;
  }

  @Override public void signIn(boolean silently, Done done) {
    record(silently ? "signIn(silently)" : "signIn");
    answerFromOwnThread("sign-in", () -> {
      synchronized (this) {
        signedIn = true;
      }
      done.answer(GamesHelper.DONE);
    });
  }

  @Override public void signOut(Done done) {
    record("signOut");
    answerFromOwnThread("sign-out", () -> {
      synchronized (this) {
        signedIn = false;
      }
      done.answer(GamesHelper.DONE);
    });
  }

  @Override public synchronized boolean isSignedIn() {
    calls.add("isSignedIn");
    return signedIn;
  }
  @Override public void submitStage(String stage) { record("submitStage(" + stage + ")"); }
  @Override public void submitScore(String score) { record("submitScore(" + score + ")"); }
  @Override public void unlockAchievement(String id) { record("unlockAchievement(" + id + ")"); }
  @Override public void showLeaderboard() { record("showLeaderboard"); }
  @Override public void showAchievements() { record("showAchievements"); }

  @Override public void purchase(int slot, Done done) {
    record("purchase(" + slot + ")");
    answerFromOwnThread("purchase", () -> done.answer(MazeActivity.PURCHASE_DONE));
  }

  @Override public String price(int slot) {
    record("price(" + slot + ")");
    return slot >= 0 && slot < PRICES.length ? PRICES[slot] : null;
  }

  @Override public void showBanner(boolean middle) { record(middle ? "showBanner(middle)" : "showBanner"); }
  @Override public void hideBanner(boolean middle) { record(middle ? "hideBanner(middle)" : "hideBanner"); }

  @Override public void showInterstitial(Runnable closed) {
    record("showInterstitial");
    answerFromOwnThread("interstitial", closed);
  }

  @Override public boolean isVideoReady() { return true; }

  @Override public void showVideo(Runnable rewarded) {
    record("showVideo");
    answerFromOwnThread("video", rewarded);
  }

  @Override public void cloudSave(byte[] snapshot, Saved done) {
    record("cloudSave(" + snapshot.length + " bytes)");
    answerFromOwnThread("cloud-save", () -> {
      try {
        Files.write(new File(storage, CLOUD_FILE).toPath(), snapshot);
        done.answer(0, CLOUD_DATE);
      } catch (IOException e) {
        done.answer(1, null);
      }
    });
  }

  @Override public void cloudLoad(Loaded done) {
    record("cloudLoad");
    answerFromOwnThread("cloud-load", () -> {
      try {
        done.answer(Files.readAllBytes(new File(storage, CLOUD_FILE).toPath()), 0);
      } catch (IOException e) {
        done.answer(null, 1);
      }
    });
  }
}
