package com.vantu.assist;

// A host class that lacks some of the methods the game calls: no
// GetCrossCursor, no CallAppInfo, and ShowToast with another signature.
public class G {
    private static final StringBuilder log = new StringBuilder();

    public static String takeLog() {
        String s = log.toString();
        log.setLength(0);
        return s;
    }

    public static void Vibrate(int ms) { log.append("Vibrate ").append(ms).append('\n'); }
    public static void ShowToast(int id) { log.append("ShowToast ").append(id).append('\n'); }
}
