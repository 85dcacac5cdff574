package org.mazetower.game.android;

import android.os.Bundle;
import org.libsdl.app.SDLActivity;
import org.mazetower.game.MazeActivity;

/**
 * The app's Android activity. SDL's activity owns the window, the touches,
 * the lifecycle and the audio and runs the game's SDL_main on its own
 * thread; this one only names the libraries and starts the host classes
 * before that thread starts, so the game finds the device language on its
 * first frame.
 *
 * Built only by the phone build (docs/ANDROID.md); the desktop has no
 * Android SDK to compile it against.
 */
public class MazeTowerActivity extends SDLActivity {
  private MazeActivity host;

  @Override
  protected String[] getLibraries() {
    return new String[] {"SDL2", "SDL2_image", "SDL2_mixer", "SDL2_ttf", "mazetower"};
  }

  @Override
  protected String getMainSharedObject() {
    return "libmazetower.so";
  }

  @Override
  protected void onCreate(Bundle savedInstanceState) {
    // SDL's onCreate loads the libraries (JNI_OnLoad registers the natives) and starts SDL_main
    // only once the surface exists, so the host's start-up answers come first.
    super.onCreate(savedInstanceState);
    if (host == null) {
      host = new MazeActivity(new AndroidServices(this));
      host.start();
    }
  }
}
