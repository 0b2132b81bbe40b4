package com.vantu.assist;

import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.Collections;
import java.util.List;

// The host class as libgame binds to it: the native entry points of the game
// (and the ones a test host drives it with), and every static method the game
// calls, each noting its name and arguments. Texts are noted as the hex of
// their UTF-8 bytes, so a check sees what Java really received. A call made
// on any thread other than the one the test drives the game on is noted too.
public class G {
    // --- Native entry points. ---
    public static native void nativeCallAppInfo(String t0, String t1, String t2, String t3, String t4,
                                                String t5, int v1, int v2);
    public static native void nativeOnSendIntValue(int value);
    public static native void nativeAppFinish();
    public static native int nativeGetIntValue(int key);
    public static native long nativeGetInt64Value(int key);
    public static native String nativeGetStringValue(int key);
    public static native void nativeGoogleLoginSuccess();

    // Test hosts only (libgame_test): headless start, frames of 1/60 s, and
    // what the game holds.
    public static native boolean nativeTestStart(String assetRoot, String dataDir);
    public static native void nativeTestFrames(int count);
    public static native int nativeTestQueuedCalls();
    public static native boolean nativeTestEnded();
    public static native int nativeTestInputState();
    public static native String nativeTestAppInfoText(int index);
    public static native int nativeTestAppInfoInt(int index);

    // --- What the host received. ---
    // Synchronised: a test may call into the game from a second thread.
    private static final List<String> calls = Collections.synchronizedList(new ArrayList<>());
    private static final List<String> offThread = Collections.synchronizedList(new ArrayList<>());
    private static Thread driver;

    // The thread that loads the library and runs the frames.
    public static void setDriver(Thread t) { driver = t; }

    // The calls noted since the last take, in order.
    public static List<String> takeCalls() {
        synchronized (calls) {
            List<String> out = new ArrayList<>(calls);
            calls.clear();
            return out;
        }
    }

    public static List<String> offThreadCalls() {
        synchronized (offThread) {
            return new ArrayList<>(offThread);
        }
    }

    public static String hex(String s) {
        if (s == null) return "null";
        StringBuilder out = new StringBuilder();
        for (byte b : s.getBytes(StandardCharsets.UTF_8)) out.append(String.format("%02x", b & 0xff));
        return out.toString();
    }

    private static void note(String call) {
        if (Thread.currentThread() != driver) offThread.add(call + " on " + Thread.currentThread().getName());
        calls.add(call);
    }

    // The cross-promotion cursor the host answers: one past the saved one.
    public static final int CROSS_STEP = 7;

    // --- The methods the game calls. ---
    public static void CallAppInfo() { note("CallAppInfo"); }
    public static void Vibrate(int ms) { note("Vibrate " + ms); }
    public static void ShowToast(String text) { note("ShowToast " + hex(text)); }
    public static void CallMorePage() { note("CallMorePage"); }
    public static void CallMarketBrowser() { note("CallMarketBrowser"); }
    public static void CallPrivacy() { note("CallPrivacy"); }
    public static void CallCrossPop() { note("CallCrossPop"); }
    public static int GetCrossCursor(int cursor) {
        note("GetCrossCursor " + cursor);
        return cursor + CROSS_STEP;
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
}
