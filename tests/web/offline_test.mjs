// The installable, offline site: the page links its manifest (with the icons
// of 192 and 512 px) and a favicon; after one visit the service worker holds
// the build, so a second visit with the network off plays, and opens the
// level studio, whose share link plays too; a new build put on
// the server replaces the old one at the next visit at once, its cache the
// only one left, and the page runs the new build's files.
//
// usage: node offline_test.mjs SITE_DIR
import { execFileSync } from "node:child_process";
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

import { check, Failure, openBrowser, openGame, runTest, serveSite } from "./browser.mjs";
import { Game } from "./game.mjs";

const siteDir = process.argv[2] && resolve(process.argv[2]);
if (!siteDir) {
  console.error("usage: node offline_test.mjs SITE_DIR");
  process.exit(2);
}
const SITE_TOOL = fileURLToPath(new URL("../../tools/web/site.mjs", import.meta.url));
const MARK = "<!-- the next build -->";

// The caches the site's worker keeps.
const siteCaches = (page) => page.evaluate(async () => (await caches.keys()).filter((name) => name.startsWith("lumora-vexmoor-")));

// Until the game has drawn, then until it takes Space on its instructions.
async function plays(page, what) {
  const game = new Game(page, null);
  await game.waitFor(`${what}: the first frame`, () => page.evaluate(() => window.lvProbe.firstDraw !== null), 20);
  const splash = await game.hash();
  await game.waitFor(`${what}: the end of the splash`, async () => (await game.hash()) !== splash, 20);
  await game.settle(`${what}: instructions`);
  await game.press("Space", `${what}: the menu`);
}

// Waits across the page's own reloads (a new worker taking over reloads it).
async function until(page, what, condition, arg, seconds = 30) {
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    try {
      if (await page.evaluate(condition, arg)) return;
    } catch {
      // between documents
    }
    await page.waitForTimeout(100);
  }
  throw new Failure(`timed out waiting for ${what}`);
}

async function main() {
  // A copy of the site, which the test builds anew halfway.
  const scratch = mkdtempSync(join(tmpdir(), "lv-web-offline-"));
  cpSync(siteDir, scratch, { recursive: true });
  const { server, url } = await serveSite(scratch);
  const browser = await openBrowser();
  try {
    const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
    const { page, errors } = await openGame(browser, url, { context });

    // Installable: the manifest and icons the page links, all there.
    const links = await page.evaluate(() => Object.fromEntries(
      [...document.querySelectorAll("link[rel~=icon], link[rel=manifest]")].map((l) => [l.rel + " " + (l.sizes.value || ""), l.href])));
    const manifestUrl = links["manifest "];
    check(manifestUrl, `no manifest among ${JSON.stringify(links)}`);
    const manifest = await (await context.request.get(manifestUrl)).json();
    check(manifest.name === "Lumora And Vexmoor" && manifest.short_name && ["standalone", "fullscreen"].includes(manifest.display) &&
      manifest.background_color && manifest.theme_color, `the manifest: ${JSON.stringify(manifest)}`);
    for (const size of [192, 512]) {
      const icon = manifest.icons.find((i) => i.sizes === `${size}x${size}`);
      check(icon, `no ${size} px icon in the manifest`);
      const png = await (await context.request.get(new URL(icon.src, manifestUrl).href)).body();
      check(png.readUInt32BE(16) === size && png.readUInt32BE(20) === size, `${icon.src} is not ${size} px square`);
    }
    const favicon = await context.request.get(new URL("favicon.ico", url).href);
    check(favicon.ok() && (await favicon.body()).readUInt16LE(2) === 1, "no favicon.ico");

    // The first visit leaves the build with the worker.
    await until(page, "the service worker to take the page", () => navigator.serviceWorker.controller !== null);
    const first = await siteCaches(page);
    check(first.length === 1, `caches after the first visit: ${JSON.stringify(first)}`);

    // The second visit, offline, plays.
    await context.setOffline(true);
    await page.reload();
    await plays(page, "offline");
    console.log(`offline: the game plays from ${first[0]}`);
    // The studio too, and a level it shares (a link to index.html) plays.
    const studio = await context.newPage();
    await studio.goto(url + "studio.html");
    await until(studio, "the studio offline", () => window.lvStudio && window.lvStudio.ready);
    await studio.getByLabel("Open a level of the game").selectOption("2");
    await studio.getByRole("button", { name: "Share" }).click();
    const link = await studio.getByLabel("Share link").inputValue();
    await studio.close();
    const shared = await openGame(browser, link, { context });
    await plays(shared.page, "a shared level offline");
    check(shared.errors.length === 0, `the shared level's page reported:\n${shared.errors.join("\n")}`);
    await shared.page.close();
    console.log("offline: the studio opens and its share link plays");
    await context.setOffline(false);

    // A new build on the server: at the next visit it replaces the old one at once.
    writeFileSync(join(scratch, "index.html"), readFileSync(join(scratch, "index.html"), "utf8").replace("</body>", `${MARK}\n</body>`));
    execFileSync(process.execPath, [SITE_TOOL, scratch]);
    await page.reload();
    await until(page, "the new build's page", (mark) => document.documentElement.outerHTML.includes(mark), MARK);
    await until(page, "the old build's cache to go", async () => (await caches.keys()).length === 1);
    const second = await siteCaches(page);
    check(second.length === 1 && second[0] !== first[0], `caches after the new build: ${JSON.stringify(second)}`);
    // The new page's files are the new build's: its checksums let nothing else run.
    await plays(page, "the new build");
    console.log(`a new build: ${first[0]} replaced by ${second[0]}`);
    check(errors.length === 0, `the page reported:\n${errors.join("\n")}`);
    await context.close();
  } finally {
    await browser.close();
    server.close();
    rmSync(scratch, { recursive: true, force: true });
  }
}

runTest(main);
