package com.vantu.assist;

import java.nio.charset.StandardCharsets;

// The host class as the game's bridge sees it, for the JVM tests: every
// static method the game calls notes its name and arguments in a log that the
// test reads back with takeLog(). Texts are noted as the hex of their UTF-8
// bytes and their code point count, so that the test checks what Java really
// received, independently of the bridge's own conversions.
public class G {
    private static final StringBuilder log = new StringBuilder();

    private static void note(String line) {
        log.append(line).append('\n');
    }

    private static String describe(String s) {
        if (s == null) return "null";
        StringBuilder hex = new StringBuilder();
        for (byte b : s.getBytes(StandardCharsets.UTF_8)) hex.append(String.format("%02x", b & 0xff));
        return hex + "/" + s.codePointCount(0, s.length());
    }

    public static String takeLog() {
        String s = log.toString();
        log.setLength(0);
        return s;
    }

    // --- The methods the game calls. ---
    public static void CallAppInfo() { note("CallAppInfo"); }
    public static void Vibrate(int ms) { note("Vibrate " + ms); }
    public static void ShowToast(String text) { note("ShowToast " + describe(text)); }
    public static void CallMorePage() { note("CallMorePage"); }
    public static void CallMarketBrowser() { note("CallMarketBrowser"); }
    public static void CallPrivacy() { note("CallPrivacy"); }
    public static void CallCrossPop() { note("CallCrossPop"); }
    public static int GetCrossCursor(int cursor) {
        note("GetCrossCursor " + cursor);
        return cursor >= 99 ? -1 : cursor + 1;
    }
    public static void CallAppShare() { note("CallAppShare"); }
    public static void LoadADFront(int kind) { note("LoadADFront " + kind); }
    public static void ShowADFront() { note("ShowADFront"); }
    public static void ShowVideoAD(int kind) { note("ShowVideoAD " + kind); }
    public static void CallNotice() { note("CallNotice"); }
    public static void GoogleLogin() { note("GoogleLogin"); }
    public static void CallLeaderBoard(int board) { note("CallLeaderBoard " + board); }
    public static void SendLeaderBoard(int board, long value) { note("SendLeaderBoard " + board + " " + value); }
    public static void AskNotificationPermission() { note("AskNotificationPermission"); }

    // --- Extra methods for the generic calls and the failure paths. ---
    public static void Three(int a, int b, int c) { note("Three " + a + " " + b + " " + c); }
    public static int Answer() { return 42; }
    public static boolean Ready() { return true; }
    // "한글 " and U+1F3B4 (a surrogate pair in Java).
    public static String Text() { return "\uD55C\uAE00 \uD83C\uDFB4"; }
    public static String NoText() { return null; }
    public static int Throws() { throw new IllegalStateException("thrown on purpose"); }
    public static void CurrentThread() { note("CurrentThread " + (Thread.currentThread().isDaemon() ? "daemon" : "user")); }
}
