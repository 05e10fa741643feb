"""The game's window as another X client sees it, for the window tests: Xlib through ctypes,
the game started and its window found by name, and a close asked for as a window manager's
close button asks it."""
import ctypes
import subprocess
import time

x = ctypes.CDLL("libX11.so.6")
W = ctypes.c_ulong
x.XOpenDisplay.restype = ctypes.c_void_p
x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x.XDefaultRootWindow.restype = W
x.XQueryTree.argtypes = [ctypes.c_void_p, W, ctypes.POINTER(W), ctypes.POINTER(W),
                         ctypes.POINTER(ctypes.POINTER(W)), ctypes.POINTER(ctypes.c_uint)]
x.XFetchName.argtypes = [ctypes.c_void_p, W, ctypes.POINTER(ctypes.c_char_p)]
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XInternAtom.restype = W
x.XSendEvent.argtypes = [ctypes.c_void_p, W, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]

# A window gone with the game is no reason to stop: the game's own exit code tells.
ErrorHandler = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
ignore_errors = ErrorHandler(lambda d, e: 0)
x.XSetErrorHandler(ignore_errors)


class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", W), ("message_type", W),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5), ("pad", ctypes.c_long * 12)]


def game_window(d):
    root, parent, children, n = W(), W(), ctypes.POINTER(W)(), ctypes.c_uint()
    x.XQueryTree(d, x.XDefaultRootWindow(d), ctypes.byref(root), ctypes.byref(parent),
                 ctypes.byref(children), ctypes.byref(n))
    for i in range(n.value):
        name = ctypes.c_char_p()
        if x.XFetchName(d, children[i], ctypes.byref(name)) and name.value == b"NumHop":
            return children[i]
    return 0


def start_game(command):
    """Starts the game and waits for its window: the process, the display and the window,
    which is 0 when the game ended before it showed one."""
    game = subprocess.Popen(command)
    d = x.XOpenDisplay(None)
    w = 0
    while not w and game.poll() is None:
        time.sleep(0.05)
        w = game_window(d)
    return game, d, w


def ask_to_close(d, w):
    close = ClientMessage(type=33, window=w, format=32,
                          message_type=x.XInternAtom(d, b"WM_PROTOCOLS", 0))
    close.data[0] = x.XInternAtom(d, b"WM_DELETE_WINDOW", 0)
    x.XSendEvent(d, w, 0, 0, ctypes.byref(close))
    x.XSync(d, 0)


xt = ctypes.CDLL("libXtst.so.6")
x.XTranslateCoordinates.argtypes = [ctypes.c_void_p, W, W, ctypes.c_int, ctypes.c_int,
                                    ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int),
                                    ctypes.POINTER(W)]
xt.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                    ctypes.c_ulong]
xt.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]


def click(d, w, wx, wy):
    """Moves the pointer to the window point (wx, wy) and clicks there, with the X server's
    own test input (XTEST), as a player's mouse would."""
    rx, ry, child = ctypes.c_int(), ctypes.c_int(), W()
    x.XTranslateCoordinates(d, w, x.XDefaultRootWindow(d), wx, wy,
                            ctypes.byref(rx), ctypes.byref(ry), ctypes.byref(child))
    xt.XTestFakeMotionEvent(d, -1, rx.value, ry.value, 0)
    xt.XTestFakeButtonEvent(d, 1, 1, 0)
    xt.XTestFakeButtonEvent(d, 1, 0, 30)
    x.XSync(d, 0)
