// The page's own words when the game cannot run: a browser without
// WebAssembly, and game data that does not arrive. Neither starts the game.
//
// usage: node load_test.mjs SITE_DIR
import { resolve } from "node:path";

import { check, Failure, openBrowser, openGame, serveSite } from "./browser.mjs";

const siteDir = process.argv[2] && resolve(process.argv[2]);
if (!siteDir) {
  console.error("usage: node load_test.mjs SITE_DIR");
  process.exit(2);
}

const CASES = [
  {
    name: "no WebAssembly",
    prepare: (page) => page.addInitScript(() => { delete window.WebAssembly; }),
    says: /cannot run WebAssembly/,
  },
  {
    name: "the data file missing",
    prepare: (page) => page.route("**/lumora-vexmoor.data", (route) => route.fulfill({ status: 404, body: "" })),
    says: /data could not be loaded \(HTTP 404\)/,
  },
  {
    name: "the connection lost while fetching the data",
    prepare: (page) => page.route("**/lumora-vexmoor.data", (route) => route.abort("connectionreset")),
    says: /data could not be loaded/,
  },
];

async function main() {
  const { server, url } = await serveSite(siteDir);
  const browser = await openBrowser();
  try {
    for (const c of CASES) {
      const { page } = await openGame(browser, url, { beforeLoad: c.prepare });
      const notice = page.locator("#notice-text");
      await page.waitForFunction((source) => new RegExp(source).test(document.getElementById("notice-text").textContent),
        c.says.source, { timeout: 10000 }).catch(() => {});
      const text = await notice.textContent();
      check(c.says.test(text) && (await notice.isVisible()), `${c.name}: the page says ${JSON.stringify(text)}`);
      // Long enough for a game that did start to have drawn its splash.
      await page.waitForTimeout(500);
      check((await page.evaluate(() => window.lvProbe.firstDraw)) === null, `${c.name}: the game started all the same`);
      console.log(`${c.name}: ${text}`);
      await page.close();
    }
    console.log("passed");
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch((error) => {
  console.error(`FAILED: ${error.message}`);
  if (!(error instanceof Failure)) console.error(error.stack);
  process.exit(1);
});
