// Finishes the browser build's site in place: the favicon from the page's
// 32 px icon, each file's checksum written into the pages (the game's and the studio's), and the service
// worker (src/platform/web/sw.js) with the build's name and file list. Run
// again after any file of the site changes: it rewrites what it wrote.
//   node site.mjs SITE_DIR
import { createHash } from "node:crypto";
import { readdirSync, readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";

const siteDir = process.argv[2];
if (!siteDir) {
  console.error("usage: node site.mjs SITE_DIR");
  process.exit(2);
}
const WORKER = new URL("../../src/platform/web/sw.js", import.meta.url);
const MARKED = /\/\*build\*\/[\s\S]*?\/\*end\*\//;

// An .ico of one image may hold a PNG as it is.
function icoOf(png) {
  const header = Buffer.alloc(22);
  header.writeUInt16LE(0, 0);
  header.writeUInt16LE(1, 2); // an icon
  header.writeUInt16LE(1, 4); // one image
  header.writeUInt8(png.readUInt32BE(16) & 0xff, 6); // width (PNG header), 0 means 256
  header.writeUInt8(png.readUInt32BE(20) & 0xff, 7);
  header.writeUInt16LE(1, 10); // colour planes
  header.writeUInt16LE(32, 12); // bits per pixel
  header.writeUInt32LE(png.length, 14);
  header.writeUInt32LE(22, 18); // where the image starts
  return Buffer.concat([header, png]);
}

function fill(text, value, file) {
  if (!MARKED.test(text)) throw new Error(`${file}: no /*build*/…/*end*/ to fill in`);
  return text.replace(MARKED, `/*build*/${JSON.stringify(value)}/*end*/`);
}

const integrity = (body) => "sha384-" + createHash("sha384").update(body).digest("base64");
const read = (name) => readFileSync(join(siteDir, name));

writeFileSync(join(siteDir, "favicon.ico"), icoOf(read("icon-32.png")));

// The files the page fetches itself, with their checksums; then the page.
const fetched = {};
for (const name of ["lumora-vexmoor.js", "lumora-vexmoor.wasm", "lumora-vexmoor.data"]) fetched[name] = integrity(read(name));
writeFileSync(join(siteDir, "index.html"), fill(read("index.html").toString(), fetched, "index.html"));
// The level studio's page, likewise: its engine and the game's data, whose pictures it draws with.
const studio = {};
for (const name of ["level-studio.js", "level-studio.wasm", "lumora-vexmoor.data"]) studio[name] = integrity(read(name));
writeFileSync(join(siteDir, "studio.html"), fill(read("studio.html").toString(), studio, "studio.html"));

// Everything but the worker itself, the page under the folder's own address.
const files = {};
for (const name of readdirSync(siteDir).sort()) {
  if (name === "sw.js") continue;
  files[name === "index.html" ? "./" : name] = integrity(read(name));
}
const build = createHash("sha256").update(JSON.stringify(files)).digest("hex").slice(0, 16);
writeFileSync(join(siteDir, "sw.js"), fill(readFileSync(WORKER, "utf8"), { build, files }, "sw.js"));
console.log(`site ${siteDir}: build ${build}, ${Object.keys(files).length + 1} files`);
