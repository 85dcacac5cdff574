package org.mazetower.e2e;

import java.io.File;
import java.io.IOException;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import org.mazetower.game.MazeActivity;

/**
 * The game as a phone app runs it, on a desktop JVM: loads libmazetower.so
 * with System.loadLibrary, starts the host activity with a test device,
 * runs the game headless on a frame thread of its own with touches sent from
 * Java, through the daily bonus and the tower into stage 1, cleared, back to
 * the tower through an interstitial, a rewarded video, a purchase and a cloud
 * save; then reads the records the game left in the device's folders.
 *
 *   java -Djava.library.path=LIBDIR -cp CLASSES org.mazetower.e2e.EndToEnd RESOURCES WORKDIR
 *
 * Exit status 0 when every check holds, 1 when one fails, 2 on bad arguments.
 */
public final class EndToEnd {
  // The frame of 720 x 1280 pixels is the design area itself; pixels have their origin top left.
  static final int WIDTH = 720;
  static final int HEIGHT = 1280;
  static final int FRAMES = 2440;
  static final String LANGUAGE = "ja";
  static final int JAPANESE = 1;  // the game's language number for "ja"

  /** One thing the player or the device does before a frame. */
  static final class Step {
    final int frame;
    final String what;
    final Runnable action;

    Step(int frame, String what, Runnable action) {
      this.frame = frame;
      this.what = what;
      this.action = action;
    }
  }

  private final List<Step> steps = new ArrayList<>();
  private final List<String> failures = new ArrayList<>();
  private final List<String> done = new ArrayList<>();
  private int secondRun = -1;
  private int jewelsBeforeTheLoad = -1;
  private File files;

  private void at(int frame, String what, Runnable action) {
    steps.add(new Step(frame, what, action));
  }

  /**
   * A touch sent from a thread other than the frame thread, as a phone's
   * user-interface thread sends them; it is joined, so the touch waits in
   * the game's queue for the frame about to start.
   */
  private static void touchFromUiThread(int action, float x, float y) {
    fromUiThread(() -> MazeActivity.nativeTouch(action, 0, x, y));
  }

  private static void fromUiThread(Runnable call) {
    Thread ui = new Thread(call, "ui");
    ui.start();
    try {
      ui.join();
    } catch (InterruptedException e) {
      Thread.currentThread().interrupt();
    }
  }

  /** A finger down, and up on the next frame. */
  private void tap(int frame, String what, float x, float y) {
    at(frame, what, () -> touchFromUiThread(MazeActivity.TOUCH_DOWN, x, y));
    at(frame + 1, what + " (release)", () -> touchFromUiThread(MazeActivity.TOUCH_UP, x, y));
  }

  /** A swipe of 100 pixels from the middle of the maze over three frames. */
  private void swipe(int frame, String what, float dx, float dy) {
    final float x = 360, y = 780;
    at(frame, what, () -> touchFromUiThread(MazeActivity.TOUCH_DOWN, x, y));
    for (int i = 1; i <= 3; ++i) {
      final float part = i / 3f;
      at(frame + i, what + " (move)", () -> touchFromUiThread(MazeActivity.TOUCH_MOVE, x + dx * part, y + dy * part));
    }
    at(frame + 3, what + " (release)", () -> touchFromUiThread(MazeActivity.TOUCH_UP, x + dx, y + dy));
  }


  private void plan(TestServices device) {
    // Input the game cannot use is dropped and changes nothing: a position that is no
    // number, an action no device sends, and a second run while one goes on.
    at(20, "a touch at no position", () -> MazeActivity.nativeTouch(MazeActivity.TOUCH_DOWN, 0, Float.NaN, 640));
    at(21, "a touch of an unknown action", () -> MazeActivity.nativeTouch(77, 0, 360, 640));
    at(22, "a second run while one goes on", () -> secondRun = MazeActivity.nativeRunHeadless("", "", 1, 1, 1));
    tap(60, "the daily bonus closes on a touch", 360, 640);
    at(100, "the game service signs the player in", device::signInFromThePlatform);
    tap(130, "the door of stage 1", 118.5f, 402);
    // The app goes to the background during the stage's opening and comes back: the pause
    // popup is up (else its home button would be a touch on the maze and no interstitial
    // would come before the stage's result), and leads through an interstitial to the tower.
    at(300, "the app goes to the background", () -> fromUiThread(MazeActivity::nativePause));
    at(360, "the app comes back", () -> fromUiThread(MazeActivity::nativeResume));
    tap(400, "the pause popup's home button", 277, 576);
    tap(470, "the door of stage 1 again", 118.5f, 402);
    // The walls come in and the exits are toured; then up, right, up, right, up reach the escape.
    int f = 950;
    String[] way = {"up", "right", "up", "right", "up"};
    for (String direction : way) {
      swipe(f, "swipe " + direction, direction.equals("right") ? 100 : 0, direction.equals("up") ? -100 : 0);
      f += 33;
    }
    tap(1300, "the result's home button", 95, 895);
    // The interstitial is answered at once, so the tower is back well before this.
    tap(1440, "the tower's video button", 504, 205);
    tap(1500, "the tower's shop button", 625, 205);
    // The first row is the shop's slot 1: 55 jewels, 5 of them a bonus.
    tap(1560, "the shop's 55 jewels", 360, 495);
    tap(1640, "the shop's close button", 632, 280);
    at(1670, "the cloud asks for a save", device::askForACloudSave);
    // The option screen: the answer to the cloud's own save waited for it and shows first;
    // then sign out and in again, and save to the cloud.
    tap(1700, "the tower's option button", 90, 1205);
    tap(1760, "the saved alarm of the cloud's own save", 360, 958);
    tap(1820, "the option screen's sign-out button", 443, 576);
    tap(1880, "the option screen's sign-in button", 443, 576);
    tap(1940, "the option screen's cloud save button", 277, 896);
    tap(2000, "the saved alarm's button", 360, 958);
    // One more jewel from a video on the tower, which the cloud load then takes back.
    tap(2030, "the option screen's back button", 83, 1197);
    tap(2100, "the tower's video button again", 504, 205);
    tap(2160, "the tower's option button again", 90, 1205);
    at(2210, "the record is read before the load", () -> jewelsBeforeTheLoad = intAt(record(files, "Game.txt"), 4));
    tap(2220, "the option screen's cloud load button", 443, 896);
    tap(2280, "the load question's yes button", 190, 958);
    tap(2340, "the loaded alarm's button", 360, 958);
    tap(2370, "the option screen's back button again", 83, 1197);
  }

  private boolean onFrame(int frame) {
    for (Step step : steps) {
      if (step.frame != frame) continue;
      step.action.run();
      done.add(frame + ": " + step.what);
    }
    return true;
  }

  private void check(String what, Object expected, Object actual) {
    boolean same = expected instanceof byte[] && actual instanceof byte[]
        ? Arrays.equals((byte[]) expected, (byte[]) actual) : String.valueOf(expected).equals(String.valueOf(actual));
    System.out.println((same ? "ok      " : "FAILED  ") + what + ": expected " + expected + ", got " + actual);
    if (!same) failures.add(what);
  }

  private static ByteBuffer record(File folder, String name) {
    try {
      return ByteBuffer.wrap(Files.readAllBytes(new File(folder, name).toPath())).order(ByteOrder.LITTLE_ENDIAN);
    } catch (IOException e) {
      return ByteBuffer.allocate(0);
    }
  }

  private static int intAt(ByteBuffer bytes, int offset) {
    return bytes.limit() >= offset + 4 ? bytes.getInt(offset) : Integer.MIN_VALUE;
  }

  private static int byteAt(ByteBuffer bytes, int offset) {
    return bytes.limit() > offset ? bytes.get(offset) : Integer.MIN_VALUE;
  }

  /** The first place of {@code call} at or after {@code from}, or -1. */
  private static int indexOf(List<String> calls, String call, int from) {
    for (int i = from; i < calls.size(); ++i)
      if (calls.get(i).equals(call)) return i;
    return -1;
  }

  private int run(String resources, File work) throws IOException {
    files = new File(work, "files");
    File storage = new File(work, "storage");
    if (!files.mkdirs() || !storage.mkdirs()) throw new IOException("cannot make the folders in " + work);

    System.loadLibrary("mazetower");
    // Before the game runs there is nothing to touch: dropped, and nothing breaks.
    MazeActivity.nativeTouch(MazeActivity.TOUCH_DOWN, 0, 360, 640);
    MazeActivity.nativeBackKey();
    // Before an activity has started, the host answers what the game takes for a host that lacks the method.
    check("online before the activity starts", true, MazeActivity.IsOnline());
    check("signed in before the activity starts", 0, MazeActivity.GoogleIsSigned());
    check("a video ready before the activity starts", false, MazeActivity.isMediatedVideoAdReady());
    check("the version before the activity starts", "0.0", MazeActivity.getVersionStr());
    check("no activity object before the activity starts", null, MazeActivity.getActivity());
    TestServices device = new TestServices(files, storage, LANGUAGE);
    MazeActivity activity = new MazeActivity(device);
    // Language, storage folder and country reach the game before its first frame.
    activity.start();
    plan(device);
    MazeActivity.setFrameListener(this::onFrame);

    final int[] status = {-1};
    Thread frameThread = new Thread(
        () -> status[0] = MazeActivity.nativeRunHeadless(resources, files.getPath(), WIDTH, HEIGHT, FRAMES),
        "frame");
    frameThread.start();
    try {
      frameThread.join();
    } catch (InterruptedException e) {
      throw new IOException("interrupted", e);
    }
    MazeActivity.setFrameListener(null);
    System.out.println("steps taken:");
    for (String step : done) System.out.println("  " + step);
    List<String> calls = device.calls();
    System.out.println("services asked for: " + calls);

    check("the run's status", 0, status[0]);
    check("every step was taken", steps.size(), done.size());
    check("a second run is refused", 2, secondRun);

    // The first launch took the device's language, which was there before the records were made.
    ByteBuffer option = record(files, "Option.txt");
    check("Option.txt: the language is the device's", JAPANESE, intAt(option, 0));

    ByteBuffer game = record(files, "Game.txt");
    check("Game.txt: stage 2 is reached", 2, intAt(game, 0));
    check("Game.txt: stage 1 has its stars (cleared in 7 s, target 5)", 2, byteAt(game, 12 + 1));
    check("Game.txt before the cloud load: the second video's jewel was saved", 58, jewelsBeforeTheLoad);
    // 1 of the daily bonus, 1 of the video and the 55 bought: the cloud load took back the second video's.
    check("Game.txt: the jewels of the cloud snapshot", 57, intAt(game, 4));
    check("LogIn.txt: signed in again", 1, intAt(record(files, "LogIn.txt"), 0));
    check("Cloud.txt: the date of the last cloud save", TestServices.CLOUD_DATE,
          new String(record(files, "Cloud.txt").array(), StandardCharsets.UTF_8).split("\0", 2)[0]);
    check("Terms.txt: none, the terms are for Korean players", 0, record(files, "Terms.txt").limit());

    // The snapshot the cloud stored is the record the game holds.
    ByteBuffer cloud = record(storage, TestServices.CLOUD_FILE);
    check("the cloud snapshot's size", 424, cloud.limit());
    check("the snapshot's stage", intAt(game, 0), intAt(cloud, 4));
    check("the snapshot's jewels", intAt(game, 4), intAt(cloud, 8));
    check("the snapshot's stars of stage 1", byteAt(game, 13), byteAt(cloud, 16 + 1));

    // What the game asked of the device, in the order a player would see it.
    // The tower asks for its automatic sign-in the first time it opens after a sign-in.
    String[] inOrder = {"platform sign-in", "showInterstitial", "signIn(silently)", "submitStage(1)", "showInterstitial",
                        "showVideo", "price(0)", "price(3)",
                        "purchase(1)", "asks for a cloud save", "cloudSave(424 bytes)", "signOut", "signIn",
                        "cloudSave(424 bytes)", "showVideo", "cloudLoad"};
    int last = -1;
    for (String call : inOrder) {
      int at = indexOf(calls, call, last + 1);
      check("the device was asked for " + call + " after the one before", true, at > last);
      last = Math.max(last, at);
    }
    check("the automatic sign-in is asked once", 1,
          calls.stream().filter("signIn(silently)"::equals).count());

    if (failures.isEmpty()) {
      System.out.println("end-to-end run: every check holds");
      return 0;
    }
    System.out.println("end-to-end run: " + failures.size() + " checks failed: " + failures);
    return 1;
  }

  public static void main(String[] args) throws IOException {
    if (args.length != 2) {
      System.err.println("usage: EndToEnd RESOURCES WORKDIR");
      System.exit(2);
    }
    File work = new File(args[1]);
    if (work.exists()) deleteTree(work);
    System.exit(new EndToEnd().run(new File(args[0]).getAbsolutePath(), work));
  }

  private static void deleteTree(File file) throws IOException {
    File[] children = file.listFiles();
    if (children != null) for (File child : children) deleteTree(child);
    if (!file.delete()) throw new IOException("cannot remove " + file);
  }
}
