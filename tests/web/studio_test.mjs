// The level studio (studio.html) against the level tool, and its share links
// in the game: each shipped level pasted as Level text gives the Analysis that
// lv-level analyze prints, and opened from the game's data the Level text that
// lv-level show prints; a small level painted by clicks gives the text show
// prints for it, with undo and redo, plain sentences for a level that breaks
// the format, and the plan stepped through; its Share link opened plays it as
// level 1 and the solver's keys win it; a damaged or unfit link says so.
//
// usage: node studio_test.mjs SITE_DIR GAME_BUILD_DIR LEVEL_TEXT_DIR GAME_FACTS
// GAME_BUILD_DIR holds lv-level; LEVEL_TEXT_DIR the shipped levelN.txt.
import { execFile } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { promisify } from "node:util";

import { check, Failure, openBrowser, openGame, runTest, serveSite } from "./browser.mjs";
import { Game, loadFacts, ORDERS, ordersFrom } from "./game.mjs";

const [siteDir, gameDir, textDir, factsFile] = process.argv.slice(2).map((p) => p && resolve(p));
if (!factsFile) {
  console.error("usage: node studio_test.mjs SITE_DIR GAME_BUILD_DIR LEVEL_TEXT_DIR GAME_FACTS");
  process.exit(2);
}
const facts = loadFacts(factsFile);
const { LEVELS, CELL, TALL_RISE, COLUMNS, ROWS } = facts;
const levelTool = join(gameDir, "lv-level");
const run = promisify(execFile);

async function tool(...args) {
  const { stdout } = await run(levelTool, args, { timeout: 60000 }).catch((error) => error);
  return stdout;
}
// What lv-level show prints for a level text, less its first line (the file's name).
async function shown(file) {
  return (await tool("show", file)).split("\n").slice(1).join("\n");
}

// A small level painted cell by cell: [tool's label, board, column, row].
const STROKES = [
  ["start, facing north", "Lumora's board", 3, 8],
  ["start, facing north", "Vexmoor's board", 4, 9],
  ["floor", "Lumora's board", 3, 7],
  ["floor", "Vexmoor's board", 4, 8],
  ["blocker", "Vexmoor's board", 4, 6],
  ["goal", "Lumora's board", 3, 6],
];
// The same level as text, to let lv-level show and solve have their say.
function paintedText() {
  const rows = Array.from({ length: ROWS }, () => [Array(COLUMNS).fill(" "), Array(COLUMNS).fill(" ")]);
  const symbol = { "start, facing north": "^", floor: ".", blocker: "#", goal: "G" };
  for (const [name, board, x, y] of STROKES) rows[y][board.startsWith("Lumora") ? 0 : 1][x] = symbol[name];
  rows[7][1][4] = "G"; // painted last, after the sentence for a board without a goal
  return rows.map(([l, r], y) => `${y} |${l.join("")}|  |${r.join("")}|\n`).join("");
}

async function studioPage(browser, url) {
  const opened = await openGame(browser, url + "studio.html");
  await opened.page.waitForFunction(() => window.lvStudio && window.lvStudio.ready, null, { timeout: 20000 });
  return opened;
}

async function analysisSays(page, expected, what) {
  const region = page.getByRole("region", { name: "Analysis" }).locator("pre");
  await page.waitForFunction(([want]) => document.getElementById("analysis").textContent.includes(want), [expected],
    { timeout: 5000 }).catch(() => {});
  const text = await region.textContent();
  check(text.includes(expected), `${what}: the Analysis says ${JSON.stringify(text)}, not ${JSON.stringify(expected)}`);
  return text;
}

async function paint(page, [name, board, x, y]) {
  await page.getByLabel(name, { exact: true }).check();
  await page.getByLabel(board).click({ position: { x: x * CELL + CELL / 2, y: TALL_RISE + y * CELL + CELL / 2 } });
}

// Through the splash and the instructions to the menu, level 1 chosen.
async function toMenu(game) {
  await game.waitFor("the first frame", () => game.page.evaluate(() => window.lvProbe.firstDraw !== null), 20);
  await game.keep("splash");
  await game.waitForShot("instructions", "the end of the splash", async () => !(await game.same("splash", "instructions")), 20);
  await game.settle("instructions");
  await game.press("Space", "menu 1");
}

async function main() {
  const scratch = mkdtempSync(join(tmpdir(), "lv-web-studio-"));
  const { server, url } = await serveSite(siteDir);
  const browser = await openBrowser();
  try {
    const { page, errors } = await studioPage(browser, url);
    const text = page.getByLabel("Level text");

    // The shipped levels: pasted, and opened from the game's data.
    const times = [];
    for (let n = 1; n <= LEVELS; n++) {
      const file = join(textDir, `level${n}.txt`);
      await text.fill("");
      await text.fill(readFileSync(file, "utf8"));
      const expected = await tool("analyze", file);
      const said = await analysisSays(page, expected, `level ${n} pasted`);
      check(said === expected, `level ${n}: the Analysis says more than lv-level analyze: ${JSON.stringify(said)}`);
      times.push(await page.evaluate(() => [window.lvStudio.analysisTimes.at(-1), window.lvStudio.editTimes.at(-1)]));
      await page.getByRole("button", { name: "Clear" }).click();
      await page.getByLabel("Open a level of the game").selectOption(String(n));
      const show = await shown(file);
      check((await text.inputValue()) === show, `level ${n} opened: the Level text is not what lv-level show prints`);
      await analysisSays(page, expected, `level ${n} opened`);
    }
    console.log(`analysis / whole edit, levels 1 to ${LEVELS}: ${times.map(([a, e]) => `${a.toFixed(1)}/${e.toFixed(1)}`).join(" ")} ms`);

    // A small level painted by clicks, with what the studio says on the way.
    await page.getByRole("button", { name: "Clear" }).click();
    await analysisSays(page, "Lumora's board: no hero mark", "an empty level");
    for (const stroke of STROKES) await paint(page, stroke);
    await analysisSays(page, "Vexmoor's board: no goal", "Vexmoor without a goal");
    await paint(page, ["start, facing north", "Lumora's board", 1, 8]);
    await analysisSays(page, "Lumora's board: 2 hero marks", "two starts");
    await page.getByRole("button", { name: "Undo" }).click();
    await paint(page, ["goal", "Vexmoor's board", 4, 7]);
    const file = join(scratch, "painted.txt");
    writeFileSync(file, paintedText());
    const expected = await shown(file);
    check((await text.inputValue()) === expected,
      `the painted level's text:\n${await text.inputValue()}\nnot what lv-level show prints:\n${expected}`);
    await analysisSays(page, await tool("analyze", file), "the painted level");
    await page.getByRole("button", { name: "Undo" }).click();
    check((await text.inputValue()) !== expected, "Undo left the last cell painted");
    await page.getByRole("button", { name: "Redo" }).click();
    check((await text.inputValue()) === expected, "Redo did not paint the last cell again");

    // The plan, forward and back.
    const keys = await ordersFrom(levelTool, ["solve", file]);
    const step = page.locator("#step");
    for (let i = 1; i <= keys.length; i++) await page.getByRole("button", { name: "Forward" }).click();
    check((await step.textContent()) === `Order ${keys.length} of ${keys.length}: ${keys.at(-1)}.`,
      `after the whole plan the studio says ${JSON.stringify(await step.textContent())}`);
    await page.getByRole("button", { name: "Back" }).click();
    check((await step.textContent()).startsWith(`Order ${keys.length - 1} of`), "Back did not step back");

    // Share, and Play in the page.
    await page.getByRole("button", { name: "Share" }).click();
    const link = await page.getByLabel("Share link").inputValue();
    check(link.startsWith(url + "index.html?level="), `the share link is ${link}`);
    await page.getByRole("button", { name: "Play" }).click();
    await page.waitForFunction(() => {
      const frame = document.getElementById("game");
      return frame.contentWindow.lvProbe && frame.contentWindow.lvProbe.firstDraw !== null;
    }, null, { timeout: 20000 }).catch(() => { throw new Failure("Play did not start the game in the page"); });
    await page.getByRole("button", { name: "Back to the studio" }).click();

    // A level without a goal, shared: the game page refuses it in words.
    await page.getByRole("button", { name: "Clear" }).click();
    await paint(page, STROKES[0]);
    await paint(page, STROKES[1]);
    await page.getByRole("button", { name: "Share" }).click();
    const unfit = await page.getByLabel("Share link").inputValue();
    // Generated around a sketch: the painted cells stay, the wishes hold.
    await page.getByRole("button", { name: "Clear" }).click();
    for (const stroke of [STROKES[0], STROKES[1], ["blocker", "Lumora's board", 5, 6]]) await paint(page, stroke);
    const sketch = await text.inputValue();
    for (const [label, value] of [["Orders from", "15"], ["to", "30"], ["Coordination at least", "1.5"],
      ["Solo tail at most", "6"], ["Straight run at most", "4"], ["Each board alone at least", "5"]]) {
      await page.getByLabel(label, { exact: true }).fill(value);
    }
    await page.getByLabel("Keep the painted cells").check();
    await page.getByRole("button", { name: "Generate" }).click();
    await page.getByText(/levels? found in/).waitFor({ timeout: 60000 })
      .catch(async () => { throw new Failure(`Generate says ${await page.locator("#generated").textContent()}`); });
    console.log(await page.locator("#generated").textContent());
    await page.getByRole("button", { name: "Use level 1" }).click();
    const made = await text.inputValue();
    const cells = (level) => level.split("\n").filter((l) => /^\s*\d+\s*\|/.test(l)).map((l) => l.split("|").slice(1, 4));
    const before = cells(sketch), after = cells(made);
    for (let y = 0; y < ROWS; y++) {
      for (const grid of [0, 2]) {
        for (let x = 0; x < COLUMNS; x++) {
          const drawn = before[y][grid][x];
          check(drawn === " " || after[y][grid][x] === drawn, `the sketch's ${drawn} at ${x},${y} did not stay`);
        }
      }
    }
    const madeFile = join(scratch, "generated.txt");
    writeFileSync(madeFile, made);
    const figures = await tool("analyze", madeFile);
    await analysisSays(page, figures, "the generated level");
    const figure = (name) => Number(new RegExp(`^${name}: (.*)$`, "m").exec(figures)[1]);
    check(figure("orders") >= 15 && figure("orders") <= 30 && figure("solo tail") <= 6 && figure("straight run") <= 4 &&
      Math.min(figure("left alone"), figure("right alone")) >= 5, `the generated level misses the wishes:\n${figures}`);

    check(errors.length === 0, `the studio reported errors:\n${errors.join("\n")}`);
    await page.close();

    // The link plays the level as level 1; the solver's keys win it, and the
    // game goes on to the shipped level 2.
    const opened = await openGame(browser, link);
    const game = new Game(opened.page, facts);
    await toMenu(game);
    await game.press("ArrowRight", "menu 2");
    await game.press("ArrowLeft", "menu 1 again");
    await game.press("Space", "shared level");
    for (const [i, key] of keys.entries()) await game.press(ORDERS[key].key, `order ${i + 1}`);
    await game.waitForShot("after the win", "the next level after the win",
      async () => !(await game.same("after the win", `order ${keys.length}`)));
    await game.settle("level 2 start");
    await game.press("Escape", "menu after the win");
    check(await game.same("menu after the win", "menu 2"), "the solver's keys did not win the shared level");
    check(opened.errors.length === 0, `the game page reported errors:\n${opened.errors.join("\n")}`);
    await opened.page.close();

    // Damaged and unfit links: a sentence, a way to the game's own levels, no game.
    const changed = link.replace(/level=(.)/, (m, c) => `level=${c === "A" ? "B" : "A"}`);
    for (const [what, address, says] of [
      ["a changed link", changed, /^The level in this link is damaged/],
      ["a cut link", link.slice(0, -20), /^The level in this link is damaged/],
      ["a level without a goal", unfit, /^The level in this link cannot be played: Lumora's board: no goal/],
    ]) {
      const { page: refused, errors: refusedErrors } = await openGame(browser, address);
      const notice = refused.locator("#notice-text");
      await refused.waitForFunction((source) => new RegExp(source).test(document.getElementById("notice-text").textContent),
        says.source, { timeout: 10000 }).catch(() => {});
      check(says.test(await notice.textContent()), `${what}: the page says ${JSON.stringify(await notice.textContent())}`);
      await refused.waitForTimeout(500);
      check((await refused.evaluate(() => window.lvProbe.firstDraw)) === null, `${what}: the game started all the same`);
      check(refusedErrors.length === 0, `${what}: errors:\n${refusedErrors.join("\n")}`);
      console.log(`${what}: ${await notice.textContent()}`);
      if (what === "a level without a goal") {
        await refused.getByRole("button", { name: "Play the game's own levels" }).click();
        await refused.waitForFunction(() => window.lvProbe.firstDraw !== null && !location.search, null, { timeout: 20000 })
          .catch(() => { throw new Failure("the way to the game's own levels did not start the game"); });
      }
      await refused.close();
    }
  } finally {
    await browser.close();
    server.close();
    rmSync(scratch, { recursive: true, force: true });
  }
}

runTest(main);
