import com.vantu.assist.G;

import java.io.File;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Comparator;
import java.util.List;
import java.util.stream.Collectors;
import java.util.stream.Stream;

// Runs libgame_test (libgame with the test entry points) inside a real Java
// VM the way a host does: the library is loaded with System.load (its load
// hook runs), the game starts headless on the offscreen backend, and this
// thread drives its frames. Checks what the host class received and what the
// game did with the host's calls; the threads mode also calls in from a
// second thread. Usage:
//   java -Dambrell.libgame=<libgame_test.so> -Dambrell.assets=<asset root> GameJvmTest <title|finish|threads>
// Exit status 0 when every check passed.
public final class GameJvmTest {
    private static final List<String> failures = new ArrayList<>();
    private static int checks = 0;

    private static synchronized void check(boolean ok, String what) {
        ++checks;
        if (!ok) failures.add(what);
    }

    private static synchronized void checkEq(Object expected, Object actual, String what) {
        ++checks;
        if (!expected.equals(actual)) failures.add(what + ": expected " + expected + ", got " + actual);
    }

    private static void expectCalls(String when, String... expected) {
        checkEq(List.of(expected), G.takeCalls(), "host calls " + when);
    }

    private static String assets() { return property("ambrell.assets"); }

    private static String property(String name) {
        String value = System.getProperty(name);
        if (value == null || value.isEmpty()) {
            System.err.println("game_jvm: property " + name + " is not set");
            System.exit(2);
        }
        return value;
    }

    public static void main(String[] args) throws IOException, InterruptedException {
        String mode = args.length > 0 ? args[0] : "title";
        String lib = property("ambrell.libgame");
        String assets = property("ambrell.assets");
        Path data = Files.createTempDirectory("ambrell-game-jvm");
        try {
            G.setDriver(Thread.currentThread());
            System.load(new File(lib).getAbsolutePath());
            // Before the start there is no scene: a host value is lost (the
            // title below must not end on it) and no frame runs.
            checkEq(-1, G.nativeTestInputState(), "input state before the start");
            G.nativeOnSendIntValue(1);
            G.nativeTestFrames(5);
            check(!G.nativeTestEnded(), "not ended before the start");
            expectCalls("before the start");
            List<String> workingDirBefore = listing(Path.of(""));
            refusedStarts(assets, data.toString());
            check(G.nativeTestStart(assets, data.toString()), "the game starts on the offscreen backend");
            // Launch asks the host for its application information, then runs
            // the title, which is still building its opening.
            expectCalls("at launch", "CallAppInfo");
            checkEq(0, G.nativeTestInputState(), "title input state at launch");
            if (mode.equals("title")) {
                title(data);
            } else if (mode.equals("finish")) {
                finish();
            } else if (mode.equals("threads")) {
                threads();
            } else {
                failures.add("unknown mode " + mode);
            }
            checkEq(List.of(), G.offThreadCalls(), "host calls made off the driving thread");
            checkEq(workingDirBefore, listing(Path.of("")), "the working directory's files after the run");
        } finally {
            deleteTree(data);
        }
        if (!failures.isEmpty()) {
            for (String f : failures) System.err.println("FAILED: " + f);
            System.err.println("game_jvm " + mode + ": " + failures.size() + " of " + checks + " checks failed");
            System.exit(1);
        }
        System.out.println("game_jvm " + mode + ": all " + checks + " checks passed");
        System.exit(0);
    }

    // Application information, one delivery.
    private static final class AppInfo {
        final String[] texts;
        final int v1, v2;
        AppInfo(int v1, int v2, String... texts) {
            this.texts = texts;
            this.v1 = v1;
            this.v2 = v2;
        }
        void deliver() {
            G.nativeCallAppInfo(texts[0], texts[1], texts[2], texts[3], texts[4], texts[5], v1, v2);
        }
        void expectHeld(String which) {
            for (int i = 0; i < 6; ++i) {
                String want = texts[i] == null ? "" : texts[i];
                String got = G.nativeTestAppInfoText(i);
                checkEq(G.hex(want), G.hex(got), which + " delivery: text " + i + " as UTF-8");
            }
            checkEq(v1, G.nativeTestAppInfoInt(0), which + " delivery: first integer");
            checkEq(v2, G.nativeTestAppInfoInt(1), which + " delivery: second integer");
        }
    }

    // The title's opening with the host's start-up services, both deliveries
    // of application information, the value getters, and the title's answers
    // to host values: 5 accepts input again, 1 ends the application.
    private static void title(Path data) throws IOException {
        G.nativeTestFrames(3);
        expectCalls("in the first 0.05 s");
        G.nativeTestFrames(15);
        expectCalls("by 0.3 s", "AskNotificationPermission", "GoogleLogin");
        checkEq(0, G.nativeTestInputState(), "title input state during the opening");

        // Korean text, a character outside the Basic Multilingual Plane, ASCII,
        // an empty text and a null one; then a delivery that replaces all of it.
        AppInfo first = new AppInfo(7, -3, "\uC554\uBCA8 \uACE0\uC2A4\uD1B1", "\uD83C\uDFB4 cards", "",
                                    "1.0.3 (\uBC84\uC804)", null, "com.example.host");
        first.deliver();
        first.expectHeld("first");
        AppInfo second = new AppInfo(Integer.MIN_VALUE, Integer.MAX_VALUE, "", "second", "\uD83C\uDCCF\uD83C\uDFB4",
                                     "2.1.0", "\uD55C", "");
        second.deliver();
        second.expectHeld("second");
        expectCalls("after the deliveries");

        // No key has a value.
        for (int key : new int[] {0, 1, 4, -1, 1000, Integer.MIN_VALUE, Integer.MAX_VALUE}) {
            checkEq(0, G.nativeGetIntValue(key), "nativeGetIntValue(" + key + ")");
            checkEq(0L, G.nativeGetInt64Value(key), "nativeGetInt64Value(" + key + ")");
            String s = G.nativeGetStringValue(key);
            check(s != null && s.isEmpty(), "nativeGetStringValue(" + key + ") is an empty string, got "
                                                 + (s == null ? "null" : "\"" + s + "\""));
        }

        // Any value other than 1 makes the title accept input again at once.
        G.nativeOnSendIntValue(5);
        checkEq(1, G.nativeTestInputState(), "title input state after host value 5");

        // The rest of the opening: the notice, the cross-promotion cursor and,
        // as the host answered a cursor, the cross-promotion popup.
        G.nativeTestFrames(78);
        expectCalls("by 1.6 s", "CallNotice", "GetCrossCursor 0", "CallCrossPop");
        checkEq(1, G.nativeTestInputState(), "title input state after the opening");
        check(!G.nativeTestEnded(), "the game runs after the opening");

        // Both profile records were written into the data directory given.
        checkEq(2740L, fileSize(data.resolve("uAmbrell.100")), "size of the main profile record file");
        checkEq(592L, fileSize(data.resolve("uAmbrell.101")), "size of the second profile record file");

        // The sign-in result changes nothing.
        G.nativeGoogleLoginSuccess();
        checkEq(1, G.nativeTestInputState(), "title input state after the sign-in result");
        G.nativeTestFrames(60);
        expectCalls("in the second after the sign-in result");

        // 1 ends the application after 0.1 s, with no call to the host.
        G.nativeOnSendIntValue(1);
        check(1 != G.nativeTestInputState(), "the title stops accepting input after host value 1");
        G.nativeTestFrames(5);
        check(!G.nativeTestEnded(), "the application still runs 0.083 s after host value 1");
        G.nativeTestFrames(5);
        check(G.nativeTestEnded(), "the application has ended 0.167 s after host value 1");
        expectCalls("while the application ends");
    }

    // The host's finish entry point ends the application at once; nothing of
    // the title's opening follows.
    private static void finish() throws IOException {
        G.nativeTestFrames(2);
        // The game starts once: a second start changes nothing.
        Path other = Files.createTempDirectory("ambrell-game-jvm-second");
        try {
            check(!G.nativeTestStart(assets(), other.toString()), "a second start is refused");
            try (Stream<Path> files = Files.list(other)) {
                checkEq(0L, files.count(), "files written by a refused start");
            }
        } finally {
            deleteTree(other);
        }
        expectCalls("after a second start");
        checkEq(0, G.nativeTestInputState(), "title input state after a second start");
        G.nativeTestFrames(10);
        expectCalls("by 0.2 s", "AskNotificationPermission", "GoogleLogin");
        check(!G.nativeTestEnded(), "the game runs before the finish call");
        G.nativeAppFinish();
        check(G.nativeTestEnded(), "the application has ended right after nativeAppFinish");
        G.nativeTestFrames(120);
        expectCalls("after nativeAppFinish");
    }

    // A start without an asset root or a data directory is refused before
    // anything starts, so the game never saves into the working directory.
    private static void refusedStarts(String assets, String data) {
        String[][] cases = {{null, null}, {null, data}, {assets, null}, {"", data}, {assets, ""}, {"", ""}};
        for (String[] c : cases) {
            check(!G.nativeTestStart(c[0], c[1]),
                  "a start with assets " + c[0] + " and data " + c[1] + " is refused");
        }
        checkEq(-1, G.nativeTestInputState(), "input state after the refused starts");
        expectCalls("after the refused starts");
    }

    // Calls from a thread that does not run the frames: the getters answer
    // there; the callbacks wait for the next frame and then take effect as
    // if the host had made them on the frame thread; frames asked for there
    // are not run. Then a second thread calls in as fast as it can while
    // this one runs frames: nothing breaks and every call is run.
    private static void threads() throws InterruptedException {
        G.nativeTestFrames(18);
        expectCalls("by 0.3 s", "AskNotificationPermission", "GoogleLogin");
        checkEq(0, G.nativeTestInputState(), "title input state during the opening");
        AppInfo info = new AppInfo(11, 12, "\uC554\uBCA8", "second thread", "", "3.0", null, "\uD83C\uDFB4");
        onSecondThread(() -> {
            checkEq(0, G.nativeGetIntValue(3), "nativeGetIntValue on a second thread");
            checkEq(0L, G.nativeGetInt64Value(3), "nativeGetInt64Value on a second thread");
            checkEq("", G.nativeGetStringValue(3), "nativeGetStringValue on a second thread");
            G.nativeOnSendIntValue(5);
            info.deliver();
            G.nativeGoogleLoginSuccess();
            G.nativeTestFrames(120);  // not the frame thread: runs none
        });
        checkEq(3, G.nativeTestQueuedCalls(), "calls queued from the second thread");
        checkEq(0, G.nativeTestInputState(), "title input state before the next frame");
        checkEq(G.hex(""), G.hex(G.nativeTestAppInfoText(1)), "application information before the next frame");
        G.nativeTestFrames(1);
        checkEq(0, G.nativeTestQueuedCalls(), "calls queued after the next frame");
        checkEq(1, G.nativeTestInputState(), "title input state after host value 5 from the second thread");
        info.expectHeld("second thread's");
        expectCalls("after the second thread's calls");

        // The second thread calls in while this one runs frames.
        final int rounds = 2000;
        Thread caller = new Thread(() -> {
            for (int i = 0; i < rounds; ++i) {
                G.nativeOnSendIntValue(5);
                G.nativeCallAppInfo("a" + i, "b", "c", "d", "e", "f", i, -i);
                G.nativeGoogleLoginSuccess();
                G.nativeGetStringValue(i);
                G.nativeTestFrames(1);
            }
        }, "second caller");
        caller.start();
        int frames = 0;
        while (caller.isAlive()) {
            G.nativeTestFrames(1);
            ++frames;
        }
        caller.join();
        G.nativeTestFrames(1);
        check(frames > 0, "frames ran while the second thread called in");
        checkEq(0, G.nativeTestQueuedCalls(), "calls queued after the second thread ended");
        checkEq(G.hex("a" + (rounds - 1)), G.hex(G.nativeTestAppInfoText(0)), "the last delivery is the one held");
        checkEq(rounds - 1, G.nativeTestAppInfoInt(0), "the last delivery's first integer");
        checkEq(1, G.nativeTestInputState(), "title input state after the second thread's values");
        check(!G.nativeTestEnded(), "the game runs after the second thread's calls");

        // Finishing from the second thread ends the application at the next frame.
        onSecondThread(G::nativeAppFinish);
        check(!G.nativeTestEnded(), "the application runs until the next frame after a second thread's finish");
        G.nativeTestFrames(1);
        check(G.nativeTestEnded(), "the application has ended at the frame after a second thread's finish");
        G.takeCalls();
    }

    private static void onSecondThread(Runnable body) throws InterruptedException {
        Thread t = new Thread(body, "second thread");
        t.start();
        t.join();
    }

    private static List<String> listing(Path dir) throws IOException {
        try (Stream<Path> files = Files.list(dir)) {
            return files.map(Path::toString).sorted().collect(Collectors.toList());
        }
    }

    private static void deleteTree(Path dir) throws IOException {
        try (Stream<Path> walk = Files.walk(dir)) {
            walk.sorted(Comparator.reverseOrder()).forEach(p -> p.toFile().delete());
        }
    }

    private static long fileSize(Path p) throws IOException {
        return Files.exists(p) ? Files.size(p) : -1L;
    }
}
