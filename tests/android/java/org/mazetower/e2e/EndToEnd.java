package org.mazetower.e2e;

import java.io.BufferedReader;
import java.io.File;
import java.io.IOException;
import java.io.InputStreamReader;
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
 * with System.loadLibrary, starts the host activity with a test device, and
 * enters the game through SDL_main on a game thread of its own, as SDL's
 * activity does, in a window of a phone's size on SDL's dummy video driver.
 * Fingers, the back key and the activity's lifecycle go to SDL as events from
 * another thread (as SDL's Java side sends them); the game talks HTTP through
 * the Java transport to the reference server on 127.0.0.1. It plays through
 * the daily bonus and the tower into stage 1, cleared, back to the tower
 * through an interstitial, a rewarded video, a purchase, customer service
 * with a grant and cloud saves; then reads the records the game left in the
 * device's folders.
 *
 *   java -Djava.library.path=LIBDIRS -cp CLASSES org.mazetower.e2e.EndToEnd RESOURCES WORKDIR FONTS CONFIG_SERVER
 *
 * Exit status 0 when every check holds, 1 when one fails, 2 on bad arguments.
 */
public final class EndToEnd {
  // A phone's window, taller than the design shape of 720 x 1280: the game keeps the window's
  // shape at 720 design units wide (so 720 x 1560 here, 1.5 pixels a unit) and lays each screen
  // out on that height. The plan's places are those of the 720 x 1280 layout (design units,
  // origin top left) with the share of the height each one hangs from: a top bar keeps its
  // place, a bottom bar moves down by the 280 extra units, a centred popup by half of them.
  static final int WIDTH = 1080;
  static final int HEIGHT = 2340;
  static final float SCALE = WIDTH / 720f;
  static final float EXTRA = HEIGHT / SCALE - 1280;
  static final float TOP = 1, CENTRE = 0.5f, BOTTOM = 0;
  static final int FRAMES = 2680;
  /** What the customer-service desk grants the player (jewels) and the start of the ids it issues. */
  static final int GRANT = 50;
  static final String ID_PREFIX = "E2E";
  static final String SERVER_MARK = "the end-to-end test's server";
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
  private String library;
  private String[] arguments;
  private int jewelsBeforeTheLoad = -1;
  private File files;

  private void at(int frame, String what, Runnable action) {
    steps.add(new Step(frame, what, action));
  }

  /**
   * A finger sent from a thread other than the game's, as SDL's Java side
   * sends them; it is joined, so the event waits in SDL's queue for the frame
   * about to start.
   */
  private static void fingerFromUiThread(int action, float x, float y, float anchor) {
    final float down = y + (1 - anchor) * EXTRA;
    fromUiThread(() -> SdlActivityStandIn.finger(action, 7, x * SCALE / WIDTH, down * SCALE / HEIGHT));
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

  /** A finger down, and up on the next frame, on a place that hangs from the share {@code anchor} of the height. */
  private void tap(int frame, String what, float x, float y, float anchor) {
    at(frame, what, () -> fingerFromUiThread(SdlActivityStandIn.FINGER_DOWN, x, y, anchor));
    at(frame + 1, what + " (release)", () -> fingerFromUiThread(SdlActivityStandIn.FINGER_UP, x, y, anchor));
  }

  /** A swipe of 100 design units from the middle of the maze over three frames. */
  private void swipe(int frame, String what, float dx, float dy) {
    final float x = 360, y = 780;
    at(frame, what, () -> fingerFromUiThread(SdlActivityStandIn.FINGER_DOWN, x, y, CENTRE));
    for (int i = 1; i <= 3; ++i) {
      final float part = i / 3f;
      at(frame + i, what + " (move)",
         () -> fingerFromUiThread(SdlActivityStandIn.FINGER_MOVE, x + dx * part, y + dy * part, CENTRE));
    }
    at(frame + 3, what + " (release)", () -> fingerFromUiThread(SdlActivityStandIn.FINGER_UP, x + dx, y + dy, CENTRE));
  }

  private void plan(TestServices device) {
    // Input the game cannot use is dropped and changes nothing: a finger at a place that is no
    // number, and a second start of the game while it runs.
    at(20, "a finger at no place", () -> SdlActivityStandIn.finger(SdlActivityStandIn.FINGER_DOWN, 3, Float.NaN, 0.5f));
    at(22, "a second start while the game runs",
       () -> secondRun = SdlActivityStandIn.runMain(library, "SDL_main", arguments));
    tap(60, "the daily bonus closes on a touch", 360, 640, CENTRE);
    at(100, "the game service signs the player in", device::signInFromThePlatform);
    tap(130, "the door of stage 1", 118.5f, 402, TOP);
    // The app goes to the background during the stage's opening and comes back: the pause
    // popup is up (else its home button would be a touch on the maze and no interstitial
    // would come before the stage's result), and leads through an interstitial to the tower.
    at(300, "the app goes to the background", () -> fromUiThread(SdlActivityStandIn::pause));
    at(360, "the app comes back", () -> fromUiThread(SdlActivityStandIn::resume));
    tap(400, "the pause popup's home button", 277, 730, CENTRE);
    tap(470, "the door of stage 1 again", 118.5f, 402, TOP);
    // The walls come in and the exits are toured; then up, right, up, right, up reach the escape.
    int f = 950;
    String[] way = {"up", "right", "up", "right", "up"};
    for (String direction : way) {
      swipe(f, "swipe " + direction, direction.equals("right") ? 100 : 0, direction.equals("up") ? -100 : 0);
      f += 33;
    }
    tap(1300, "the result's home button", 95, 895, 0.55f);
    // The interstitial is answered at once, so the tower is back well before this.
    tap(1440, "the tower's video button", 504, 205, TOP);
    // The system runs low on memory: the game lets go of its spare label pictures and goes on.
    at(1480, "the system is low on memory", () -> fromUiThread(SdlActivityStandIn::lowMemory));
    tap(1500, "the tower's shop button", 625, 205, TOP);
    // The first row is the shop's slot 1: 55 jewels, 5 of them a bonus.
    tap(1560, "the shop's 55 jewels", 360, 495, CENTRE);
    tap(1640, "the shop's close button", 632, 280, CENTRE);
    at(1670, "the cloud asks for a save", device::askForACloudSave);
    // The option screen: the answer to the cloud's own save waited for it and shows first.
    tap(1700, "the tower's option button", 90, 1205, BOTTOM);
    tap(1760, "the saved alarm of the cloud's own save", 360, 958, CENTRE);
    // Customer service over HTTP: the first visit gets the player an id, the second the grant;
    // each answer shows two alarms, the second naming the id or the jewels.
    tap(1790, "the option screen's customer-service button", 277, 576, 0.55f);
    tap(1850, "the customer-service alarm", 360, 958, CENTRE);
    tap(1880, "the alarm of the issued id", 360, 958, CENTRE);
    tap(1910, "the customer-service button again", 277, 576, 0.55f);
    tap(1970, "the customer-service alarm again", 360, 958, CENTRE);
    tap(2000, "the alarm of the granted jewels", 360, 958, CENTRE);
    // Sign out and in again, and save to the cloud.
    tap(2060, "the option screen's sign-out button", 443, 576, 0.55f);
    tap(2120, "the option screen's sign-in button", 443, 576, 0.55f);
    tap(2180, "the option screen's cloud save button", 277, 896, 0.3f);
    tap(2240, "the saved alarm's button", 360, 958, CENTRE);
    // The back key leaves the option screen; one more jewel from a video on the tower, which
    // the cloud load then takes back.
    at(2270, "the back key", () -> fromUiThread(SdlActivityStandIn::backKey));
    tap(2340, "the tower's video button again", 504, 205, TOP);
    tap(2400, "the tower's option button again", 90, 1205, BOTTOM);
    at(2450, "the record is read before the load", () -> jewelsBeforeTheLoad = intAt(record(files, "Game.txt"), 4));
    tap(2460, "the option screen's cloud load button", 443, 896, 0.3f);
    tap(2520, "the load question's yes button", 190, 958, CENTRE);
    tap(2580, "the loaded alarm's button", 360, 958, CENTRE);
    tap(2610, "the option screen's back button", 83, 1197, BOTTOM);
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

  /**
   * The reference server on a free port of 127.0.0.1, serving a configuration
   * and granting {@link #GRANT} jewels to the first player who asks twice.
   */
  private static Process startServer(String program, File work, String[] address) throws IOException {
    String setting = new String(Files.readAllBytes(new File(SOURCE_SETTING).toPath()), StandardCharsets.UTF_8);
    String data = "{\"config_id\": \"" + member(setting, "config_id") + "\", \"game_id\": \"" + member(setting, "game_id")
        + "\", \"csid_prefix\": \"" + ID_PREFIX + "\", \"config\": {\"goldBonusPercent\": 3, \"adshowplaycount\": 3, "
        + "\"allowautologin\": false, \"allowfbanNativead\": false, \"served_by\": \"" + SERVER_MARK + "\"}, "
        + "\"grants\": [{\"csid\": \"*\", \"item\": \"gold\", \"value\": " + GRANT + "}]}";
    File file = new File(work, "server.json");
    Files.write(file.toPath(), data.getBytes(StandardCharsets.UTF_8));
    Process server = new ProcessBuilder(program, "--port", "0", "--data", file.getPath()).redirectErrorStream(true).start();
    BufferedReader out = new BufferedReader(new InputStreamReader(server.getInputStream(), StandardCharsets.UTF_8));
    String line;
    while ((line = out.readLine()) != null) {
      System.out.println("server: " + line);
      int at = line.indexOf("listening on ");
      if (at < 0) continue;
      address[0] = line.substring(at + "listening on ".length()).split(" ", 2)[0];
      return server;
    }
    server.destroy();
    throw new IOException("the reference server did not start");
  }

  /** A string member of a small JSON document, found by its name. */
  private static String member(String json, String name) throws IOException {
    java.util.regex.Matcher m = java.util.regex.Pattern.compile("\"" + name + "\"\\s*:\\s*\"([^\"]*)\"").matcher(json);
    if (!m.find()) throw new IOException("no " + name + " in " + SOURCE_SETTING);
    return m.group(1);
  }

  private static String SOURCE_SETTING;

  private int run(String resources, File work, String fonts, String serverProgram) throws IOException {
    files = new File(work, "files");
    File storage = new File(work, "storage");
    if (!files.mkdirs() || !storage.mkdirs()) throw new IOException("cannot make the folders in " + work);

    System.loadLibrary("mazetower");
    library = findLibrary(System.mapLibraryName("mazetower"));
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

    String[] address = {null};
    Process server = startServer(serverProgram, work, address);
    arguments = new String[] {"--resources", resources, "--files", files.getPath(), "--fonts", fonts,
                              "--server", address[0], "--size", WIDTH + "x" + HEIGHT,
                              "--frames", String.valueOf(FRAMES), "--fixed-step"};
    final int[] status = {-1};
    // SDL's activity calls the library's entry on a game thread of its own.
    Thread gameThread = new Thread(() -> status[0] = SdlActivityStandIn.runMain(library, "SDL_main", arguments),
                                   "SDLThread");
    gameThread.start();
    try {
      gameThread.join();
    } catch (InterruptedException e) {
      throw new IOException("interrupted", e);
    } finally {
      server.destroy();
    }
    MazeActivity.setFrameListener(null);
    System.out.println("steps taken:");
    for (String step : done) System.out.println("  " + step);
    List<String> calls = device.calls();
    System.out.println("services asked for: " + calls);

    check("the run's status", 0, status[0]);
    check("every step was taken", steps.size(), done.size());
    check("a second start is refused", 2, secondRun);

    // HTTP through the Java transport: the configuration came at the start, customer service
    // issued an id and then granted the jewels.
    String configuration = device.configuration();
    check("the configuration is the server's", true, configuration != null && configuration.contains(SERVER_MARK));
    String id = new String(record(files, "id.txt").array(), StandardCharsets.UTF_8).split("\0", 2)[0].trim();
    check("id.txt: the id customer service issued", true, id.startsWith(ID_PREFIX));

    // The first launch took the device's language, which was there before the records were made.
    ByteBuffer option = record(files, "Option.txt");
    check("Option.txt: the language is the device's", JAPANESE, intAt(option, 0));

    ByteBuffer game = record(files, "Game.txt");
    check("Game.txt: stage 2 is reached", 2, intAt(game, 0));
    check("Game.txt: stage 1 has its stars (cleared in 7 s, target 3: more than half as long again)", 1, byteAt(game, 12 + 1));
    check("Game.txt before the cloud load: the second video's jewel was saved", 58 + GRANT, jewelsBeforeTheLoad);
    // 1 of the daily bonus, 1 of the video, the 55 bought and the grant: the cloud load took back the
    // second video's.
    check("Game.txt: the jewels of the cloud snapshot", 57 + GRANT, intAt(game, 4));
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

  /** The library's file in java.library.path, as SDL's activity names its main library. */
  private static String findLibrary(String name) throws IOException {
    for (String folder : System.getProperty("java.library.path", "").split(File.pathSeparator)) {
      File file = new File(folder, name);
      if (file.isFile()) return file.getAbsolutePath();
    }
    throw new IOException(name + " is not in java.library.path");
  }

  public static void main(String[] args) throws IOException {
    if (args.length != 5) {
      System.err.println("usage: EndToEnd RESOURCES WORKDIR FONTS CONFIG_SERVER ONLINE_SETTING");
      System.exit(2);
    }
    File work = new File(args[1]);
    if (work.exists()) deleteTree(work);
    if (!work.mkdirs()) throw new IOException("cannot make " + work);
    SOURCE_SETTING = args[4];
    System.loadLibrary("sdl_activity_stand_in");
    System.exit(new EndToEnd().run(new File(args[0]).getAbsolutePath(), work, args[2], args[3]));
  }

  private static void deleteTree(File file) throws IOException {
    File[] children = file.listFiles();
    if (children != null) for (File child : children) deleteTree(child);
    if (!file.delete()) throw new IOException("cannot remove " + file);
  }
}
