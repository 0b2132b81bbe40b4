// The test host's native side (libgame_host_shim): what SDL's activity does
// with the game library, and SDL events pushed as a phone's system would.
final class HostShim {
    static final int BACKGROUND = 0;
    static final int FOREGROUND = 1;
    static final int QUIT = 2;

    private HostShim() {}

    // Opens the library, finds SDL_main by name and runs it on this thread
    // with argv {"ambrell", args...}; its status, or -1 when it has none.
    static native int runMain(String library, String[] args);

    // Pushes BACKGROUND, FOREGROUND or QUIT into SDL's event queue.
    static native boolean pushAppEvent(int which);

    // The hand state in a main save file: 1 while a hand is in progress, 0
    // between hands, -1 for a missing file or one of another size.
    static native int savedHandState(String mainFile);
}
