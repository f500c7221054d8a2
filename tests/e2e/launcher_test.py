#!/usr/bin/env python3
"""The launcher the desktop's menu and the PATH start, installed from this
build into a folder of its own (cmake --install), in a real X server:

- --help prints the usage, the keys and where the data lives, --version the
  version, each with status 0; any other option or argument is refused with
  one line on standard error and status 2. None of them opens a window.
- When the folder that holds the data has gone, the launcher shows the error
  box titled "Error" as the game does, waits for it, then writes the line
  that names the data folder and ends with status 1; without any box tool,
  the line alone.
- When data/ alone has gone, the game itself names the folder it looked for.

usage: launcher_test.py BUILD_DIR SHOTS_DIR
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

from common import GAME_ENV, TITLE, session
from xsession import Failure, XServer, check, wait_for


def tools_only(folder, *boxes):
    """A PATH folder with what the launcher runs besides the box tools given."""
    for tool in ("readlink", "dirname", "basename", *boxes):
        os.symlink(shutil.which(tool), os.path.join(folder, tool))
    return folder


def installed(build, prefix):
    subprocess.run(["cmake", "--install", build, "--prefix", prefix], check=True, stdout=subprocess.DEVNULL)
    launcher = os.path.join(prefix, "bin", "lumora-vexmoor")
    check(os.access(launcher, os.X_OK), f"no launcher at {launcher}")
    return launcher


def answers(x, launcher, prefix):
    def run(*args):
        done = subprocess.run([launcher, *args], env={**x.env, **GAME_ENV}, capture_output=True, text=True,
                              timeout=20)
        check(x.windows(TITLE) == [], f"{args}: the game's window opened")
        return done

    print("--help:")
    done = run("--help")
    print("\n".join("  " + line for line in done.stdout.splitlines()))
    check(done.returncode == 0 and done.stderr == "", f"status {done.returncode}, {done.stderr!r}")
    check(done.stdout.startswith("Usage: lumora-vexmoor [--help | --version]"), "no usage line")
    for word in ("space", "escape", "left, right", os.path.join(prefix, "share", "lumora-vexmoor", "data")):
        check(word in done.stdout, f"--help does not say {word!r}")

    print("--version:")
    done = run("--version")
    print(f"  {done.stdout!r}")
    check(done.returncode == 0 and done.stdout.startswith("Lumora And Vexmoor ") and done.stdout.count("\n") == 1,
          f"status {done.returncode}, {done.stdout!r}")

    for args, words in ((["--fullscreen"], "unknown option '--fullscreen'"), (["-x"], "unknown option '-x'"),
                        (["level3"], "takes no arguments"), (["--help", "again"], "--help takes nothing")):
        done = run(*args)
        print(f"  {args}: status {done.returncode}, {done.stderr!r}")
        check(done.returncode == 2, f"{args}: status {done.returncode}")
        check(done.stdout == "" and done.stderr.count("\n") == 1 and words in done.stderr,
              f"{args}: not one clear line on standard error")


def no_data(launcher, prefix, shots):
    home = os.path.join(prefix, "share", "lumora-vexmoor")
    line = f"No game data found: Lumora And Vexmoor cannot read its data folder {home}/data"

    print("data/ gone, the game says so:")
    os.rename(os.path.join(home, "data"), os.path.join(prefix, "kept"))
    x = XServer()
    try:
        with tempfile.TemporaryDirectory() as no_tools:
            done = subprocess.run([launcher], env={**x.env, **GAME_ENV, "PATH": tools_only(no_tools)}, capture_output=True,
                                  text=True, timeout=20)
        print(f"  status {done.returncode}, {done.stdout!r}")
        check(done.returncode == 1 and done.stdout == line + " (No such file or directory).\n", "not the line")
    finally:
        x.close()

    print("its whole folder gone, the launcher's box:")
    os.rename(home, home + ".gone")
    with tempfile.TemporaryDirectory() as only:
        with session([launcher], prefix, os.path.join(shots, "launcher-box"), env={"PATH": tools_only(only, "xmessage")},
                     executable=os.path.join(prefix, "libexec", "lumora-vexmoor", "lumora-vexmoor")) as game:
            game.window = game.find_window("Error")
            game.evidence.keep("error box", game.shot())
            check(game.x.windows(TITLE) == [], "the game opened its window all the same")
            time.sleep(0.5)
            check(game.process.poll() is None, "the launcher did not wait for the box")
            game.dismiss_box()
            status = game.exit_status()
            print(f"  status {status}, {game.output()!r}")
            check(status == 1 and game.output() == line + ".\n", "not status 1 and the line")


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    build, shots = sys.argv[1:]
    check(shutil.which("xmessage"), "xmessage is not installed")
    with tempfile.TemporaryDirectory() as prefix:
        prefix = os.path.realpath(prefix)
        try:
            launcher = installed(build, prefix)
            x = XServer()
            try:
                answers(x, launcher, prefix)
            finally:
                x.close()
            no_data(launcher, prefix, shots)
        except Failure as failure:
            print(f"FAILED: {failure}")
            sys.exit(1)
    print("passed")


if __name__ == "__main__":
    main()
