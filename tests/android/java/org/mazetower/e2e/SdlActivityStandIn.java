package org.mazetower.e2e;

/**
 * What SDL's Android activity does for the game, on a desktop JVM
 * (tests/android/sdl_activity_stand_in.cpp): its game thread calls the
 * library's SDL_main, and its user-interface thread hands SDL the fingers,
 * the back key and the activity's lifecycle.
 */
final class SdlActivityStandIn {
  static final int FINGER_DOWN = 0;
  static final int FINGER_UP = 1;
  static final int FINGER_MOVE = 2;

  private SdlActivityStandIn() {}

  static native int runMain(String library, String function, String[] arguments);
  static native void finger(int action, long finger, float x, float y);
  static native void backKey();
  static native void pause();
  static native void resume();
  static native void lowMemory();
}
