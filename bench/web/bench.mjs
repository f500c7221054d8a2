// Figures of the browser build, taken in one run (scripts/web bench):
//   - the site's size, file by file, raw and gzipped (what a server sends), and the zip;
//   - the time from navigation to the game's first frame, from a local server,
//     cache off, five loads, median;
//   - CPU on the idle menu, 10 s: every chromium process of the page's browser,
//     beside the desktop game in Xvfb measured the same way just before; their
//     ratio, the browser's share by kind of process, and the load average.
// usage: node bench.mjs SITE_DIR GAME_BUILD_DIR     (writes build-web/bench.txt)
import { spawn, spawnSync } from "node:child_process";
import { readdirSync, readFileSync, statSync, writeFileSync } from "node:fs";
import { loadavg } from "node:os";
import { dirname, join, resolve } from "node:path";
import { setTimeout as sleep } from "node:timers/promises";
import { gzipSync } from "node:zlib";

import { openBrowser, openGame, serveSite } from "../../tests/web/browser.mjs";

const [siteDir, gameDir] = process.argv.slice(2).map((p) => p && resolve(p));
if (!gameDir) {
  console.error("usage: node bench.mjs SITE_DIR GAME_BUILD_DIR");
  process.exit(2);
}
const LOADS = 5;
const IDLE_SECONDS = 10;
const TICK = Number(spawnSync("getconf", ["CLK_TCK"]).stdout.toString()) || 100;
const lines = [];
const say = (line) => {
  console.log(line);
  lines.push(line);
};
const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KB`;

// utime + stime of a process, in seconds; 0 once it is gone.
function cpuSeconds(pid) {
  try {
    const fields = readFileSync(`/proc/${pid}/stat`, "utf8").split(") ")[1].split(" ");
    return (Number(fields[11]) + Number(fields[12])) / TICK;
  } catch {
    return 0;
  }
}

// Every process below this one (the browser and its helpers).
function descendants(root) {
  const parent = new Map();
  for (const name of readdirSync("/proc")) {
    if (!/^\d+$/.test(name)) continue;
    try {
      parent.set(Number(name), Number(readFileSync(`/proc/${name}/stat`, "utf8").split(") ")[1].split(" ")[1]));
    } catch {
      // gone meanwhile
    }
  }
  const found = [];
  let frontier = [root];
  while (frontier.length > 0) {
    const next = [];
    for (const [pid, ppid] of parent) if (frontier.includes(ppid)) next.push(pid);
    found.push(...next);
    frontier = next;
  }
  return found;
}

// CPU of each group of processes over the same window, in % of one core.
async function cpuShares(...groups) {
  const total = (pids) => pids.reduce((sum, pid) => sum + cpuSeconds(pid), 0);
  const before = groups.map(total);
  const start = process.hrtime.bigint();
  await sleep(IDLE_SECONDS * 1000);
  const wall = Number(process.hrtime.bigint() - start) / 1e9;
  return groups.map((pids, i) => (100 * (total(pids) - before[i])) / wall);
}

function siteSize() {
  let raw = 0;
  let gzipped = 0;
  say("site (raw, gzip -9):");
  for (const name of readdirSync(siteDir).sort()) {
    const body = readFileSync(join(siteDir, name));
    const packed = gzipSync(body, { level: 9 }).length;
    raw += body.length;
    gzipped += packed;
    say(`  ${name.padEnd(22)} ${kb(body.length).padStart(10)} ${kb(packed).padStart(10)}`);
  }
  say(`  ${"total".padEnd(22)} ${kb(raw).padStart(10)} ${kb(gzipped).padStart(10)}   (goal: 1.2 MB)`);
  const zip = join(dirname(siteDir), "lumora-vexmoor-web.zip");
  try {
    say(`  zip for game portals: ${kb(statSync(zip).size)}`);
  } catch {
    // not made
  }
}

async function firstFrames(browser, url) {
  const times = [];
  for (let i = 0; i < LOADS; i++) {
    const { page: game } = await openGame(browser, url, {
      beforeLoad: async (p) => {
        const session = await browser.context.newCDPSession(p);
        await session.send("Network.setCacheDisabled", { cacheDisabled: true });
      },
    });
    await game.waitForFunction(() => window.lvProbe.firstDraw !== null, null, { timeout: 20000 });
    times.push(await game.evaluate(() => window.lvProbe.firstDraw));
    await game.close();
  }
  const sorted = [...times].sort((a, b) => a - b);
  say(`first frame after navigation, ${LOADS} loads, cache off: median ${sorted[LOADS >> 1].toFixed(0)} ms ` +
      `(each: ${times.map((t) => t.toFixed(0)).join(", ")} ms; goal: 500 ms)`);
}

async function browserIdle(browser, url) {
  const { page } = await openGame(browser, url);
  const hash = () => page.evaluate(() => window.lvProbe.hash());
  await page.waitForFunction(() => window.lvProbe.firstDraw !== null, null, { timeout: 20000 });
  const splash = await hash();
  await page.waitForFunction((h) => window.lvProbe.hash() !== h, splash, { timeout: 20000, polling: 50 });
  const instructions = await hash();
  await page.keyboard.down("Space");
  await page.waitForFunction((h) => window.lvProbe.hash() !== h, instructions, { timeout: 5000, polling: 20 });
  await page.keyboard.up("Space");
  await sleep(1000);
  const before = await page.evaluate(() => ({ passes: window.lvProbe.passes, frames: window.lvProbe.frames }));
  const processes = descendants(process.pid);
  const kinds = [...new Set(processes.map(kindOf))].sort();
  const shares = await cpuShares(processes, ...kinds.map((kind) => processes.filter((pid) => kindOf(pid) === kind)));
  const after = await page.evaluate(() => ({ passes: window.lvProbe.passes, frames: window.lvProbe.frames }));
  await page.close();
  return {
    share: shares[0],
    byKind: kinds.map((kind, i) => `${kind} ${shares[i + 1].toFixed(1)} %`).join(", "),
    period: (IDLE_SECONDS * 1000) / (after.passes - before.passes),
    frames: after.frames - before.frames,
  };
}

// The kind of a chromium process: its --type, or the browser itself.
function kindOf(pid) {
  try {
    // Chromium rewrites its processes' titles: the arguments come apart at spaces, not NULs.
    const line = readFileSync(`/proc/${pid}/cmdline`, "utf8").split(/[\0 ]/);
    const type = line.find((arg) => arg.startsWith("--type="));
    const service = line.find((arg) => arg.startsWith("--utility-sub-type="));
    if (!type) return "browser";
    return service ? service.slice("--utility-sub-type=".length).split(".").slice(-1)[0] : type.slice("--type=".length);
  } catch {
    return "gone";
  }
}

// The desktop game on the menu in an X server of its own.
async function desktopIdle() {
  const xvfb = spawn("Xvfb", ["-displayfd", "3", "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
    { stdio: ["ignore", "ignore", "ignore", "pipe"] });
  const display = await new Promise((resolvePromise, reject) => {
    xvfb.stdio[3].once("data", (d) => resolvePromise(`:${d.toString().trim()}`));
    xvfb.once("exit", () => reject(new Error("Xvfb did not start")));
  });
  const env = { ...process.env, DISPLAY: display, SDL_AUDIODRIVER: "dummy" };
  delete env.SDL_VIDEODRIVER;
  const game = spawn(join(gameDir, "lumora-vexmoor"), [], { cwd: gameDir, env, stdio: "ignore" });
  let exited = null;
  game.once("exit", (code, signal) => { exited = `${code ?? signal}`; });
  const xdotool = (...args) => spawnSync("xdotool", args, { env, timeout: 10000 });
  try {
    await sleep(5600); // the splash
    xdotool("search", "--sync", "--name", "Lumora And Vexmoor", "windowfocus", "--sync");
    xdotool("keydown", "space");
    await sleep(150);
    xdotool("keyup", "space");
    await sleep(1000);
    const [ownCpu, serverCpu] = await cpuShares([game.pid], [xvfb.pid]);
    if (exited !== null) throw new Error(`the desktop game ended early (${exited})`);
    return { game: ownCpu, server: serverCpu };
  } finally {
    game.kill();
    if (exited === null) await new Promise((done) => game.once("exit", done));
    xvfb.kill();
  }
}

// Another X server starting at the same moment can take the display from
// ours, and the game then cannot open its window: such a round is taken again.
async function desktopIdleRetried() {
  for (let round = 1; ; round++) {
    try {
      return await desktopIdle();
    } catch (error) {
      if (round === 3) throw error;
      console.log(`${error.message}; once more`);
    }
  }
}

async function main() {
  siteSize();
  const { server, url } = await serveSite(siteDir);
  const browser = await openBrowser();
  try {
    if (!process.env.LV_BENCH_IDLE_ONLY) await firstFrames(browser, url);
    const load = loadavg()[0];
    const desktop = await desktopIdleRetried();
    const page = await browserIdle(browser, url);
    say(`CPU on the idle menu, ${IDLE_SECONDS} s, % of one core: browser (every chromium process) ${page.share.toFixed(1)} %, ` +
        `a pass every ${page.period.toFixed(1)} ms, ${page.frames} frames put on the canvas; ` +
        `desktop game under Xvfb ${desktop.game.toFixed(1)} % (its X server meanwhile ${desktop.server.toFixed(1)} %)`);
    say(`  browser / desktop game: ${(page.share / desktop.game).toFixed(2)} (goal: at most 1.5); the browser's share by process: ${page.byKind}`);
    say(`  load average (1 min) before and after: ${load.toFixed(2)}, ${loadavg()[0].toFixed(2)} on ${spawnSync("nproc").stdout.toString().trim()} cores`);
  } finally {
    await browser.close();
    server.close();
  }
  const out = join(dirname(siteDir), "bench.txt");
  writeFileSync(out, lines.join("\n") + "\n");
  console.log(`written to ${out}`);
}

main().catch((error) => {
  console.error(error.stack || error);
  process.exit(1);
});
