// What the browser tests and the web benchmark share: Debian's chromium
// started headless with a fresh profile, the site served on 127.0.0.1, and a
// window into the game's canvas that the page itself does not offer.
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { chromium } from "playwright-core";

import { serve } from "../../tools/web/serve.mjs";

export const CHROMIUM = "/usr/bin/chromium";

export class Failure extends Error {}

export function check(condition, message) {
  if (!condition) throw new Failure(message);
}

// Chromium with a profile of its own, nothing fetched from the network
// besides the site. Playwright's own browser download is never used.
export async function openBrowser(extraArgs = []) {
  const profile = mkdtempSync(join(tmpdir(), "lv-chromium-"));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM,
    headless: true,
    viewport: { width: 1280, height: 720 },
    args: [
      "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
      "--disable-background-networking", "--disable-component-update", "--disable-sync",
      ...extraArgs,
    ],
  });
  return {
    context,
    async close() {
      await context.close().catch(() => {});
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

export async function serveSite(siteDir) {
  return serve(siteDir, 0);
}

// Installed in the page before its own script runs: reads the canvas, keeps
// named pictures of it in the page (they never travel to node whole), and
// records what the game does with sound and with the page's keys.
function probe() {
  const shots = {};
  const sound = { decodes: 0, decoded: 0, starts: 0, states: [] };
  const keys = [];
  window.lvProbe = { shots, sound, keys, firstDraw: null, passes: 0 };

  // Each pass of the game's loop ends in SDL_Delay(40), which hands the
  // thread back to the page as a 40 ms timer: these timers count the passes.
  const setTimer = window.setTimeout;
  window.setTimeout = function (callback, delay, ...rest) {
    if (delay === 40) window.lvProbe.passes++;
    return setTimer.call(this, callback, delay, ...rest);
  };

  const drawImage = CanvasRenderingContext2D.prototype.drawImage;
  CanvasRenderingContext2D.prototype.drawImage = function (...args) {
    if (window.lvProbe.firstDraw === null && this.canvas.id === "canvas") {
      window.lvProbe.firstDraw = performance.now();
    }
    return drawImage.apply(this, args);
  };
  const decode = BaseAudioContext.prototype.decodeAudioData;
  BaseAudioContext.prototype.decodeAudioData = function (buffer, done, ...rest) {
    sound.decodes++;
    const counted = typeof done === "function"
      ? (data) => { sound.decoded++; return done(data); } : done;
    return decode.call(this, buffer, counted, ...rest);
  };
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (...args) {
    sound.starts++;
    sound.states.push(this.context.state);
    return start.apply(this, args);
  };
  // Whether the page kept each key press for itself (no scrolling).
  window.addEventListener("keydown", (event) => {
    setTimeout(() => keys.push({ key: event.key, prevented: event.defaultPrevented }), 0);
  });

  const canvas = () => document.getElementById("canvas");
  // The canvas is the game's screen, as large as the game made it.
  window.lvProbe.pixels = () => {
    const c = canvas();
    return c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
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
export async function openGame(browser, url, { beforeLoad } = {}) {
  const page = await browser.context.newPage();
  const errors = [];
  page.on("pageerror", (error) => errors.push(`page error: ${error.message}`));
  page.on("console", (message) => {
    if (process.env.LV_WEB_CONSOLE) console.log(`[page ${message.type()}] ${message.text()}`);
    if (message.type() === "error") errors.push(`console error: ${message.text()}`);
  });
  await page.addInitScript(probe);
  if (beforeLoad) await beforeLoad(page);
  await page.goto(url);
  return { page, errors };
}
