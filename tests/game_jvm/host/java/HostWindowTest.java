import com.vantu.assist.G;

import java.io.File;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Comparator;
import java.util.List;
import java.util.stream.Stream;

// The product libgame started the way a phone's host starts it, in a real
// window on an X server: the library is loaded (its load hook installs the
// Java transport), the host shim opens it, finds SDL_main by name and runs it
// on a Java thread of its own. This thread then plays as a player and a
// phone's system would: the title's start tap and a hand card by real clicks
// (xdotool), background and foreground pushed as SDL events, the Back key to
// leave through the advert, then quit. Checks the host calls, that the pause
// held the game still, and that the save file holds the hand. Usage:
//   java -Dambrell.libgame=<libgame.so> -Dambrell.shim=<libgame_host_shim.so>
//        -Dambrell.assets=<asset root> HostWindowTest
// Needs DISPLAY (an X server without a window manager is enough) and xdotool.
// Exit status 0 when every check passed.
public final class HostWindowTest {
    // The window is made at scale 1: 540 x 960 pixels, the design surface's
    // size, so a design point (origin bottom-left, y up) is pixel (x, 960 - y).
    private static final int HEIGHT = 960;
    private static final int[] TITLE_START = {270, 600};
    private static final int[] FIRST_HAND_CARD = {42, 94};
    // Where the table's questions take an answer: the first card of a card
    // choice, a lone confirm button, the first of two buttons (go, the cup
    // as ten). Each lies clear of the menu button, so a click where no
    // question is open changes nothing.
    private static final int[][] QUESTION_ANSWERS = {{210, 540}, {335, 468}, {120, 468}};
    // The game waits for the player once its save stays the same this long.
    private static final long SETTLED_MS = 2500;

    private static final List<String> failures = new ArrayList<>();
    private static int checks = 0;
    private static Path mainSave;
    private static String window;

    private static void check(boolean ok, String what) {
        ++checks;
        if (!ok) failures.add(what);
    }

    private static void checkEq(Object expected, Object actual, String what) {
        ++checks;
        if (!expected.equals(actual)) failures.add(what + ": expected " + expected + ", got " + actual);
    }

    private static String property(String name) {
        String value = System.getProperty(name);
        if (value == null || value.isEmpty()) {
            System.err.println("host_window: property " + name + " is not set");
            System.exit(2);
        }
        return value;
    }

    public static void main(String[] args) throws Exception {
        String lib = new File(property("ambrell.libgame")).getAbsolutePath();
        String shim = new File(property("ambrell.shim")).getAbsolutePath();
        String assets = property("ambrell.assets");
        Path data = Files.createTempDirectory("ambrell-host-window");
        mainSave = data.resolve("uAmbrell.100");
        try {
            System.load(lib);
            System.load(shim);
            refusedStarts(lib, assets, data);
            final int[] status = {Integer.MIN_VALUE};
            String[] mainArgs = {"--data-dir", data.toString(), "--assets", assets, "--scale", "1"};
            Thread sdl = new Thread(() -> status[0] = HostShim.runMain(lib, mainArgs), "SDLThread");
            sdl.start();
            try {
                play();
            } finally {
                // However the play went, the game is asked to end.
                HostShim.pushAppEvent(HostShim.QUIT);
                sdl.join(20000);
            }
            check(!sdl.isAlive(), "SDL_main returned after the quit event");
            checkEq(0, status[0], "SDL_main's status");
            checkEq(1, HostShim.savedHandState(mainSave.toString()), "the save's hand state after the quit (in progress)");
            hostCalls();
        } finally {
            deleteTree(data);
        }
        if (!failures.isEmpty()) {
            for (String f : failures) System.err.println("FAILED: " + f);
            System.err.println("host_window: " + failures.size() + " of " + checks + " checks failed");
            System.exit(1);
        }
        System.out.println("host_window: all " + checks + " checks passed");
        System.exit(0);
    }

    // Starts the host cannot make are refused before anything is made or
    // written: another mode than the window (status 2), a bad option (2), a
    // data directory that cannot be made (1).
    private static void refusedStarts(String lib, String assets, Path data) throws IOException {
        Path file = data.resolve("a-file");
        Files.write(file, new byte[] {1});
        String dir = data.toString();
        Object[][] cases = {
            {2, new String[] {"--autoplay", "1", "--null", "--data-dir", dir, "--assets", assets}},
            {2, new String[] {"--offscreen", "--data-dir", dir, "--assets", assets}},
            {2, new String[] {"--screenshot", "1", data.resolve("shot.png").toString(), "--data-dir", dir}},
            {2, new String[] {"--no-such-option"}},
            {1, new String[] {"--data-dir", file.resolve("below").toString(), "--assets", assets}},
        };
        for (Object[] c : cases) {
            String[] startArgs = (String[]) c[1];
            checkEq(c[0], HostShim.runMain(lib, startArgs), "SDL_main's status for " + Arrays.toString(startArgs));
        }
        try (Stream<Path> files = Files.list(data)) {
            checkEq(List.of(file), files.collect(java.util.stream.Collectors.toList()), "files after the refused starts");
        }
        Files.delete(file);
    }

    private static void play() throws Exception {
        window = waitForWindow();
        if (window == null) {
            failures.add("no window of this process appeared within 20 s");
            return;
        }
        // The title accepts the start tap once its opening has asked for the
        // cross-promotion cursor (none to show: input opens 0.3 s later).
        check(waitFor(() -> G.called("GetCrossCursor 0"), 20000), "the title's opening asked for the cross-promotion cursor");
        Thread.sleep(1000);
        click(TITLE_START);
        check(waitFor(() -> HostShim.savedHandState(mainSave.toString()) == 1, 20000),
              "the start tap led to the table and its deal was saved");

        check(playFirstCard(), "a click on the first hand card played it (saved)");

        // Pushed while the other seats are still playing: nothing moves on in
        // the background, so nothing more is saved; a click does nothing.
        check(HostShim.pushAppEvent(HostShim.BACKGROUND), "the background event was pushed");
        Thread.sleep(500);
        byte[] paused = save();
        click(FIRST_HAND_CARD);
        Thread.sleep(3000);
        check(Arrays.equals(paused, save()), "the save stays the same for 3 s in the background");

        check(HostShim.pushAppEvent(HostShim.FOREGROUND), "the foreground event was pushed");
        check(waitFor(() -> !Arrays.equals(paused, save()), 10000), "the hand goes on after the foreground event");

        // The game waits for the player again; a second card is played.
        check(playFirstCard(), "a click after the foreground played a card");

        // Back leaves the table through the advert, which the host ends from
        // its own thread; the title opens again and asks for the cursor a second time.
        check(backShowsAdvert(), "the Back key at the table showed the advert");
        check(waitFor(() -> G.countStarting("GetCrossCursor ") == 2, 5000), "the advert's end led back to the title; host calls: " + G.calls());
    }

    // The host calls: all made on the thread that runs SDL_main, launch's
    // first; the answers sent from another thread reached the game (the
    // title and the advert went on).
    private static void hostCalls() {
        List<G.Call> calls = G.calls();
        check(!calls.isEmpty() && calls.get(0).what.equals("CallAppInfo"), "the first host call is CallAppInfo: " + calls);
        for (String want : new String[] {"AskNotificationPermission", "GoogleLogin", "CallNotice"})
            check(G.called(want), "the host was called: " + want);
        for (G.Call c : calls) check(c.thread.equals("SDLThread"), "host call made on the SDL thread: " + c);
    }

    // Once the game waits for the player, clicks the first hand card and
    // answers any question the play raises; true once the turn was saved.
    private static boolean playFirstCard() throws Exception {
        byte[] waiting = settled();
        click(FIRST_HAND_CARD);
        if (waitFor(() -> !Arrays.equals(waiting, save()), 4000)) return true;
        for (int[] answer : QUESTION_ANSWERS) {
            System.out.println("host_window: no save after the card; answering a question at " + answer[0] + " " + answer[1]);
            click(answer);
            if (waitFor(() -> !Arrays.equals(waiting, save()), 3000)) return true;
        }
        return false;
    }

    // The table takes the Back key only while it waits for the player's card;
    // when the save settles a question or the hand's result may be open
    // instead, so one is answered and Back pressed again.
    private static boolean backShowsAdvert() throws Exception {
        for (int attempt = 0; attempt <= QUESTION_ANSWERS.length; ++attempt) {
            if (attempt > 0) {
                int[] answer = QUESTION_ANSWERS[attempt - 1];
                System.out.println("host_window: Back not taken; answering a question at " + answer[0] + " " + answer[1]);
                click(answer);
            }
            settled();
            xdotool("windowfocus", inputWindow());
            xdotool("key", "Escape");
            if (waitFor(() -> G.called("ShowADFront"), 3000)) return true;
        }
        return false;
    }

    // Waits until the save has not changed for SETTLED_MS (at most 30 s) and
    // gives it.
    private static byte[] settled() throws InterruptedException {
        byte[] last = save();
        long since = System.currentTimeMillis();
        long deadline = since + 30000;
        while (System.currentTimeMillis() < deadline) {
            Thread.sleep(100);
            byte[] now = save();
            if (!Arrays.equals(last, now)) {
                last = now;
                since = System.currentTimeMillis();
            } else if (System.currentTimeMillis() - since >= SETTLED_MS) {
                return last;
            }
        }
        failures.add("the game did not come to wait for the player within 30 s");
        return last;
    }

    private static byte[] save() {
        try {
            return Files.readAllBytes(mainSave);
        } catch (IOException e) {
            return new byte[0];
        }
    }

    interface Condition { boolean holds(); }

    private static boolean waitFor(Condition condition, long ms) throws InterruptedException {
        long deadline = System.currentTimeMillis() + ms;
        while (System.currentTimeMillis() < deadline) {
            if (condition.holds()) return true;
            Thread.sleep(50);
        }
        return condition.holds();
    }

    // The window of this process once it has stayed the same for a second:
    // the video driver may open, close and replace windows on the way.
    private static String waitForWindow() throws Exception {
        String seen = null;
        long since = 0;
        for (int i = 0; i < 200; ++i) {
            String found = shownWindow();
            if (found == null || !found.equals(seen)) {
                seen = found;
                since = System.currentTimeMillis();
            } else if (System.currentTimeMillis() - since >= 1000) {
                return seen;
            }
            Thread.sleep(100);
        }
        return null;
    }

    // A shown window of this process, by the process id (a name's encoding
    // depends on the locale); null when there is none.
    private static String shownWindow() throws Exception {
        String found = xdotool("search", "--onlyvisible", "--pid", Long.toString(ProcessHandle.current().pid())).trim();
        return found.isEmpty() ? null : found.split("\\s+")[0];
    }

    // The window to send input to: the one found before, or the one shown
    // now if it was replaced since.
    private static String inputWindow() throws Exception {
        String now = shownWindow();
        if (now != null && !now.equals(window)) {
            System.out.println("host_window: the window is now " + now + " (was " + window + ")");
            window = now;
        }
        return window;
    }

    // A real press and release of the left button at a design point.
    private static void click(int[] design) throws Exception {
        xdotool("mousemove", "--window", inputWindow(), Integer.toString(design[0]), Integer.toString(HEIGHT - design[1]));
        xdotool("click", "1");
    }

    private static String xdotool(String... args) throws Exception {
        List<String> command = new ArrayList<>();
        command.add("xdotool");
        command.addAll(Arrays.asList(args));
        Process p = new ProcessBuilder(command).redirectError(ProcessBuilder.Redirect.INHERIT).start();
        String out = new String(p.getInputStream().readAllBytes());
        p.waitFor();
        return out;
    }

    private static void deleteTree(Path dir) throws IOException {
        try (Stream<Path> walk = Files.walk(dir)) {
            walk.sorted(Comparator.reverseOrder()).forEach(p -> p.toFile().delete());
        }
    }
}
