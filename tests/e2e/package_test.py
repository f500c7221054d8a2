#!/usr/bin/env python3
"""Builds the Debian package with scripts/package, holds it to lintian
--pedantic (no error, no warning), installs it into this machine with dpkg,
checks what it put where Debian and a desktop look, starts the game the way
the desktop's menu does (the Exec line of the installed menu entry, from
another directory), sees the splash picture in its window and that the
window's class is the one the menu entry names. The package is removed again
unless it was installed before.

usage: package_test.py SHOTS_DIR     (as root; exits 77 otherwise)
"""

import functools
import glob
import os
import re
import shlex
import struct
import subprocess
import sys
import tempfile
import zlib

from common import session
from xsession import Failure, check, wait_for
# The window size, written by the build from the game's geometry.
from screen_geometry import SCREEN_HEIGHT, SCREEN_WIDTH

APP_ID = "org.tovrin.LumoraAndVexmoor"
PACKAGE = "lumora-vexmoor"
SOURCE = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
LAUNCHER = "/usr/games/lumora-vexmoor"
GAME = "/usr/libexec/lumora-vexmoor/lumora-vexmoor"
DATA = "/usr/share/games/lumora-vexmoor/data"
DOC = "/usr/share/doc/lumora-vexmoor"
ICON_SIZES = [32, 48, 64, 128, 256]


def run(*args, **kwargs):
    done = subprocess.run(list(args), capture_output=True, text=True, **kwargs)
    check(done.returncode == 0, f"{' '.join(args)} failed:\n{done.stdout}{done.stderr}")
    return done.stdout


@functools.lru_cache
def read_png(path):
    """(width, height, RGBA rows) of an 8-bit RGB or RGBA PNG."""
    with open(path, "rb") as f:
        data = f.read()
    check(data[:8] == b"\x89PNG\r\n\x1a\n", f"{path} is no PNG")
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    check(depth == 8 and colour in (2, 6) and interlace == 0, f"{path}: unexpected PNG kind")
    bpp = 4 if colour == 6 else 3
    raw, stride, rows, previous = zlib.decompress(idat), width * bpp, [], bytearray(width * bpp)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b, c = previous[i], previous[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line) if bpp == 4 else bytes(
            v for x in range(width) for v in (*line[x * 3:x * 3 + 3], 255)))
        previous = line
    return width, height, rows


def shows_picture(shot, path):
    """Whether the window shows the picture: every opaque pixel within what a
    16-bit screen keeps of its colour."""
    width, height, rows = read_png(path)
    if (shot.width, shot.height) != (width, height):
        return False
    for y in range(0, height, 2):
        for x in range(0, width, 2):
            r, g, b, a = rows[y][x * 4:x * 4 + 4]
            if a == 255 and max(abs(p - q) for p, q in zip(shot.rgb(x, y), (r, g, b))) > 8:
                return False
    return True


def needed_packages(executable):
    """The packages that hold the shared libraries the executable names itself."""
    env = without_compat_sdl()
    needed = re.findall(r"\(NEEDED\)\s+Shared library: \[(\S+)\]", run("readelf", "-d", executable))
    resolved = dict(re.findall(r"^\s*(\S+) => (\S+)", run("ldd", executable, env=env), re.M))
    owners = set()
    for soname in needed:
        path = resolved.get(soname)
        check(path, f"{soname} is not found")
        # With a merged /usr, dpkg knows a library under one of its two names.
        for candidate in (path, "/usr" + path, path.removeprefix("/usr")):
            found = subprocess.run(["dpkg", "-S", candidate], capture_output=True, text=True)
            if found.returncode == 0:
                owners.add(found.stdout.split(":")[0])
                break
        else:
            raise Failure(f"no package holds {path}")
    return owners


def without_compat_sdl():
    """This environment without the test run's LD_LIBRARY_PATH, so that the
    package build and the dependency check see the system's libraries."""
    return {k: v for k, v in os.environ.items() if k != "LD_LIBRARY_PATH"}


def build_package(out):
    deb = run(os.path.join(SOURCE, "scripts", "package"), out, env=without_compat_sdl()).strip()
    check(os.path.isfile(deb) and deb.startswith(out), f"scripts/package printed {deb!r}")
    check(glob.glob(os.path.join(out, f"{PACKAGE}-dbgsym_*.*deb")), "no debug-symbols package")
    return deb


def check_lintian(deb):
    done = subprocess.run(["lintian", "--pedantic", "--info", deb], capture_output=True, text=True)
    print("lintian --pedantic:", done.stdout.strip() or "nothing to say", done.stderr.strip())
    faults = [line for line in done.stdout.splitlines() if line[:2] in ("E:", "W:")]
    check(not faults, "lintian finds errors or warnings:\n" + "\n".join(faults))


def check_installed_tree(deb):
    depends = {d.split()[0] for d in run("dpkg-deb", "-f", deb, "Depends").split(",")}
    print("Depends:", run("dpkg-deb", "-f", deb, "Depends").strip())
    owners = needed_packages(GAME)
    check(depends == owners, f"Depends {sorted(depends)} but the game needs {sorted(owners)}")
    desktop = f"/usr/share/applications/{APP_ID}.desktop"
    run("desktop-file-validate", desktop)
    run("appstreamcli", "validate", "--no-net", f"/usr/share/metainfo/{APP_ID}.metainfo.xml")
    for size in ICON_SIZES:
        icon = f"/usr/share/icons/hicolor/{size}x{size}/apps/{APP_ID}.png"
        check(os.path.isfile(icon) and read_png(icon)[:2] == (size, size), f"no {size}px icon")
    check(os.path.isfile(f"{DATA}/menu/tovrin.png"), "the game's data is not installed")
    for path in (LAUNCHER, "/usr/share/man/man6/lumora-vexmoor.6.gz", f"{DOC}/copyright", f"{DOC}/changelog.gz"):
        check(os.path.isfile(path), f"{path} is not installed")
    with open(desktop) as f:
        entry = dict(line.rstrip("\n").split("=", 1) for line in f if "=" in line)
    # Field codes such as %f are the desktop's business; the game takes none.
    command = [word for word in shlex.split(entry["Exec"]) if not word.startswith("%")]
    return command, entry.get("StartupWMClass")


def window_class(game):
    """The (instance, class) pair of WM_CLASS on the game's window."""
    line = game.x.run("xprop", "-id", str(game.window), "WM_CLASS") or ""
    return tuple(re.findall(r'"([^"]*)"', line))


def desktop_path():
    """The PATH a Debian desktop session has: a user's login PATH holds the
    games' folders, root's (which runs this test) does not."""
    path = os.environ.get("PATH", "/usr/local/bin:/usr/bin:/bin").split(":")
    return ":".join(path + [d for d in ("/usr/local/games", "/usr/games") if d not in path])


def start_from_menu(command, wm_class, shots):
    with session(command, "/", shots, env={"PATH": desktop_path()}, executable=GAME) as game:
        game.window = game.find_window()
        check(game.x.size(game.window) == (SCREEN_WIDTH, SCREEN_HEIGHT), "the window is not the game's size")
        # A desktop ties the window to the menu entry's icon by this class.
        found = window_class(game)
        print("WM_CLASS:", found)
        check(len(found) == 2 and found[1] == wm_class,
              f"the window's class {found} is not the menu entry's StartupWMClass {wm_class!r}")
        wait_for("the splash", lambda: shows_picture(game.evidence.keep("splash?", game.shot()),
                                                     f"{DATA}/menu/tovrin.png"), 4.5, interval=0.1)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    shots = sys.argv[1]
    if os.geteuid() != 0:
        print("installing a package needs root; skipped")
        sys.exit(77)
    with tempfile.TemporaryDirectory() as out:
        was_installed = subprocess.run(["dpkg", "-s", PACKAGE], capture_output=True).returncode == 0
        try:
            deb = build_package(out)
            check_lintian(deb)
            run("dpkg", "-i", deb)
            command, wm_class = check_installed_tree(deb)
            print("menu entry starts:", command)
            start_from_menu(command, wm_class, shots)
        except Failure as failure:
            print(f"FAILED: {failure}")
            sys.exit(1)
        finally:
            if not was_installed:
                subprocess.run(["dpkg", "-r", PACKAGE], capture_output=True)
    print("passed")


if __name__ == "__main__":
    main()
