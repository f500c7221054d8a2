// The page on phones, tablets and desktop screens, in Chromium's device
// emulation: the whole game on screen at a whole number of device pixels a
// game pixel (as large as that allows), the five on-screen controls on touch
// screens beside or below the game and never over it, nothing to scroll; then
// a phone played with taps alone: one tap is one order however short, taps in
// a burst each act in turn, a level is won, and turning the phone keeps it all
// on screen. Prints the size the game takes on each screen.
//
// usage: node touch_test.mjs SITE_DIR GAME_BUILD_DIR GAME_FACTS
// GAME_BUILD_DIR holds the desktop build's lv-level, which solves level 1.
import { resolve } from "node:path";

import { check, Failure, openBrowser, openGame, runTest, serveSite } from "./browser.mjs";
import { closestMenu, Game, loadFacts, ORDERS, ordersFrom } from "./game.mjs";

const [siteDir, gameDir, factsFile] = process.argv.slice(2).map((p) => resolve(p));
if (!factsFile) {
  console.error("usage: node touch_test.mjs SITE_DIR GAME_BUILD_DIR GAME_FACTS");
  process.exit(2);
}
const facts = loadFacts(factsFile);
const { SCREEN_WIDTH, SCREEN_HEIGHT, LEVEL_MAPS } = facts;
const CONTROLS = ["Left", "Right", "Up", "Space", "Escape"];

const phone = (width, height) => ({ viewport: { width, height }, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true });
const SCREENS = [
  { name: "phone, portrait", ...phone(412, 915) },
  { name: "phone, landscape", ...phone(915, 412) },
  { name: "tablet, portrait", viewport: { width: 820, height: 1180 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
  { name: "small phone, portrait", viewport: { width: 320, height: 568 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
  { name: "small phone, landscape", viewport: { width: 568, height: 320 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
  { name: "window 320 px wide at 100 %", viewport: { width: 320, height: 400 }, deviceScaleFactor: 1 },
  { name: "full HD, maximised", viewport: { width: 1920, height: 969 }, deviceScaleFactor: 1 },
  { name: "1366 x 768 laptop, maximised", viewport: { width: 1366, height: 657 }, deviceScaleFactor: 1 },
  { name: "full HD at 125 %, maximised", viewport: { width: 1536, height: 730 }, deviceScaleFactor: 1.25 },
  { name: "full HD at 150 %, maximised", viewport: { width: 1280, height: 609 }, deviceScaleFactor: 1.5 },
  { name: "4K at 200 %, full screen", viewport: { width: 1920, height: 1080 }, deviceScaleFactor: 2 },
  { name: "4K at 100 %, full screen", viewport: { width: 3840, height: 2160 }, deviceScaleFactor: 1 },
];

const overlap = (a, b) => a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
const inside = (a, width, height) => a.x >= 0 && a.y >= 0 && a.x + a.width <= width + 0.01 && a.y + a.height <= height + 0.01;
// Layout places boxes in 64ths of a CSS pixel, and paints them snapped to device pixels.
const whole = (value, ratio) => Math.abs(value - Math.round(value)) <= ratio / 64 + 0.001;

// Where the game and the controls are, as the player sees them.
async function measure(page) {
  return page.evaluate((names) => {
    const box = (element) => {
      const r = element.getBoundingClientRect();
      const shown = getComputedStyle(element).display !== "none" && r.width > 0;
      return { x: r.x, y: r.y, width: r.width, height: r.height, shown };
    };
    const byName = (name) => document.querySelector(`button[aria-label="${name}"]`);
    const scroller = document.scrollingElement;
    return {
      ratio: window.devicePixelRatio,
      width: document.documentElement.clientWidth,
      height: document.documentElement.clientHeight,
      game: box(document.getElementById("canvas")),
      rendering: getComputedStyle(document.getElementById("canvas")).imageRendering,
      controls: Object.fromEntries(names.map((name) => [name, box(byName(name))])),
      fullscreen: box(byName("Full screen")),
      words: [...document.querySelectorAll("#page p")].filter((p) => p.getClientRects().length > 0)
        .map((p) => ({ text: p.textContent.trim(), ...box(p) })),
      scrolls: scroller.scrollWidth > scroller.clientWidth || scroller.scrollHeight > scroller.clientHeight,
    };
  }, CONTROLS);
}

// Checks one screen's layout; returns its line for the log.
async function checkLayout(page, name, touch) {
  const m = await measure(page);
  const { game, ratio } = m;
  check(inside(game, m.width, m.height), `${name}: the game at ${JSON.stringify(game)} is cut by the ${m.width} x ${m.height} page`);
  check(!m.scrolls, `${name}: the page scrolls`);
  const multiple = (game.width * ratio) / SCREEN_WIDTH;
  let size;
  if (multiple >= 0.999) {
    // Whole device pixels a game pixel, from a whole device pixel, and one more would not fit.
    check(whole(multiple, 0.1) && whole((game.height * ratio) / SCREEN_HEIGHT, 0.1) && Math.round(multiple) === Math.round((game.height * ratio) / SCREEN_HEIGHT),
      `${name}: a game pixel is ${multiple} device pixels wide`);
    check(whole(game.x * ratio, ratio) && whole(game.y * ratio, ratio), `${name}: the game starts between device pixels (${game.x}, ${game.y})`);
    check(m.rendering === "pixelated", `${name}: the game is drawn ${m.rendering}`);
    const larger = Math.round(multiple) + 1;
    check((SCREEN_WIDTH * larger) / ratio > m.width || (SCREEN_HEIGHT * larger) / ratio > m.height,
      `${name}: shown ${Math.round(multiple)} times where ${larger} times fits`);
    size = `${Math.round(multiple)}x`;
  } else {
    // Fewer device pixels than the game has: scaled down smoothly, as large as fits.
    check(touch || SCREEN_WIDTH / ratio > m.width || SCREEN_HEIGHT / ratio > m.height,
      `${name}: scaled down where the game fits whole`);
    check(m.rendering !== "pixelated", `${name}: the scaled-down game is drawn ${m.rendering}`);
    check(game.width >= 0.75 * Math.min(m.width, (m.height * SCREEN_WIDTH) / SCREEN_HEIGHT),
      `${name}: the scaled-down game is ${game.width} CSS px wide in a ${m.width} x ${m.height} page`);
    size = `${multiple.toFixed(2)}x, scaled down`;
  }
  // The page's words: on screen whole, never over the game; about turning only on a phone held upright.
  for (const words of m.words) {
    check(inside(words, m.width, m.height) && !overlap(words, game), `${name}: "${words.text}" at ${JSON.stringify(words)}`);
  }
  const turning = m.words.some((w) => /Turn the screen/.test(w.text));
  check(turning ? touch && m.height > m.width : name !== "phone, portrait",
    `${name}: the page ${turning ? "asks" : "does not ask"} to turn the screen`);
  const shown = CONTROLS.filter((c) => m.controls[c].shown);
  if (touch) {
    check(shown.length === CONTROLS.length, `${name}: only ${shown.join(", ")} of the controls show`);
    const boxes = [...CONTROLS.map((c) => [c, m.controls[c]]), ["Full screen", m.fullscreen]];
    for (const [control, b] of boxes) {
      check(b.width >= 44 && b.height >= 44, `${name}: ${control} is ${b.width} x ${b.height}`);
      check(inside(b, m.width, m.height), `${name}: ${control} at ${JSON.stringify(b)} is cut`);
      check(!overlap(b, game), `${name}: ${control} lies over the game`);
      for (const [other, o] of boxes) check(other === control || !overlap(b, o), `${name}: ${control} lies over ${other}`);
    }
    // Beside the game in landscape, below it in portrait.
    const arrows = m.controls.Left;
    if (m.width > m.height) check(arrows.x + arrows.width <= game.x, `${name}: the controls are not beside the game`);
    else check(arrows.y >= game.y + game.height, `${name}: the controls are not below the game`);
  } else {
    check(shown.length === 0, `${name}: on a screen without touch the page shows ${shown.join(", ")}`);
  }
  return `${name} (${m.width} x ${m.height} CSS px, ${ratio} device px each): game ${+game.width.toFixed(1)} x ${+game.height.toFixed(1)} CSS px, ` +
    `${Math.round(game.width * ratio)} x ${Math.round(game.height * ratio)} device px, ${size}`;
}

async function screens(browser, url) {
  for (const screen of SCREENS) {
    const { name, ...options } = screen;
    const context = await browser.newContext({ ...options, serviceWorkers: "block" });
    try {
      const { page, errors } = await openGame(browser, url, { context });
      await page.waitForFunction(() => window.lvProbe.firstDraw !== null, null, { timeout: 20000 });
      console.log(await checkLayout(page, name, !!options.hasTouch));
      check(errors.length === 0, `${name}: the page reported\n${errors.join("\n")}`);
    } finally {
      await context.close();
    }
  }
}

// A phone in portrait, played with taps alone, then turned.
async function tapPlay(browser, url, solution) {
  const context = await browser.newContext({ ...phone(412, 915), serviceWorkers: "block" });
  try {
    const { page, errors } = await openGame(browser, url, { context });
    const game = new Game(page, facts);
    await game.waitFor("the first frame", () => page.evaluate(() => window.lvProbe.firstDraw !== null), 20);
    const splash = await game.hash();
    await game.waitFor("the end of the splash", async () => (await game.hash()) !== splash, 20);
    await game.settle("instructions");

    // A tap on the game is Space; each tap, as short as a tap gets, moves the menu one level.
    await game.tap(null, "menu 1");
    for (let n = 2; n <= 4; n++) await game.tap("Right", `menu ${n}`);
    for (let n = 3; n >= 1; n--) {
      await game.tap("Left", `menu back ${n}`);
      check(await game.same(`menu back ${n}`, `menu ${n}`),
        `a tap on Left did not lead back to level ${n}: the menu shows level ${await closestMenu(game, `menu back ${n}`)}`);
    }
    // Taps quicker than the game's passes wait their turn: two taps, two levels.
    const right = page.getByRole("button", { name: "Right", exact: true });
    await right.tap();
    await right.tap();
    const two = "after two quick taps";
    await game.waitForShot(two, "two quick taps on Right to reach level 3", () => game.same(two, "menu 3"), 20)
      .catch(async () => { throw new Failure(`two quick taps on Right: the menu shows level ${await closestMenu(game, two)}, not 3`); });
    for (let i = 0; i < 3; i++) await game.nextPass();
    await game.keep(two);
    check(await game.same(two, "menu 3"), `two quick taps on Right went on to level ${await closestMenu(game, two)}`);
    await game.tap("Left", "menu 2 by tap");
    await game.tap("Left", "menu 1 by tap");
    check(await game.same("menu 1 by tap", "menu 1"), "the taps did not return to level 1");

    // Level 1 won with the solver's orders, each a tap on its button.
    await game.tap("Space", "level 1 start");
    for (const [i, order] of solution.entries()) await game.tap(ORDERS[order].button, `level 1 order ${i + 1}`);
    await game.waitForShot("level 2 start", "level 2 after the win",
      async () => (await closestMenu(game, "level 2 start")) === 2);

    // Turned to landscape in play: all still on screen; Escape leads to the menu.
    await page.setViewportSize({ width: 915, height: 412 });
    await page.waitForFunction(() => document.getElementById("canvas").getBoundingClientRect().height < 412, null,
      { timeout: 5000, polling: 50 }).catch(() => {});
    console.log(await checkLayout(page, "the phone turned in play", true));
    await game.settle("level 2 settled");
    await game.tap("Escape", "escaped from level 2");
    check(await game.same("escaped from level 2", "menu 2"),
      `Escape in play did not lead to the level 2 menu (level ${await closestMenu(game, "escaped from level 2")})`);
    check(errors.length === 0, `the page reported\n${errors.join("\n")}`);
  } finally {
    await context.close();
  }
}

async function main() {
  const { server, url } = await serveSite(siteDir);
  const browser = await openBrowser();
  try {
    const solution = await ordersFrom(resolve(gameDir, "lv-level"), ["solve", ...LEVEL_MAPS[0]], gameDir);
    await screens(browser, url);
    await tapPlay(browser, url, solution);
  } finally {
    await browser.close();
    server.close();
  }
}

runTest(main);
