// What the browser tests and the web benchmark share: Debian's chromium
// started headless with a fresh profile, the site served on 127.0.0.1, and a
// window into the game's canvas that the page itself does not offer.
import { chromium } from "playwright-core";

import { serve } from "../../tools/web/serve.mjs";

export const CHROMIUM = "/usr/bin/chromium";

export class Failure extends Error {}

export function check(condition, message) {
  if (!condition) throw new Failure(message);
}

// Runs a test's main: "passed" when it returns, "FAILED: why" and status 1
// when it throws (with the stack when it was not one of the test's checks).
export function runTest(main) {
  main().then(() => console.log("passed"), (error) => {
    console.error(`FAILED: ${error.message}`);
    if (!(error instanceof Failure)) console.error(error.stack);
    process.exit(1);
  });
}

// Chromium with a profile of its own, nothing fetched from the network
// besides the site. Playwright's own browser download is never used. Its first
// context is a desktop window with service workers kept out (routes and a
// cache-less network see every request then); newContext makes others, such
// as a phone's.
export async function openBrowser(extraArgs = []) {
  const browser = await chromium.launch({
    executablePath: CHROMIUM,
    headless: true,
    args: [
      "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
      "--disable-background-networking", "--disable-component-update", "--disable-sync",
      ...extraArgs,
    ],
  });
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 }, serviceWorkers: "block" });
  return {
    browser,
    context,
    newContext: (options) => browser.newContext(options),
    async close() {
      await browser.close().catch(() => {});
    },
  };
}

// The site on a free port, at the server's root or in a folder (prefix).
export async function serveSite(siteDir, prefix = "") {
  return serve(siteDir, 0, prefix);
}

// Installed in the page before its own script runs: reads the canvas, keeps
// named pictures of it in the page (they never travel to node whole), and
// records what the game does with sound and with the page's keys.
function probe() {
  const shots = {};
  const sound = { decodes: 0, decoded: 0, starts: 0, ended: 0 };
  const keys = [];
  window.lvProbe = { shots, sound, keys, firstDraw: null, passes: 0, frames: 0 };

  // Each pass of the game's loop ends in SDL_Delay(40), which hands the
  // thread back to the page as a 40 ms timer: these timers count the passes.
  const setTimer = window.setTimeout;
  window.setTimeout = function (callback, delay, ...rest) {
    if (delay === 40) window.lvProbe.passes++;
    return setTimer.call(this, callback, delay, ...rest);
  };

  // The game's frames reach the canvas as whole pictures (putImageData).
  for (const method of ["drawImage", "putImageData"]) {
    const original = CanvasRenderingContext2D.prototype[method];
    CanvasRenderingContext2D.prototype[method] = function (...args) {
      if (this.canvas.id === "canvas") {
        if (window.lvProbe.firstDraw === null) window.lvProbe.firstDraw = performance.now();
        window.lvProbe.frames++;
      }
      return original.apply(this, args);
    };
  }
  const decode = BaseAudioContext.prototype.decodeAudioData;
  BaseAudioContext.prototype.decodeAudioData = function (buffer, done, ...rest) {
    sound.decodes++;
    const counted = typeof done === "function"
      ? (data) => { sound.decoded++; return done(data); } : done;
    return decode.call(this, buffer, counted, ...rest);
  };
  // A sound heard to its end: its context ran meanwhile.
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (...args) {
    sound.starts++;
    this.addEventListener("ended", () => { sound.ended++; });
    return start.apply(this, args);
  };
  // Whether the page kept each key press for itself (no scrolling).
  window.addEventListener("keydown", (event) => {
    setTimeout(() => keys.push({ key: event.key, prevented: event.defaultPrevented }), 0);
  });

  const canvas = () => document.getElementById("canvas");
  // The canvas is the game's screen, as large as the game made it. It is read
  // through a copy made for reading, so that the page's own canvas stays as the
  // page made it (and Chromium has no read-back to warn about).
  let copy = null;
  window.lvProbe.pixels = () => {
    const c = canvas();
    if (!copy || copy.canvas.width !== c.width || copy.canvas.height !== c.height) {
      const scratch = document.createElement("canvas");
      scratch.width = c.width;
      scratch.height = c.height;
      copy = scratch.getContext("2d", { willReadFrequently: true });
    }
    copy.clearRect(0, 0, c.width, c.height);
    copy.drawImage(c, 0, 0);
    return copy.getImageData(0, 0, c.width, c.height).data;
  };
  window.lvProbe.hash = () => {
    const d = window.lvProbe.pixels();
    let h = 2166136261;
    for (let i = 0; i < d.length; i += 4) {
      h = Math.imul(h ^ (d[i] | (d[i + 1] << 8) | (d[i + 2] << 16)), 16777619);
    }
    return h >>> 0;
  };
  window.lvProbe.keep = (name) => { shots[name] = window.lvProbe.pixels(); };
  // The largest difference of any colour channel between two pictures, over
  // the rectangles given (all of it when none), and how many pixels differ.
  window.lvProbe.compare = (a, b, rects) => {
    const x = shots[a], y = shots[b];
    const { width, height } = canvas();
    let worst = 0, differing = 0;
    for (const [rx, ry, rw, rh] of rects || [[0, 0, width, height]]) {
      for (let row = ry; row < ry + rh; row++) {
        for (let col = rx; col < rx + rw; col++) {
          const i = (row * width + col) * 4;
          const d = Math.max(Math.abs(x[i] - y[i]), Math.abs(x[i + 1] - y[i + 1]), Math.abs(x[i + 2] - y[i + 2]));
          if (d > 0) differing++;
          if (d > worst) worst = d;
        }
      }
    }
    return { worst, differing };
  };
  // A picture of the desktop's, given as a PNG data URL, kept under a name.
  window.lvProbe.keepPng = async (name, url) => {
    const image = new Image();
    image.src = url;
    await image.decode();
    const scratch = document.createElement("canvas");
    scratch.width = image.width;
    scratch.height = image.height;
    const context = scratch.getContext("2d");
    context.drawImage(image, 0, 0);
    shots[name] = context.getImageData(0, 0, image.width, image.height).data;
    return [image.width, image.height];
  };
}

// A page of the game with the probe in place, its errors collected.
// Every warning and error counts: in normal play the console stays quiet.
export async function openGame(browser, url, { beforeLoad, context } = {}) {
  const page = await (context || browser.context).newPage();
  const errors = [];
  page.on("pageerror", (error) => errors.push(`page error: ${error.message}`));
  page.on("console", (message) => {
    if (process.env.LV_WEB_CONSOLE) console.log(`[page ${message.type()}] ${message.text()}`);
    // Playwright says so where a test keeps service workers out.
    if (/blocked by Playwright/.test(message.text())) return;
    if (["error", "warning"].includes(message.type())) errors.push(`console ${message.type()}: ${message.text()}`);
  });
  await page.addInitScript(probe);
  if (beforeLoad) await beforeLoad(page);
  await page.goto(url);
  return { page, errors };
}
