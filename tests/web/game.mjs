// What the browser tests share about the game on the page: the facts of the
// build (generated/game_facts.json), the boards' pixels that tell the levels'
// menus apart, and a driver that gives the game keys or taps and waits until
// the canvas shows it took them.
import { execFile } from "node:child_process";
import { readFileSync } from "node:fs";
import { promisify } from "node:util";

import { check } from "./browser.mjs";

// How long an input may take to show on the canvas before the game counts as hung.
export const TAKEN_SECONDS = 30;

// The orders the level tools print, and the key and on-screen button of each.
export const ORDERS = {
  up: { key: "ArrowUp", button: "Up" },
  left: { key: "ArrowLeft", button: "Left" },
  right: { key: "ArrowRight", button: "Right" },
};

// The orders on the one "keys:" line a tool prints (lv-level solve, the fall tool).
export async function ordersFrom(tool, args, cwd) {
  const { stdout } = await promisify(execFile)(tool, args, { cwd, timeout: 60000 });
  const lines = stdout.split("\n").filter((line) => line.startsWith("keys:"));
  check(lines.length === 1, `${tool} ${args.join(" ")} printed ${JSON.stringify(stdout)}`);
  const names = lines[0].split(/\s+/).slice(1).filter(Boolean);
  check(names.length > 0 && names.every((n) => n in ORDERS), `unknown orders in ${lines[0]}`);
  return names;
}

// What of a rectangle the others leave uncovered, as rectangles (x, y, width, height).
function uncovered([x, y, w, h], covers) {
  const ys = new Set([y, y + h]);
  for (const [, cy, , ch] of covers) {
    for (const edge of [cy, cy + ch]) if (edge > y && edge < y + h) ys.add(edge);
  }
  const bands = [...ys].sort((a, b) => a - b);
  const parts = [];
  for (let i = 0; i + 1 < bands.length; i++) {
    const [top, bottom] = [bands[i], bands[i + 1]];
    const over = covers.filter(([, cy, , ch]) => cy < bottom && cy + ch > top)
      .map(([cx, , cw]) => [cx, cx + cw]).sort((a, b) => a[0] - b[0]);
    let from = x;
    for (const [left, right] of [...over, [x + w, x + w]]) {
      if (left > from) parts.push([from, top, Math.min(left, x + w) - from, bottom - top]);
      from = Math.max(from, right);
      if (from >= x + w) break;
    }
  }
  return parts;
}


// The build's facts, with BOARDS: the two boards less what the menu's pictures
// cover, where the menu and play both show the level's cells.
export function loadFacts(file) {
  const facts = JSON.parse(readFileSync(file, "utf8"));
  facts.BOARDS = facts.BOARD_RECTS.flatMap((board) => uncovered(board, facts.MENU_PICTURES));
  return facts;
}

export class Game {
  constructor(page, facts) {
    this.page = page;
    this.facts = facts;
  }

  hash() {
    return this.page.evaluate(() => window.lvProbe.hash());
  }

  keep(name) {
    return this.page.evaluate((n) => window.lvProbe.keep(n), name);
  }

  compare(a, b, rects) {
    return this.page.evaluate(([x, y, r]) => window.lvProbe.compare(x, y, r), [a, b, rects]);
  }

  async same(a, b, rects) {
    return (await this.compare(a, b, rects)).differing === 0;
  }

  // Each wait is a limit for a game that hangs, never a pause: on a machine
  // busy with other work a pass may take seconds, so the limits are generous.
  async waitFor(what, condition, seconds = TAKEN_SECONDS) {
    this.lastScores = null; // closestMenu's, told when a wait for a level fails
    const end = Date.now() + seconds * 1000;
    while (Date.now() < end) {
      if (await condition()) return;
      await this.page.waitForTimeout(10);
    }
    throw new Error(`timed out waiting for ${what}${this.lastScores ? ` (pixels unlike each level's menu: ${JSON.stringify(this.lastScores)})` : ""}`);
  }

  // Until the canvas has not changed for a while (animations run out).
  async settle(name, quietMs = 400) {
    let last = await this.hash();
    let since = Date.now();
    await this.waitFor(`${name} to settle`, async () => {
      const now = await this.hash();
      if (now !== last) {
        last = now;
        since = Date.now();
      }
      return Date.now() - since >= quietMs;
    }, 20);
    await this.keep(name);
  }

  // Holds the key until the game has run a pass since it went down (the pass
  // took it) and the canvas shows a change, then lets it go. A running
  // animation alone does not pass for the key.
  async press(key, name) {
    const before = await this.hash();
    await this.page.keyboard.down(key);
    try {
      await this.nextPass();
      await this.waitFor(`${key} to be taken (${name})`, async () => (await this.hash()) !== before);
    } finally {
      await this.page.keyboard.up(key);
    }
    await this.keep(name);
  }

  // Taps the on-screen button of that name (touch screens) and waits until
  // the canvas shows that the game took it. The tap itself is instant.
  // With the name null, taps the game itself, which stands for Space.
  async tap(name, shot) {
    const before = await this.hash();
    const target = name === null ? this.page.locator("#canvas") : this.page.getByRole("button", { name, exact: true });
    await target.tap();
    await this.waitFor(`a tap on ${name} to be taken (${shot})`, async () => (await this.hash()) !== before);
    await this.keep(shot);
  }

  passes() {
    return this.page.evaluate(() => window.lvProbe.passes);
  }

  // Until the game has run one more whole pass, which took whatever input had
  // arrived before. The page runs this between passes, never within one.
  async nextPass() {
    const now = await this.passes();
    await this.waitFor("a pass of the game", async () => (await this.passes()) > now);
  }

  // Key events made in the page itself; those given together reach the game
  // in the same task, so within one pass.
  async dispatch(key, types) {
    await this.page.evaluate(([k, list]) => {
      for (const type of list) {
        document.dispatchEvent(new KeyboardEvent(type, { key: k.key, keyCode: k.code, bubbles: true, cancelable: true }));
      }
    }, [key, types]);
  }

  // Waits until the canvas passes a test, and keeps it under the name.
  async waitForShot(name, what, test, seconds = 20) {
    await this.waitFor(what, async () => {
      await this.keep(name);
      return test();
    }, seconds);
  }
}

// Which level's menu (kept as "menu N") the boards on screen resemble most.
export async function closestMenu(game, shot) {
  const { LEVELS, BOARDS } = game.facts;
  const scores = [];
  for (let n = 1; n <= LEVELS; n++) {
    scores.push([(await game.compare(shot, `menu ${n}`, BOARDS)).differing, n]);
  }
  scores.sort((a, b) => a[0] - b[0]);
  game.lastScores = scores;
  return scores[0][0] < scores[1][0] ? scores[0][1] : 0;
}

