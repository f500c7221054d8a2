// The page's own words when the game cannot run: a browser without
// WebAssembly, and each of the game's files missing, blocked or cut short.
// Each says one plain sentence with a Reload button within 10 s, the game does
// not start, nothing is thrown uncaught; Reload then loads the game. The site
// also loads at a folder's address given without its trailing slash.
//
// usage: node load_test.mjs SITE_DIR
import { resolve } from "node:path";

import { check, Failure, openBrowser, openGame, runTest, serveSite } from "./browser.mjs";

const siteDir = process.argv[2] && resolve(process.argv[2]);
if (!siteDir) {
  console.error("usage: node load_test.mjs SITE_DIR");
  process.exit(2);
}

const DOWNLOAD = /^The game could not be downloaded completely\. Check that you are online, then reload the page\.$/;
const FILES = ["lumora-vexmoor.js", "lumora-vexmoor.wasm", "lumora-vexmoor.data"];
// How a file goes wrong on its way.
const BREAKS = {
  missing: (route) => route.fulfill({ status: 404, body: "not found\n" }),
  blocked: (route) => route.abort("blockedbyclient"),
  "cut off by the connection": (route) => route.abort("connectionreset"),
  "cut in half": async (route) => {
    const response = await route.fetch();
    const body = await response.body();
    await route.fulfill({ response, body: body.subarray(0, body.length >> 1) });
  },
};

const CASES = [
  {
    name: "no WebAssembly",
    prepare: (page) => page.addInitScript(() => { delete window.WebAssembly; }),
    says: /^This browser cannot run the game: it needs WebAssembly\./,
    button: null,
  },
  ...FILES.flatMap((file) => Object.entries(BREAKS).map(([how, act]) => ({
    name: `${file} ${how}`,
    file,
    prepare: (page) => page.route(`**/${file}`, act),
    says: DOWNLOAD,
    button: "Reload",
  }))),
];

async function main() {
  const { server, url } = await serveSite(siteDir);
  const browser = await openBrowser();
  try {
    for (const c of CASES) {
      const { page, errors } = await openGame(browser, url, { beforeLoad: c.prepare });
      const notice = page.locator("#notice-text");
      await page.waitForFunction((source) => new RegExp(source).test(document.getElementById("notice-text").textContent),
        c.says.source, { timeout: 10000 }).catch(() => {});
      const text = await notice.textContent();
      check(c.says.test(text) && (await notice.isVisible()), `${c.name}: the page says ${JSON.stringify(text)}`);
      const buttons = await page.locator("#notice button:visible").allTextContents();
      check(JSON.stringify(buttons) === JSON.stringify(c.button ? [c.button] : []),
        `${c.name}: the notice offers ${JSON.stringify(buttons)}`);
      // Long enough for a game that did start to have drawn its splash.
      await page.waitForTimeout(500);
      check((await page.evaluate(() => window.lvProbe.firstDraw)) === null, `${c.name}: the game started all the same`);
      const thrown = errors.filter((e) => e.startsWith("page error"));
      check(thrown.length === 0, `${c.name}: thrown uncaught:\n${thrown.join("\n")}`);
      // With the file whole again, Reload starts the game.
      if (c.file === "lumora-vexmoor.data") {
        await page.unroute(`**/${c.file}`);
        await page.getByRole("button", { name: "Reload" }).click();
        await page.waitForFunction(() => window.lvProbe.firstDraw !== null, null, { timeout: 10000 })
          .catch(() => { throw new Failure(`${c.name}: Reload did not start the game`); });
      }
      console.log(`${c.name}: ${text}`);
      await page.close();
    }

    // At /games/lv, as a host that does not add the slash serves it.
    const { server: folder, url: folderUrl } = await serveSite(siteDir, "/games/lv");
    try {
      const { page, errors } = await openGame(browser, folderUrl.replace(/\/$/, ""));
      await page.waitForFunction(() => window.lvProbe.firstDraw !== null, null, { timeout: 10000 })
        .catch(() => { throw new Failure(`at /games/lv the game did not start: ${errors.join("; ")}`); });
      check(new URL(page.url()).pathname === "/games/lv/", `at /games/lv the page took the address ${page.url()}`);
      console.log("at /games/lv: the game starts");
      await page.close();
    } finally {
      folder.close();
    }
  } finally {
    await browser.close();
    server.close();
  }
}

runTest(main);
