package org.mazetower.e2e;

import java.util.Locale;
import org.mazetower.game.DeviceLanguage;

/** The device language codes the Java host hands the game, for the locales phones report. */
public final class DeviceLanguageTest {
  private static final String[][] CASES = {
      // name, language, region, script, code
      {"Korean", "ko", "KR", "", "ko"},
      {"Japanese", "ja", "JP", "", "ja"},
      {"Chinese in China", "zh", "CN", "", "zh-rCN"},
      {"Chinese in Taiwan", "zh", "TW", "", "zh-rTW"},
      {"Chinese in Hong Kong", "zh", "HK", "", "zh-rTW"},
      {"Traditional script without a region", "zh", "", "Hant", "zh-rTW"},
      {"Simplified script in Singapore", "zh", "SG", "Hans", "zh-rCN"},
      {"Simplified script in Hong Kong", "zh", "HK", "Hans", "zh-rCN"},
      {"Indonesian as older phones spell it", "in", "ID", "", "in"},
      {"Indonesian as newer phones spell it", "id", "ID", "", "in"},
      {"Brazilian Portuguese", "pt", "BR", "", "pt"},
      {"Upper-case language", "FR", "fr", "", "fr"},
      {"A language without texts passes through", "sv", "SE", "", "sv"},
      {"No language at all", "", "", "", "en"},
  };

  public static void main(String[] args) {
    int failed = 0;
    for (String[] c : CASES) {
      String got = DeviceLanguage.code(c[1], c[2], c[3]);
      boolean ok = got.equals(c[4]);
      if (!ok) ++failed;
      System.out.println((ok ? "ok      " : "FAILED  ") + c[0] + ": expected " + c[4] + ", got " + got);
    }
    String fromLocale = DeviceLanguage.code(Locale.forLanguageTag("zh-Hant-TW"));
    if (!fromLocale.equals("zh-rTW")) ++failed;
    System.out.println((fromLocale.equals("zh-rTW") ? "ok      " : "FAILED  ") + "a whole locale: zh-Hant-TW gives " + fromLocale);
    System.out.println(failed == 0 ? "every case holds" : failed + " cases failed");
    System.exit(failed == 0 ? 0 : 1);
  }
}
