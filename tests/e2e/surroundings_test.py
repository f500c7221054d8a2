#!/usr/bin/env python3
"""The game started in surroundings that once made it crash or hang before
a player could do anything, each time in a real X server: its standard
output a pipe that nobody reads any more (`lumora-vexmoor | true`), its
standard output closed (`>&-`), and its standard error closed while damaged
pictures make the PNG library complain at every frame. In each it must pass
the splash and the instructions, take keys in the menu and quit with status 0.

Then on a terminal with no desktop display at all, with and without TERM: it
must refuse to start with status 1 and one line that gives the reason, and
leave the terminal as it was: no other byte written to it, its settings
unchanged.

Then starts that cannot succeed although a display is running, each of which
must end with status 1 and the one line that names its own cause: no data
folder, too few file descriptors (ulimit -n 5), and a display that takes the
connection and never answers (no error box then: it would wait on that
display too). And the stop signals: SIGTERM on the splash and SIGHUP on the
menu end the game, as the signal ends a program; with the X server stopped,
a second signal ends it.

usage: surroundings_test.py GAME_DIR SHOTS_DIR
"""

import os
import resource
import select
import signal
import socket
import shutil
import struct
import subprocess
import sys
import tempfile
import termios
import time
import fcntl

from common import GAME_ENV, session
from xsession import Failure, XServer, check, wait_for

NO_DISPLAY = "No desktop display found: Lumora And Vexmoor needs a graphical desktop to open its window."


def play_a_little(game):
    """Past the splash and the instructions into the menu, a level to the
    right, and escape: every key must be taken."""
    game.window = game.find_window()
    game.x.focus(game.window)
    splash = game.wait_drawn("splash")
    wait_for("the end of the splash", lambda: not game.shot().alike(splash), 15)
    instructions = game.settle("instructions")
    menu = game.press("space", "menu, level 1")
    check(not menu.alike(instructions), "space left the instructions on screen")
    game.press("Right", "menu, level 2")
    status = game.quit_from_menu()
    check(status == 0, f"exit status {status}")


def damage_pictures(data):
    """Breaks the checksum of the picture data in every board cell picture:
    the files still look like PNGs, and the PNG library reports each on
    standard error when it gives up."""
    tiles = os.path.join(data, "tiles")
    for name in os.listdir(tiles):
        if name[0] in "AD" and name.endswith(".png"):
            path = os.path.join(tiles, name)
            with open(path, "r+b") as f:
                png = f.read()
                at = png.index(b"IDAT")
                length, = struct.unpack(">I", png[at - 4:at])
                f.seek(at + 4 + length)
                f.write(bytes(b ^ 0xFF for b in png[at + 4 + length:at + 8 + length]))


def in_x_server(game_dir, shots):
    game = [os.path.join(game_dir, "lumora-vexmoor")]

    print("standard output a pipe without a reader:")
    reader, writer = os.pipe()
    os.close(reader)
    try:
        with session(game, game_dir, os.path.join(shots, "closed-pipe"), stdout=writer) as g:
            play_a_little(g)
    finally:
        os.close(writer)

    print("standard output closed:")
    with session(game, game_dir, os.path.join(shots, "closed-stdout"), preexec_fn=lambda: os.close(1)) as g:
        play_a_little(g)

    print("standard error closed, damaged pictures:")
    with tempfile.TemporaryDirectory() as work:
        shutil.copytree(os.path.join(game_dir, "data"), os.path.join(work, "data"))
        damage_pictures(os.path.join(work, "data"))
        with session(game, work, os.path.join(shots, "closed-stderr"), preexec_fn=lambda: os.close(2)) as g:
            play_a_little(g)


def on_a_terminal(game_dir, term):
    """The game started on a pseudo-terminal of its own, as from a text
    console, without any display; what it wrote there and its status."""
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY", "TERM") and not k.startswith("SDL_")}
    env["SDL_AUDIODRIVER"] = "dummy"
    if term:
        env["TERM"] = term
    master, terminal = os.openpty()
    before = termios.tcgetattr(terminal)

    def take_terminal():
        os.setsid()
        fcntl.ioctl(0, termios.TIOCSCTTY, 0)

    with tempfile.TemporaryDirectory() as no_tools:  # no error box: what the terminal shows is all
        env["PATH"] = no_tools
        process = subprocess.Popen([os.path.join(game_dir, "lumora-vexmoor")], cwd=game_dir, env=env,
                                   stdin=terminal, stdout=terminal, stderr=terminal, preexec_fn=take_terminal)
        written = b""
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline:
            ready, _, _ = select.select([master], [], [], 0.1)
            if ready:
                written += os.read(master, 4096)
            elif process.poll() is not None:
                break
        if process.poll() is None:
            process.kill()
            process.wait()
            raise Failure(f"still running after 20 s; it wrote {written!r}")
    after = termios.tcgetattr(terminal)
    os.close(master)
    os.close(terminal)
    print(f"  TERM={term}: status {process.returncode}, wrote {written!r}")
    check(process.returncode == 1, f"exit status {process.returncode}")
    check(written == (NO_DISPLAY + "\r\n").encode(), "the terminal got more or less than the one line of the reason")
    check(after == before, "the terminal's settings changed")


def failed_start(game_dir, workdir, env, expected, preexec_fn=None, limit=20):
    """The game started where it cannot start: its status and its one line."""
    with tempfile.TemporaryDirectory() as boxes:
        mark = os.path.join(boxes, "box-shown")
        for tool in ("zenity", "kdialog", "xmessage"):  # a box that leaves a mark and goes
            path = os.path.join(boxes, tool)
            with open(path, "w") as f:
                f.write(f"#!/bin/sh\necho {tool} >>{mark}\n")
            os.chmod(path, 0o755)
        started = time.monotonic()
        try:
            done = subprocess.run([os.path.join(game_dir, "lumora-vexmoor")], cwd=workdir,
                                  env={**env, **GAME_ENV, "PATH": boxes}, capture_output=True,
                                  timeout=limit, preexec_fn=preexec_fn)
        except subprocess.TimeoutExpired:
            raise Failure(f"still running after {limit} s")
        output = done.stdout.decode(errors="replace")
        print(f"  status {done.returncode} after {time.monotonic() - started:.1f} s, wrote {output!r}")
        check(done.returncode == 1, f"exit status {done.returncode}")
        check(expected(output), "standard output does not give the cause")
        return os.path.exists(mark)


def failed_starts(game_dir):
    x = XServer()
    try:
        print("no data folder, a display running:")
        with tempfile.TemporaryDirectory() as empty:
            folder = os.path.join(os.path.realpath(empty), "data")
            check(failed_start(game_dir, empty, x.env, lambda out: out == (
                f"No game data found: Lumora And Vexmoor cannot read its data folder {folder}"
                " (No such file or directory).\n")), "no error box was tried")

        print("ulimit -n 5, a display running:")

        def few_descriptors():
            resource.setrlimit(resource.RLIMIT_NOFILE, (5, 5))

        failed_start(game_dir, game_dir, x.env, lambda out: out.startswith(
            "Too few file descriptors: Lumora And Vexmoor needs") and out.count("\n") == 1,
            preexec_fn=few_descriptors)
    finally:
        x.close()

    print("a display that never answers:")
    silent = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    for number in range(600, 700):
        try:
            silent.bind(f"\0/tmp/.X11-unix/X{number}")
            break
        except OSError:
            continue
    silent.listen(8)
    try:
        env = {k: v for k, v in os.environ.items() if not k.startswith("SDL_")}
        env["DISPLAY"] = f":{number}"
        box = failed_start(game_dir, game_dir, env, lambda out: out.startswith(
            f"The desktop display :{number} does not answer:") and out.count("\n") == 1)
        check(not box, "an error box was started on the display that does not answer")
    finally:
        silent.close()


def stop_signals(game_dir, shots):
    game = [os.path.join(game_dir, "lumora-vexmoor")]

    def ends_by(g, number, limit):
        sent = time.monotonic()
        try:
            status = g.process.wait(limit)
        except subprocess.TimeoutExpired:
            raise Failure(f"still running {limit} s after signal {number}")
        print(f"  ended {time.monotonic() - sent:.2f} s after the signal, status {status}")
        return status

    print("SIGTERM on the splash:")
    with session(game, game_dir, os.path.join(shots, "sigterm-splash")) as g:
        g.window = g.find_window()
        splash = g.wait_drawn("splash")
        g.process.send_signal(signal.SIGTERM)
        # The splash lasts five seconds from the start: this ends well before.
        check(ends_by(g, signal.SIGTERM, 3) == -signal.SIGTERM, "not ended by SIGTERM")

    print("SIGHUP on the menu:")
    with session(game, game_dir, os.path.join(shots, "sighup-menu")) as g:
        g.window = g.find_window()
        g.x.focus(g.window)
        splash = g.wait_drawn("splash")
        wait_for("the end of the splash", lambda: not g.shot().alike(splash), 15)
        g.settle("instructions")
        g.press("space", "menu, level 1")
        g.process.send_signal(signal.SIGHUP)
        check(ends_by(g, signal.SIGHUP, 3) == -signal.SIGHUP, "not ended by SIGHUP")

    print("the X server stopped, SIGTERM then SIGINT:")
    with session(game, game_dir, os.path.join(shots, "stuck-display")) as g:
        g.window = g.find_window()
        g.wait_drawn("splash")
        g.x.process.send_signal(signal.SIGSTOP)
        try:
            time.sleep(0.3)  # the game's next flip waits on the server
            g.process.send_signal(signal.SIGTERM)
            time.sleep(0.5)
            g.process.send_signal(signal.SIGINT)
            status = ends_by(g, signal.SIGINT, 3)
            check(status in (-signal.SIGINT, -signal.SIGTERM), f"not ended by a signal: status {status}")
        finally:
            g.x.process.send_signal(signal.SIGCONT)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    game_dir, shots = sys.argv[1:]
    in_x_server(game_dir, shots)
    stop_signals(game_dir, shots)
    print("no display, on a terminal:")
    try:
        for term in ("xterm", None):
            on_a_terminal(game_dir, term)
        failed_starts(game_dir)
    except Failure as failure:
        print(f"FAILED: {failure}")
        sys.exit(1)
    print("passed")


if __name__ == "__main__":
    main()
