package org.mazetower.game;

/**
 * The games-helper class: reports the end of a sign-in and of a sign-out, and
 * answers the store's prices from a table the test fills, broken answers
 * included.
 */
public class GamesHelper {
  /** The answer of each slot; a slot past the end answers null. */
  public static String[] prices = new String[0];
  /** The slot whose price request throws, as a store library that is not connected may; -1 for none. */
  public static int throwingSlot = -1;

  /** No prices and no failure. */
  public static synchronized void reset() {
    prices = new String[0];
    throwingSlot = -1;
  }

  public static synchronized String priceIAB(int index) {
    MazeActivity.record("priceIAB(" + index + ")");
    if (index == throwingSlot) throw new IllegalStateException("the store is not connected");
    return index >= 0 && index < prices.length ? prices[index] : null;
  }

  public static native void GooglePlayConnectFinish(int result);
  public static native void GooglePlayDisconnectFinish(int result);
}
