package com.vantu.assist;

import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;

// The host class as a phone's host would answer it: application information
// and the end of an advert come back through the native callbacks, sent from
// a thread of the host's own (as a real host's advert library does), so the
// game must take them on its frame thread. Every call is noted with the
// thread it arrived on; toasts and pages are noted too.
public class G {
    public static native void nativeCallAppInfo(String t0, String t1, String t2, String t3, String t4,
                                                String t5, int v1, int v2);
    public static native void nativeOnSendIntValue(int value);
    public static native void nativeAppFinish();
    public static native int nativeGetIntValue(int key);
    public static native long nativeGetInt64Value(int key);
    public static native String nativeGetStringValue(int key);
    public static native void nativeGoogleLoginSuccess();

    // One host call: the method with its arguments, and the thread it came on.
    public static final class Call {
        public final String what;
        public final String thread;
        Call(String what, String thread) {
            this.what = what;
            this.thread = thread;
        }
        @Override public String toString() { return what + " on " + thread; }
    }

    private static final List<Call> calls = new ArrayList<>();
    private static final ExecutorService answers = Executors.newSingleThreadExecutor(r -> {
        Thread t = new Thread(r, "host answers");
        t.setDaemon(true);
        return t;
    });

    public static synchronized List<Call> calls() { return new ArrayList<>(calls); }

    public static synchronized boolean called(String what) {
        for (Call c : calls) if (c.what.equals(what)) return true;
        return false;
    }

    // The number of calls whose text starts with `prefix`.
    public static synchronized int countStarting(String prefix) {
        int n = 0;
        for (Call c : calls) if (c.what.startsWith(prefix)) ++n;
        return n;
    }

    private static synchronized void note(String what) {
        calls.add(new Call(what, Thread.currentThread().getName()));
    }

    // --- The methods the game calls. ---
    public static void CallAppInfo() {
        note("CallAppInfo");
        answers.execute(() -> nativeCallAppInfo("Ambrell", "window test", "", "1.0", "", "com.vantu.assist", 1, 0));
    }
    public static void ShowADFront() {
        note("ShowADFront");
        answers.execute(() -> nativeOnSendIntValue(0));
    }
    public static void ShowVideoAD(int kind) {
        note("ShowVideoAD " + kind);
        answers.execute(() -> nativeOnSendIntValue(0));
    }
    public static int GetCrossCursor(int cursor) {
        note("GetCrossCursor " + cursor);
        return -1;  // no cross-promotion to show
    }
    public static void Vibrate(int ms) { note("Vibrate " + ms); }
    public static void ShowToast(String text) { note("ShowToast " + text); }
    public static void CallMorePage() { note("CallMorePage"); }
    public static void CallMarketBrowser() { note("CallMarketBrowser"); }
    public static void CallPrivacy() { note("CallPrivacy"); }
    public static void CallCrossPop() { note("CallCrossPop"); }
    public static void CallAppShare() { note("CallAppShare"); }
    public static void LoadADFront(int kind) { note("LoadADFront " + kind); }
    public static void CallNotice() { note("CallNotice"); }
    public static void GoogleLogin() { note("GoogleLogin"); }
    public static void CallLeaderBoard(int board) { note("CallLeaderBoard " + board); }
    public static void SendLeaderBoard(int board, long value) { note("SendLeaderBoard " + board + " " + value); }
    public static void AskNotificationPermission() { note("AskNotificationPermission"); }
}
