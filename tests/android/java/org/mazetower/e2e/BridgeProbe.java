package org.mazetower.e2e;

import java.io.File;
import java.io.IOException;
import java.nio.file.Files;
import org.mazetower.game.MazeActivity;

/**
 * Starts the shipped host classes over a test device for a native test that
 * calls every operation of the bridge, and hands back what the device was
 * asked for.
 */
public final class BridgeProbe {
  private static TestServices device;

  private BridgeProbe() {}

  /** A fresh device with its own folders, speaking {@code language}, and a started activity. */
  public static void start(String language) throws IOException {
    File work = Files.createTempDirectory("maze-bridge-").toFile();
    File files = new File(work, "files");
    File storage = new File(work, "storage");
    if (!files.mkdirs() || !storage.mkdirs()) throw new IOException("cannot make the folders in " + work);
    device = new TestServices(files, storage, language);
    new MazeActivity(device).start();
  }

  /** The requests so far, one a line. */
  public static String calls() {
    return String.join("\n", device.calls());
  }
}
