#!/usr/bin/env python3
"""Start-up time and idle CPU of the game executable, measured from outside.

  startup_idle.py startup [--runs N] -- GAME [ARGS...]
      Starts GAME N times (fresh process each time: cold texture cache) with
      AMBRELL_FIRST_FRAME_CLOCK=1 and reports the time from just before the
      process is started to the end of its first frame, as the process prints
      it on the monotonic clock. The process is stopped (SIGTERM) once the
      line is seen.

  startup_idle.py idle [--seconds S] [--settle S] [--at-table] -- GAME [ARGS...]
      Starts GAME, waits --settle seconds, then reads the CPU time the process
      used over --seconds of wall time (user + system, from /proc) and prints
      it as a share of one core, split into the main thread (the frame loop)
      and the others (a GL driver's rasteriser threads, the mixer).
      --at-table starts the game at the table instead of the title (the
      game's --at-table) and waits 10 seconds unless --settle says otherwise:
      by then the hand is dealt and the table waits for the human's touch.

Run window measurements under `xvfb-run -a` with SDL_VIDEODRIVER unset.
"""
import argparse
import os
import re
import signal
import statistics
import subprocess
import sys
import tempfile
import time

LINE = re.compile(rb"first frame finished at ([0-9.]+) s")


def first_frame_ms(cmd, timeout):
    env = dict(os.environ, AMBRELL_FIRST_FRAME_CLOCK="1")
    env.setdefault("SDL_AUDIODRIVER", "dummy")
    with tempfile.TemporaryDirectory(prefix="ambrell_startup_") as data:
        full = [cmd[0], "--data-dir", data] + cmd[1:]
        start = time.monotonic()
        proc = subprocess.Popen(full, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        found = None
        deadline = start + timeout
        buffer = b""
        os.set_blocking(proc.stderr.fileno(), False)
        while time.monotonic() < deadline:
            chunk = proc.stderr.read()
            if chunk:
                buffer += chunk
                match = LINE.search(buffer)
                if match:
                    found = float(match.group(1))
                    break
            elif proc.poll() is not None:
                break
            time.sleep(0.002)
        if proc.poll() is None:
            proc.send_signal(signal.SIGTERM)
            try:
                proc.wait(5)
            except subprocess.TimeoutExpired:
                proc.kill()
                proc.wait()
        if found is None:
            sys.stderr.write(buffer.decode(errors="replace"))
            raise SystemExit("no first-frame line from the game")
        return (found - start) * 1000.0


def cpu_seconds(stat_path):
    with open(stat_path) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    ticks = os.sysconf("SC_CLK_TCK")
    return (int(fields[11]) + int(fields[12])) / ticks  # utime, stime


def thread_cpu(pid):
    """CPU seconds of the main thread (the frame loop) and of all threads."""
    main = cpu_seconds(f"/proc/{pid}/task/{pid}/stat")
    return main, cpu_seconds(f"/proc/{pid}/stat")


def idle_share(cmd, seconds, settle):
    env = dict(os.environ)
    env.setdefault("SDL_AUDIODRIVER", "dummy")
    with tempfile.TemporaryDirectory(prefix="ambrell_idle_") as data:
        full = [cmd[0], "--data-dir", data] + cmd[1:]
        proc = subprocess.Popen(full, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            time.sleep(settle)
            if proc.poll() is not None:
                raise SystemExit("the game ended before the measurement")
            (main0, cpu0), wall0 = thread_cpu(proc.pid), time.monotonic()
            time.sleep(seconds)
            (main1, cpu1), wall1 = thread_cpu(proc.pid), time.monotonic()
        finally:
            if proc.poll() is None:
                proc.send_signal(signal.SIGTERM)
                try:
                    proc.wait(5)
                except subprocess.TimeoutExpired:
                    proc.kill()
                    proc.wait()
        return cpu1 - cpu0, main1 - main0, wall1 - wall0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("mode", choices=["startup", "idle"])
    parser.add_argument("--runs", type=int, default=10)
    parser.add_argument("--seconds", type=float, default=10.0)
    parser.add_argument("--settle", type=float, default=None)
    parser.add_argument("--at-table", action="store_true")
    parser.add_argument("--timeout", type=float, default=20.0)
    parser.add_argument("cmd", nargs="+")
    args = parser.parse_args()
    if args.mode == "startup":
        times = [first_frame_ms(args.cmd, args.timeout) for _ in range(args.runs)]
        print(f"start to first frame over {len(times)} runs: median {statistics.median(times):.1f} ms, "
              f"min {min(times):.1f} ms, max {max(times):.1f} ms")
        print("  runs: " + " ".join(f"{t:.1f}" for t in times))
    else:
        cmd = args.cmd + (["--at-table"] if args.at_table else [])
        settle = args.settle if args.settle is not None else (10.0 if args.at_table else 2.0)
        cpu, main_cpu, wall = idle_share(cmd, args.seconds, settle)
        print(f"idle: {cpu:.2f} s of CPU in {wall:.2f} s of wall time = {cpu / wall * 100:.1f}% of one core "
              f"(main thread {main_cpu / wall * 100:.1f}%, other threads {(cpu - main_cpu) / wall * 100:.1f}%)")


if __name__ == "__main__":
    main()
