// Plays the browser build from its start to its end in Debian's chromium, as
// a player would: the splash, the instructions, the menu, every level won with
// the orders the level tool's solver finds, a level lost, escape back to the
// menu and escape ending the game. Each key is held until the canvas shows
// that the game took it; a key held long gives one order. Two screens are
// compared with the desktop game's own renders of them, made now by lv-screenshot.
//
// usage: node play_test.mjs SITE_DIR GAME_BUILD_DIR FALL_TOOL GAME_FACTS [SHOTS_DIR]
// GAME_BUILD_DIR holds the desktop build: data/, lv-level, lv-screenshot;
// FALL_TOOL prints the shortest way to lose a level (tests/e2e/fall.cpp);
// GAME_FACTS is the build's generated/game_facts.json: the screen geometry and
// the levels; a failed run leaves a picture of the page in SHOTS_DIR.
import { execFile } from "node:child_process";
import { mkdirSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { promisify } from "node:util";

import { check, openBrowser, openGame, runTest, serveSite } from "./browser.mjs";
import { closestMenu, Game, loadFacts, ORDERS, ordersFrom } from "./game.mjs";

const run = promisify(execFile);
// Colours may differ this much: the desktop draws on a 16-bit screen, the browser on 32 bits.
const TOLERANCE = 16;

const [siteDir, gameDir, fallTool, factsFile, shotsDir] = process.argv.slice(2).map((p) => resolve(p));
if (!factsFile) {
  console.error("usage: node play_test.mjs SITE_DIR GAME_BUILD_DIR FALL_TOOL GAME_FACTS [SHOTS_DIR]");
  process.exit(2);
}
const facts = loadFacts(factsFile);
const { SCREEN_WIDTH, SCREEN_HEIGHT, LEVELS, LEVEL_MAPS } = facts;

async function keysFrom(tool, ...args) {
  return (await ordersFrom(resolve(gameDir, tool), args, gameDir)).map((order) => ORDERS[order].key);
}

const levelFiles = (n) => LEVEL_MAPS[n - 1];

// The desktop's menu, and level 3 after `playKeys` (arrow key names), rendered
// headless while the browser starts.
async function desktopRenders(dir, playKeys) {
  const screenshot = join(gameDir, "lv-screenshot");
  const options = { cwd: gameDir, timeout: 60000 };
  const orders = playKeys.map((key) => Object.keys(ORDERS).find((name) => ORDERS[name].key === key));
  mkdirSync(join(dir, "play"));
  await Promise.all([run(screenshot, [dir], options), run(screenshot, [join(dir, "play"), "3", ...orders], options)]);
  const url = (name) => "data:image/png;base64," + readFileSync(join(dir, name)).toString("base64");
  const last = String(orders.length).padStart(2, "0");
  return { menu: url("menu.png"), play: url(`play/level3-${last}.png`), playKeys };
}

async function play(page, solutions, fall, desktop) {
  const game = new Game(page, facts);
  const t0 = Date.now();

  // The splash stays until five seconds after the game started.
  await game.waitFor("the first frame", () => page.evaluate(() => window.lvProbe.firstDraw !== null), 20);
  await game.keep("splash");
  check(await page.evaluate(() => document.activeElement.id === "canvas"), "the canvas has no keyboard focus after load");
  // Shown at the largest whole multiple that fits the window, pixels kept square.
  for (const [width, height, scale] of [[1400, 1100, 2], [1000, 700, 1], [2000, 1600, 3]]) {
    await page.setViewportSize({ width, height });
    // The page rescales on the window's resize event: wait until it has, or a while.
    await page.waitForFunction(([w]) => document.getElementById("canvas").getBoundingClientRect().width === w,
      [SCREEN_WIDTH * scale], { timeout: 5000, polling: 50 }).catch(() => {});
    const shown = await page.evaluate(() => {
      const canvas = document.getElementById("canvas");
      const box = canvas.getBoundingClientRect();
      return { width: box.width, height: box.height, rendering: getComputedStyle(canvas).imageRendering };
    });
    check(shown.width === SCREEN_WIDTH * scale && shown.height === SCREEN_HEIGHT * scale && shown.rendering === "pixelated",
      `in a ${width} x ${height} window the canvas shows as ${JSON.stringify(shown)}, not ${scale} times`);
  }
  const splashHash = await game.hash();
  await game.waitFor("the end of the splash", async () => (await game.hash()) !== splashHash, 20);
  const shown = Date.now() - t0;
  check(shown > 4000, `the splash went after ${shown} ms`);
  await game.settle("instructions");
  check(!(await game.same("splash", "instructions")), "the instructions look like the splash");

  // The menu, walked to the last level and back.
  await game.press("Space", "menu 1");
  const menuVsDesktop = await (async () => {
    const size = await page.evaluate(([u]) => window.lvProbe.keepPng("desktop menu", u), [desktop.menu]);
    check(size[0] === SCREEN_WIDTH && size[1] === SCREEN_HEIGHT, `the desktop's menu is ${size.join(" x ")}`);
    return game.compare("menu 1", "desktop menu");
  })();
  check(menuVsDesktop.worst <= TOLERANCE, `the menu differs from the desktop's by ${menuVsDesktop.worst}/255`);
  for (let n = 2; n <= LEVELS; n++) await game.press("ArrowRight", `menu ${n}`);
  for (let n = LEVELS - 1; n >= 1; n--) {
    await game.press("ArrowLeft", `menu back ${n}`);
    check(await game.same(`menu back ${n}`, `menu ${n}`), `the menu back at level ${n} differs from before`);
  }

  // A quick tap does nothing: released before the game takes it, the key
  // reads as up. The held right arrow after it shows the tap was taken. A
  // key-down made the same way but held does act, so the tap did reach the game.
  const right = { key: "ArrowRight", code: 39 };
  const before = await game.hash();
  await game.dispatch(right, ["keydown"]);
  await game.waitFor("a held key made in the page", async () => (await game.hash()) !== before);
  await game.dispatch(right, ["keyup"]);
  await game.keep("held in the page");
  check(await game.same("held in the page", "menu 2"), "a key-down made in the page did not move the menu");
  await game.press("ArrowLeft", "menu 1 before the tap");
  await game.dispatch(right, ["keydown", "keyup"]);
  await game.nextPass();
  await game.keep("after the tap alone");
  check(await game.same("after the tap alone", "menu 1"), "a quick tap on the right arrow moved the menu");
  await game.press("ArrowRight", "after the tap");
  check(await game.same("after the tap", "menu 2"),
    `a quick tap on the right arrow acted: the menu shows level ${await closestMenu(game, "after the tap")}, not 2`);
  await game.press("ArrowLeft", "menu 1 again");
  check(await game.same("menu 1 again", "menu 1"), "left did not return to level 1");

  // A held key is one key-down, as on the desktop: the browser's repeats, each
  // followed by a pass of the game, leave the menu one level on.
  await page.keyboard.down("ArrowRight");
  for (let i = 0; i < 12; i++) {
    await game.nextPass();
    await page.keyboard.down("ArrowRight"); // a repeat, as the browser sends them while the key stays down
  }
  await game.nextPass();
  await page.keyboard.up("ArrowRight");
  await game.nextPass();
  await game.keep("after the hold");
  check(await game.same("after the hold", "menu 2"),
    `a held right arrow gave more than one order: the menu shows level ${await closestMenu(game, "after the hold")}`);
  await game.press("ArrowLeft", "menu 1 after the hold");

  // Level 3 a few orders in, as the desktop renders it; escape back to the menu.
  await game.press("ArrowRight", "menu 2 again");
  await game.press("ArrowRight", "menu 3 again");
  await game.press("Space", "level 3 start");
  for (const [i, key] of desktop.playKeys.entries()) await game.press(key, `level 3 order ${i + 1}`);
  await page.evaluate(([u]) => window.lvProbe.keepPng("desktop play", u), [desktop.play]);
  const playVsDesktop = await game.compare(`level 3 order ${desktop.playKeys.length}`, "desktop play");
  check(playVsDesktop.worst <= TOLERANCE, `level 3 in play differs from the desktop's by ${playVsDesktop.worst}/255`);
  await game.press("Escape", "escaped from level 3");
  check(await game.same("escaped from level 3", "menu 3"), "escape in play did not return to the level 3 menu");
  await game.press("ArrowLeft", "menu 2 back");
  await game.press("ArrowLeft", "menu 1 back");

  // Every level won with the solver's orders; a win leads into the next level.
  await game.press("Space", "level 1 start");
  const starts = {};
  for (let n = 1; n <= LEVELS; n++) {
    const shot = n === 1 ? "level 1 start" : `level ${n} start`;
    starts[n] = shot;
    check(!(await game.same(shot, `menu ${n}`)), `level ${n} did not leave the menu`);
    check((await closestMenu(game, shot)) === n, `level ${n}'s boards look like another level's`);
    const keys = solutions[n];
    for (const [i, key] of keys.entries()) await game.press(key, `level ${n} order ${i + 1}`);
    // The heroes' exit plays out, then the next level (after the last, the menu) shows.
    if (n < LEVELS) {
      await game.waitForShot(`level ${n + 1} start`, `level ${n + 1} after the win`,
        async () => (await closestMenu(game, `level ${n + 1} start`)) === n + 1);
      await game.settle(`level ${n + 1} start`);
    } else {
      await game.waitForShot("menu after the last win", "the level 4 menu after the last win",
        () => game.same("menu after the last win", `menu ${LEVELS}`));
    }
  }
  const sound = await page.evaluate(() => window.lvProbe.sound);
  check(sound.decodes >= 2 && sound.decoded === sound.decodes, `sounds decoded: ${JSON.stringify(sound)}`);
  check(sound.starts > 0 && sound.ended > 0, `sounds heard to their end: ${JSON.stringify(sound)}`);

  // Space plays level 4 again from its start; this time a hero falls.
  await game.press("Space", "level 4 again");
  check(await game.same("level 4 again", starts[LEVELS]), "level 4 did not start as before");
  for (const [i, key] of fall.entries()) await game.press(key, `falling ${i + 1}`);
  await game.waitForShot("menu after the fall", "the level 4 menu after the fall",
    () => game.same("menu after the fall", `menu ${LEVELS}`));
  const after = await page.evaluate(() => window.lvProbe.sound);
  check(after.decodes === 3 && after.decoded === 3, `three sounds (step, win, fall) decoded: ${JSON.stringify(after)}`);

  // Escape on the menu ends the game, and the page says so.
  await page.keyboard.down("Escape");
  await page.getByText("The game has ended.").waitFor({ timeout: 5000 });
  await page.keyboard.up("Escape");
  check(await page.getByRole("button", { name: "Play again" }).isVisible(), "no way to start again");

  const keys = await page.evaluate(() => window.lvProbe.keys);
  const scrolling = keys.filter((k) => ["ArrowUp", "ArrowLeft", "ArrowRight", " "].includes(k.key) && !k.prevented);
  check(scrolling.length === 0, `keys left to scroll the page: ${JSON.stringify(scrolling)}`);

  // Starting again shows the splash anew, with the keyboard on the canvas.
  await page.getByRole("button", { name: "Play again" }).click();
  await game.waitFor("the splash again", async () => {
    try {
      if ((await page.evaluate(() => window.lvProbe.firstDraw)) === null) return false;
      return (await game.hash()) === splashHash;
    } catch {
      return false; // the page is between documents
    }
  }, 20);
  await page.evaluate(() => document.activeElement.blur());
  await page.locator("#canvas").click();
  check(await page.evaluate(() => document.activeElement.id === "canvas"), "a click did not give the canvas the keyboard");
}

async function main() {
  const scratch = mkdtempSync(join(tmpdir(), "lv-web-play-"));
  const { server, url } = await serveSite(siteDir);
  const browser = await openBrowser();
  try {
    const solutions = {};
    for (let n = 1; n <= LEVELS; n++) solutions[n] = await keysFrom("lv-level", "solve", ...levelFiles(n));
    // Level 3 in play: the first orders of its plan, which never lets a hero fall.
    const rendering = desktopRenders(scratch, solutions[3].slice(0, 5));
    rendering.catch(() => {}); // awaited below
    const fall = await keysFrom(fallTool, ...levelFiles(LEVELS));
    console.log("orders:", Object.values(solutions).map((k) => k.length).join(" "), "fall:", fall.length);
    // The splash is timed from the page's start: the renders come first.
    const desktop = await rendering;
    const { page, errors } = await openGame(browser, url);
    try {
      await play(page, solutions, fall, desktop);
    } catch (error) {
      if (shotsDir) {
        mkdirSync(shotsDir, { recursive: true });
        const path = join(shotsDir, "failed.png");
        await page.locator("#canvas").screenshot({ path }).catch(() => {});
        console.error(`the page as it failed: ${path}`);
      }
      throw error;
    }
    check(errors.length === 0, `the page reported errors:\n${errors.join("\n")}`);
  } finally {
    await browser.close();
    server.close();
    rmSync(scratch, { recursive: true, force: true });
  }
}

runTest(main);
