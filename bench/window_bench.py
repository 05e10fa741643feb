#!/usr/bin/env python3
"""NumHop's window measured as a whole process under Xvfb, beside gnome-2048 in the same run.

Prints one table: start-up to the first frame shown, CPU share of one core idle and while
playing, peak resident memory, and headless frames per second and level time. See
bench/README.md for what each figure means and how it is taken.

    python3 bench/window_bench.py --numhop build/numhop
"""

import argparse
import ctypes
import json
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

# numhop's default window; the screen has room for it and for gnome-2048's.
NUMHOP_WINDOW = "540x960"
SCREEN = "1080x1920x24"
GNOME_2048 = "/usr/games/gnome-2048"

START_ROUNDS = 5  # timed start-ups of each program, after one untimed to warm the caches
START_TIMEOUT = 30.0
IDLE_SECONDS = 10.0  # the CPU clock counts in 10 ms ticks: 0.1 % of a core
MOVE_PERIOD = 0.2
PLAY_MOVES = 30
HEADLESS_FRAMES = 100_000
HEADLESS_ROUNDS = 3
POLL_SECONDS = 0.001

# Seed 7's first level, the script the tests play: ten taps that climb to 86 and fall.
LEVEL_SEED = 7
LEVEL_SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "data",
                            "first_level_seed7.txt")


def read_level():
    """The script's text, its wait for the loading screen (frames of 1/60 s) and its taps."""
    with open(LEVEL_SCRIPT, encoding="utf-8") as file:
        text = file.read()
    steps = [line.split("#")[0].split() for line in text.splitlines()]
    steps = [step for step in steps if step]
    taps = [f"{step[1]} {step[2]}" for step in steps if step[0] == "tap"]
    return text, int(steps[0][1]), taps


LEVEL_TEXT, LOADING_FRAMES, LEVEL_TAPS = read_level()
# A hop and its slide take about 30 frames, so a tap every 12 frames (200 ms) moves the
# number on every third tap; the two between land while it moves and are ignored.
TAPS_PER_MOVE = 3
# Until the first move the tutorial's pointer moves over the board; after one move has
# settled nothing on the screen moves until the next tap; the idle is measured a second later.
IDLE_AFTER_FRAMES = LOADING_FRAMES + 90
# Unscripted, the loading screen and the SDK's start take about 3.5 s of real time, then the
# board fades in over whole frames for half a second; the opening screen, the hand tapping
# over a still board, is measured once it shows alone.
OPENING_AFTER_SECONDS = 6.0
GNOME_SETTLE_SECONDS = 2.0
GNOME_KEYS = ["Left", "Up", "Right", "Down"]

CLOCK_TICKS = os.sysconf("SC_CLK_TCK")
MAP_NOTIFY = 19
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
Z_PIXMAP = 2
ALL_PLANES = 0xFFFFFFFF
PIXELS_CHECKED = 16


def level_script():
    """The headless level: each tap left to settle, then the two seconds to its end."""
    return LEVEL_TEXT


def idle_script():
    """The windowed idle: one move to end the tutorial's prompt, then no input."""
    return f"wait {LOADING_FRAMES}\ntap {LEVEL_TAPS[0]}\nwait 100000\n"


def play_script():
    """The windowed session: a tap every 12 frames (a tap step runs one frame itself)."""
    steps = [f"wait {LOADING_FRAMES}"]
    for tap in LEVEL_TAPS:
        steps += [f"tap {tap}", "wait 11"] * TAPS_PER_MOVE
    steps.append("wait 100000")  # the level's end plays on until the harness stops it
    return "\n".join(steps) + "\n"


# --- X11, through ctypes: the window's map and its first pixels -----------------------------

Window = ctypes.c_ulong


class MapEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                ("event", Window), ("window", Window), ("override_redirect", ctypes.c_int)]


class Event(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("xmap", MapEvent), ("pad", ctypes.c_long * 24)]


class WindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int),
                ("height", ctypes.c_int), ("pad", ctypes.c_long * 32)]


ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
# A window may go away between two requests; Xlib's default handler would end the harness.
IGNORE_ERRORS = ERROR_HANDLER(lambda display, error: 0)


class Display:
    """One connection that sees every top-level window mapped, and reads window pixels."""

    def __init__(self, name):
        x = ctypes.CDLL("libX11.so.6")
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XDefaultRootWindow.restype = Window
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XSelectInput.argtypes = [ctypes.c_void_p, Window, ctypes.c_long]
        x.XPending.argtypes = [ctypes.c_void_p]
        x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(Event)]
        x.XFetchName.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(ctypes.c_char_p)]
        x.XFree.argtypes = [ctypes.c_void_p]
        x.XGetWindowAttributes.argtypes = [ctypes.c_void_p, Window,
                                           ctypes.POINTER(WindowAttributes)]
        x.XGetImage.restype = ctypes.c_void_p
        x.XGetImage.argtypes = [ctypes.c_void_p, Window, ctypes.c_int, ctypes.c_int,
                                ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        x.XGetPixel.restype = ctypes.c_ulong
        x.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
        x.XDestroyImage.argtypes = [ctypes.c_void_p]
        x.XSetErrorHandler(IGNORE_ERRORS)
        self.x = x
        self.display = x.XOpenDisplay(name.encode())
        if not self.display:
            raise RuntimeError(f"cannot open display {name}")
        x.XSelectInput(self.display, x.XDefaultRootWindow(self.display),
                       SUBSTRUCTURE_NOTIFY_MASK)

    def forget_events(self):
        event = Event()
        while self.x.XPending(self.display):
            self.x.XNextEvent(self.display, ctypes.byref(event))

    def window_name(self, window):
        name = ctypes.c_char_p()
        if not self.x.XFetchName(self.display, window, ctypes.byref(name)) or not name.value:
            return ""
        text = name.value.decode(errors="replace")
        self.x.XFree(name)
        return text

    def wait_for_map(self, title, process, deadline):
        """The window named `title` and the moment it was mapped, or (None, None)."""
        event = Event()
        while time.monotonic() < deadline and process.poll() is None:
            while self.x.XPending(self.display):
                self.x.XNextEvent(self.display, ctypes.byref(event))
                if event.type == MAP_NOTIFY and self.window_name(event.xmap.window) == title:
                    return event.xmap.window, time.monotonic()
            time.sleep(POLL_SECONDS)
        return None, None

    def size(self, window):
        attributes = WindowAttributes()
        if not self.x.XGetWindowAttributes(self.display, window, ctypes.byref(attributes)):
            return 0, 0
        return attributes.width, attributes.height

    def shows_anything(self, window):
        """Whether the window's middle row holds a pixel other than the black root's."""
        width, height = self.size(window)
        if width == 0:
            return False
        image = self.x.XGetImage(self.display, window, 0, height // 2, width, 1, ALL_PLANES,
                                 Z_PIXMAP)
        if not image:
            return False
        drawn = any(self.x.XGetPixel(image, width * (2 * i + 1) // (2 * PIXELS_CHECKED), 0)
                    for i in range(PIXELS_CHECKED))
        self.x.XDestroyImage(image)
        return drawn

    def wait_for_first_frame(self, window, process, deadline):
        while time.monotonic() < deadline and process.poll() is None:
            if self.shows_anything(window):
                return time.monotonic()
            time.sleep(POLL_SECONDS)
        return None


# --- /proc: CPU time and peak memory ----------------------------------------------------

def cpu_seconds(pid):
    """User and system time of every thread of the process so far."""
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / CLOCK_TICKS  # utime, stime


def peak_memory_mib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024
    return None


class CpuMeter:
    """The share of one core a process used between start() and share()."""

    def __init__(self, pid):
        self.pid = pid

    def start(self):
        self.cpu, self.wall = cpu_seconds(self.pid), time.monotonic()

    def share(self):
        return 100 * (cpu_seconds(self.pid) - self.cpu) / (time.monotonic() - self.wall)


# --- The programs -----------------------------------------------------------------------
# Each program starts in one of three ways: "start" (as a player opens it), "idle" (left
# with nothing moving) and "play" (driven with an input every MOVE_PERIOD).

class NumHop:
    label, title = "numhop", "NumHop"

    def __init__(self, binary, work):
        self.binary, self.work = binary, work
        self.runs = 0
        for name, text in (("idle.txt", idle_script()), ("play.txt", play_script())):
            with open(os.path.join(work, name), "w") as script:
                script.write(text)

    def start(self, environment, mode):
        # A new save folder each run: the default window size and the same first level.
        self.runs += 1
        command = [self.binary, "--data-dir", os.path.join(self.work, f"data-{self.runs}")]
        if mode != "start":
            command += ["--seed", str(LEVEL_SEED),
                        "--script", os.path.join(self.work, f"{mode}.txt"),
                        "--report", os.path.join(self.work, f"{mode}.json")]
        return subprocess.Popen(command, env=environment, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)

    # A script plays its frames at 60 a second from the first one shown.
    def idle_starts(self, first_frame):
        return first_frame + IDLE_AFTER_FRAMES / 60

    def opening_starts(self, first_frame):
        return first_frame + OPENING_AFTER_SECONDS

    def play_starts(self, first_frame):
        return first_frame + LOADING_FRAMES / 60

    def play(self, window, environment, until):
        time.sleep(max(0.0, until - time.monotonic()))  # the script taps by itself

    def moves_made(self):
        """The moves of the last session, from the report the game writes as it quits."""
        try:
            with open(os.path.join(self.work, "play.json")) as report:
                return json.load(report)["player"]["NumberOfMoves"]
        except (OSError, ValueError, KeyError, TypeError):
            return None


class Gnome2048:
    label, title = "gnome-2048", "GNOME 2048"

    def __init__(self, work):
        self.work = work

    def start(self, environment, mode):
        environment = dict(environment, GSETTINGS_BACKEND="memory", GDK_BACKEND="x11",
                           XDG_DATA_HOME=os.path.join(self.work, "gnome-data"),
                           XDG_CONFIG_HOME=os.path.join(self.work, "gnome-config"))
        return subprocess.Popen([GNOME_2048], env=environment, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)

    def idle_starts(self, first_frame):
        return first_frame + GNOME_SETTLE_SECONDS

    def opening_starts(self, first_frame):
        return first_frame + GNOME_SETTLE_SECONDS

    def play_starts(self, first_frame):
        return first_frame + GNOME_SETTLE_SECONDS

    def play(self, window, environment, until):
        # With no window manager, keys go to the window given the focus; XTEST presses them.
        subprocess.run(["xdotool", "windowfocus", "--sync", str(window)], env=environment,
                       check=False, timeout=10)
        due, count = time.monotonic(), 0
        while due < until:
            time.sleep(max(0.0, due - time.monotonic()))
            subprocess.run(["xdotool", "key", GNOME_KEYS[count % len(GNOME_KEYS)]],
                           env=environment, check=False, timeout=10)
            count += 1
            due += MOVE_PERIOD
        time.sleep(max(0.0, until - time.monotonic()))


def stop(process):
    """Asks the program to quit as a session's end would, and waits for it."""
    if process.poll() is None:
        process.send_signal(signal.SIGTERM)
    try:
        process.wait(timeout=10)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


class Run:
    """A started program with its window, mapped and first drawn."""

    def __init__(self, program, display, environment, mode):
        display.forget_events()
        self.exec_time = time.monotonic()
        self.process = program.start(environment, mode)
        deadline = self.exec_time + START_TIMEOUT
        self.window, self.mapped = display.wait_for_map(program.title, self.process, deadline)
        self.first_frame = None
        if self.window:
            self.first_frame = display.wait_for_first_frame(self.window, self.process,
                                                            deadline)
        if self.first_frame is None:
            stop(self.process)
            raise RuntimeError(f"{program.label}: no window named {program.title!r} "
                               f"drawn within {START_TIMEOUT:.0f} s")


# --- The measurements -------------------------------------------------------------------

def measure_start_up(programs, display, environment):
    """Median exec-to-map and exec-to-first-frame in ms, the programs taking turns."""
    maps = {p.label: [] for p in programs}
    frames = {p.label: [] for p in programs}
    for round_number in range(START_ROUNDS + 1):
        for program in programs:
            run = Run(program, display, environment, "start")
            stop(run.process)
            if round_number == 0:
                continue  # the caches' warm-up
            maps[program.label].append(1000 * (run.mapped - run.exec_time))
            frames[program.label].append(1000 * (run.first_frame - run.exec_time))
    return {p.label: {"map_ms": statistics.median(maps[p.label]),
                      "frame_ms": statistics.median(frames[p.label])} for p in programs}


def measure_cpu(program, display, environment, xvfb, mode):
    """The shares of one core of the program and of Xvfb, left alone ("start", "idle") or
    played ("play"), and the program's peak memory so far in MiB."""
    run = Run(program, display, environment, mode)
    width, height = display.size(run.window)
    starts = {"start": program.opening_starts, "idle": program.idle_starts,
              "play": program.play_starts}[mode]
    begin = max(time.monotonic(), starts(run.first_frame))
    time.sleep(max(0.0, begin - time.monotonic()))
    meters = CpuMeter(run.process.pid), CpuMeter(xvfb.pid)
    for meter in meters:
        meter.start()
    if mode == "play":
        program.play(run.window, environment, begin + PLAY_MOVES * MOVE_PERIOD)
    else:
        time.sleep(IDLE_SECONDS)
    shares = [meter.share() for meter in meters]
    peak = peak_memory_mib(run.process.pid)
    stop(run.process)
    return {mode: shares[0], f"{mode}_x": shares[1], f"peak_{mode}": peak,
            "size": f"{width}x{height}"}


def timed_run(command):
    start = time.monotonic()
    subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    return time.monotonic() - start


def measure_headless(numhop, work):
    """Frames per second past start-up (two run lengths subtracted), and one level's time."""
    def frames_run(frames, index):
        data = os.path.join(work, f"headless-{frames}-{index}")
        return timed_run([numhop, "--headless", "--frames", str(frames), "--data-dir", data])

    short = statistics.median(frames_run(100, i) for i in range(HEADLESS_ROUNDS))
    long = statistics.median(frames_run(100 + HEADLESS_FRAMES, i)
                             for i in range(HEADLESS_ROUNDS))
    script = os.path.join(work, "level.txt")
    with open(script, "w") as file:
        file.write(level_script())
    level = statistics.median(
        timed_run([numhop, "--headless", "--seed", str(LEVEL_SEED), "--script", script,
                   "--data-dir", os.path.join(work, f"level-{i}")])
        for i in range(START_ROUNDS))
    return {"fps": HEADLESS_FRAMES / (long - short), "level_ms": 1000 * level,
            "start_ms": 1000 * short}


# --- Xvfb and the table -----------------------------------------------------------------

def start_xvfb():
    """Xvfb on the first free display, which it picks and names through -displayfd."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", SCREEN,
                               "-br", "-nolisten", "tcp"],
                              pass_fds=(write_end,), stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as pipe:
        number = pipe.readline().strip()
    if not number:
        server.kill()
        raise RuntimeError("Xvfb did not start")
    return server, f":{number}"


def row(label, numhop, gnome, target, met):
    verdict = "" if met is None else ("ok" if met else "MISSED")
    print(f"{label:<38}{numhop:>12}{gnome:>12}   {target:<28}{verdict}")


def print_table(figures, cores):
    n, g, h = figures["numhop"], figures["gnome-2048"], figures["headless"]
    print()
    print(f"numhop beside gnome-2048 under Xvfb ({SCREEN}), Mesa llvmpipe, {cores} cores; "
          f"windows: numhop {n['size']}, gnome-2048 {g['size']}")
    row("figure", "numhop", "gnome-2048", "target", None)
    start_target = 0.6 * g["map_ms"]
    row("exec to first frame shown (ms)", f"{n['frame_ms']:.0f}", f"{g['frame_ms']:.0f}",
        f"<= 0.6 x gnome map: {start_target:.0f}", n["frame_ms"] <= start_target)
    row("  first frame / gnome-2048's map", f"{n['frame_ms'] / g['map_ms']:.2f}", "",
        "<= 0.60", None)
    row("exec to window mapped (ms)", f"{n['map_ms']:.0f}", f"{g['map_ms']:.0f}", "", None)
    row("idle CPU (% of one core)", f"{n['idle']:.1f}", f"{g['idle']:.1f}", "<= 1.0",
        n["idle"] <= 1.0)
    row("  at the opening screen", f"{n['start']:.1f}", f"{g['start']:.1f}", "<= 3.0",
        n["start"] <= 3.0)
    play_target = 0.5 * g["play"]
    row("playing CPU (% of one core)", f"{n['play']:.1f}", f"{g['play']:.1f}",
        f"<= 0.5 x gnome-2048: {play_target:.1f}", n["play"] <= play_target)
    row("  Xvfb meanwhile: idle, playing", f"{n['idle_x']:.1f}, {n['play_x']:.1f}",
        f"{g['idle_x']:.1f}, {g['play_x']:.1f}", "", None)
    peaks = [max(f["peak_start"], f["peak_idle"], f["peak_play"]) for f in (n, g)]
    row("peak resident memory (MiB)", f"{peaks[0]:.0f}", f"{peaks[1]:.0f}", "<= 120",
        peaks[0] <= 120)
    row("headless frames per second", f"{h['fps']:,.0f}", "-", ">= 10,000", h["fps"] >= 10_000)
    row("headless level, whole process (ms)", f"{h['level_ms']:.0f}", "-", "", None)
    row("  headless start-up, 100 frames (ms)", f"{h['start_ms']:.0f}", "-", "", None)
    print(f"start-up: median of {START_ROUNDS} runs after one to warm the caches.")
    print(f"idle: {IDLE_SECONDS:.0f} s with no input; numhop's after its first move has settled "
          "(before that move the tutorial's pointer moves: the opening screen).")
    print(f"playing: {PLAY_MOVES} inputs {MOVE_PERIOD * 1000:.0f} ms apart; numhop made "
          f"{n['moves']} moves of them.")
    if n["size"] != NUMHOP_WINDOW:
        print(f"note: numhop's window was {n['size']}, not {NUMHOP_WINDOW}")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--numhop", default=os.path.join(here, "..", "build", "numhop"),
                        help="the game's binary (default: build/numhop)")
    arguments = parser.parse_args()
    numhop_binary = os.path.abspath(arguments.numhop)

    needed = {"Xvfb": "xvfb", "xdotool": "xdotool", GNOME_2048: "gnome-2048"}
    missing = [package for tool, package in needed.items() if not shutil.which(tool)]
    if missing or not os.access(numhop_binary, os.X_OK):
        print(f"window_bench: missing {' '.join(missing) or numhop_binary}; "
              "run `bash scripts/setup.sh bench` and `make build`", file=sys.stderr)
        return 1

    work = tempfile.mkdtemp(prefix="numhop-window-bench-")
    server, display_name = start_xvfb()
    try:
        display = Display(display_name)
        environment = {k: v for k, v in os.environ.items()
                       if k not in ("WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
        environment.update(DISPLAY=display_name, LIBGL_ALWAYS_SOFTWARE="1",
                           GALLIUM_DRIVER="llvmpipe")
        numhop, gnome = NumHop(numhop_binary, work), Gnome2048(work)
        programs = [numhop, gnome]

        figures = measure_start_up(programs, display, environment)
        for program in programs:
            for mode in ("start", "idle", "play"):
                figures[program.label].update(
                    measure_cpu(program, display, environment, server, mode))
        figures["numhop"]["moves"] = numhop.moves_made()
        figures["headless"] = measure_headless(numhop_binary, work)
        print_table(figures, os.cpu_count())
    finally:
        server.terminate()
        server.wait()
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
