package org.mazetower.game.android;

import android.app.Activity;
import android.content.ActivityNotFoundException;
import android.content.Context;
import android.content.Intent;
import android.content.pm.PackageManager;
import android.net.ConnectivityManager;
import android.net.Network;
import android.net.NetworkCapabilities;
import android.net.Uri;
import android.os.Build;
import android.util.Log;
import android.widget.Toast;
import java.io.File;
import java.util.Locale;
import org.mazetower.game.DeviceLanguage;
import org.mazetower.game.GamesHelper;
import org.mazetower.game.HostServices;
import org.mazetower.game.MazeActivity;

/**
 * The device services over the Android SDK alone. The game service, the
 * store, the ads and the cloud storage belong to their vendors' libraries,
 * which the app plugs in here; until then each answers as a service that is
 * not there: sign-in, purchases and cloud requests fail, the store tells no
 * prices, a full-screen ad closes at once and no video is ready, so no screen
 * waits for ever.
 *
 * Built only by the phone build (docs/ANDROID.md).
 */
public class AndroidServices implements HostServices {
  private static final String TAG = "MazeTower";
  private static final int CLOUD_FAILED = 1;

  private final Activity activity;

  public AndroidServices(Activity activity) {
    this.activity = activity;
  }

  @Override public String language() { return DeviceLanguage.code(Locale.getDefault()); }
  @Override public String filesFolder() { return activity.getFilesDir().getPath(); }

  @Override public String storageFolder() {
    File external = activity.getExternalFilesDir(null);
    return (external != null ? external : activity.getFilesDir()).getPath();
  }

  @Override public boolean isOnline() {
    ConnectivityManager cm = (ConnectivityManager) activity.getSystemService(Context.CONNECTIVITY_SERVICE);
    if (cm == null) return true;
    if (Build.VERSION.SDK_INT >= Build.VERSION_CODES.M) {
      Network network = cm.getActiveNetwork();
      NetworkCapabilities caps = network == null ? null : cm.getNetworkCapabilities(network);
      return caps != null && caps.hasCapability(NetworkCapabilities.NET_CAPABILITY_INTERNET);
    }
    @SuppressWarnings("deprecation")
    android.net.NetworkInfo info = cm.getActiveNetworkInfo();
    return info != null && info.isConnected();
  }

  @Override public boolean inKorea() { return "KR".equals(Locale.getDefault().getCountry()); }

  @Override public String versionName() {
    try {
      return activity.getPackageManager().getPackageInfo(activity.getPackageName(), 0).versionName;
    } catch (PackageManager.NameNotFoundException e) {
      return null;
    }
  }

  @Override public void showMessage(String text) {
    activity.runOnUiThread(() -> Toast.makeText(activity, text, Toast.LENGTH_SHORT).show());
  }

  @Override public void open(Page page, String address) {
    switch (page) {
      case SHARE:
        Intent send = new Intent(Intent.ACTION_SEND).setType("text/plain")
            .putExtra(Intent.EXTRA_TEXT, storeAddress());
        start(Intent.createChooser(send, null));
        return;
      case STORE:
      case REVIEW:
      case MORE_GAMES:
        view(storeAddress());
        return;
      case FAN_PAGE:
        return;
      default:
        // Links from the configuration server open only as web pages.
        if (address != null && (address.startsWith("https://") || address.startsWith("http://"))) view(address);
        else Log.w(TAG, "not a web address; not opened");
    }
  }

  private String storeAddress() {
    return "market://details?id=" + activity.getPackageName();
  }

  private void view(String address) {
    start(new Intent(Intent.ACTION_VIEW, Uri.parse(address)));
  }

  private void start(Intent intent) {
    activity.runOnUiThread(() -> {
      try {
        activity.startActivity(intent);
      } catch (ActivityNotFoundException e) {
        Log.w(TAG, "nothing on the phone opens " + intent.getAction());
      }
    });
  }

  @Override public void analyticsEvent(String category, String action, String label) {
    Log.i(TAG, "event " + category + " " + action);
  }

  @Override public void configuration(String json) {}

  @Override public void signIn(boolean silently, Done done) { done.answer(GamesHelper.FAILED); }
  @Override public void signOut(Done done) { done.answer(GamesHelper.DONE); }
  @Override public boolean isSignedIn() { return false; }
  @Override public void submitStage(String stage) {}
  @Override public void submitScore(String score) {}
  @Override public void unlockAchievement(String id) {}
  @Override public void showLeaderboard() {}
  @Override public void showAchievements() {}

  @Override public void purchase(int slot, Done done) { done.answer(MazeActivity.PURCHASE_FAILED); }
  @Override public String price(int slot) { return null; }

  @Override public void showBanner(boolean middle) {}
  @Override public void hideBanner(boolean middle) {}
  @Override public void showInterstitial(Runnable closed) { closed.run(); }
  @Override public boolean isVideoReady() { return false; }
  @Override public void showVideo(Runnable rewarded) {}

  @Override public void cloudSave(byte[] snapshot, Saved done) { done.answer(CLOUD_FAILED, null); }
  @Override public void cloudLoad(Loaded done) { done.answer(null, CLOUD_FAILED); }
}
