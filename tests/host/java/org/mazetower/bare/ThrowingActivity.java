package org.mazetower.bare;

/** A host whose methods throw: the game must go on with the defaults. */
public class ThrowingActivity {
  public static boolean IsOnline() {
    throw new IllegalStateException("no network service");
  }

  public static String getVersionStr() {
    throw new IllegalStateException("no package information");
  }

  public static void ShareView() {
    throw new IllegalStateException("no share sheet");
  }
}
