package org.mazetower.game;

import java.util.Locale;

/**
 * The device language as the game's language codes spell it: the language
 * alone ("ko", "ja", "fr", ...), Chinese as "zh-rCN" (simplified) or
 * "zh-rTW" (traditional), and Indonesian as "in", the code older phones
 * report and the game knows, whichever of "in" and "id" the device gives.
 * Languages the game has no texts for pass through; the game shows English
 * for them.
 */
public final class DeviceLanguage {
  private DeviceLanguage() {}

  /** The code for a locale's language, region and script (any may be empty). */
  public static String code(String language, String region, String script) {
    String lang = language == null ? "" : language.toLowerCase(Locale.ROOT);
    String reg = region == null ? "" : region.toUpperCase(Locale.ROOT);
    String scr = script == null ? "" : script;
    switch (lang) {
      case "zh":
        if (scr.equalsIgnoreCase("Hant")) return "zh-rTW";
        if (scr.equalsIgnoreCase("Hans")) return "zh-rCN";
        return reg.equals("TW") || reg.equals("HK") || reg.equals("MO") ? "zh-rTW" : "zh-rCN";
      case "id":
      case "in":
        return "in";
      default:
        return lang.isEmpty() ? "en" : lang;
    }
  }

  public static String code(Locale locale) {
    return code(locale.getLanguage(), locale.getCountry(), locale.getScript());
  }
}
