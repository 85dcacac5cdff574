package org.mazetower.game;

/** The games-helper class: reports the end of a sign-in and of a sign-out. */
public class GamesHelper {
  public static native void GooglePlayConnectFinish(int result);
  public static native void GooglePlayDisconnectFinish(int result);
}
