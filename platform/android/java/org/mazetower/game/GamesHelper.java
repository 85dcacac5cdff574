package org.mazetower.game;

/**
 * The games-helper class of the host: reports to the game the end of a
 * sign-in or sign-out with the platform's game service, whether the game
 * asked for it or the service did it on its own, and answers the store's
 * prices for the shop's offers.
 */
public final class GamesHelper {
  /** Sign-in or sign-out done. */
  public static final int DONE = 1;
  /** Sign-in or sign-out failed; the game waits for a value of 0 or more, so failures are never negative. */
  public static final int FAILED = 0;

  private GamesHelper() {}

  /** The end of a sign-in: {@link #DONE} or {@link #FAILED}. */
  public static void connectFinished(int result) {
    GooglePlayConnectFinish(result == DONE ? DONE : FAILED);
  }

  /** The end of a sign-out: {@link #DONE} or {@link #FAILED}. */
  public static void disconnectFinished(int result) {
    GooglePlayDisconnectFinish(result == DONE ? DONE : FAILED);
  }

  /**
   * The store's price of shop slot {@code index} for the offer's label, or ""
   * when the store has not told it (or no activity has started): the game then
   * shows its own word.
   */
  public static String priceIAB(int index) {
    HostServices s = MazeActivity.services();
    String price = s == null ? null : s.price(index);
    return price == null ? "" : price;
  }

  // The game's callbacks, registered by the library when it is loaded.
  public static native void GooglePlayConnectFinish(int result);
  public static native void GooglePlayDisconnectFinish(int result);
}
