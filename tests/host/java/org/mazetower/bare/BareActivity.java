package org.mazetower.bare;

/**
 * A host that lacks nearly everything: no activity object, one instance method
 * that must never be reached without it, and a single native callback.
 */
public class BareActivity {
  public static int instanceCalls = 0;

  public static Object getActivity() {
    return null;
  }

  public void purchaseIAB(int index) {
    ++instanceCalls;
  }

  public static native void InAppBillingResult(int result);
}
