// Packs the game's data tree into one file for the browser build:
//   node pack.mjs DATA_DIR OUT_FILE
// Layout: a 4-byte little-endian length, that many bytes of JSON listing
// [path, size] in order (paths start with "data/"), then the files' bytes.
// The page unpacks it into the module's file system before the game starts.
import { readdirSync, readFileSync, statSync, writeFileSync } from "node:fs";
import { join, relative, sep } from "node:path";

const [dataDir, outFile] = process.argv.slice(2);
if (!dataDir || !outFile) {
  console.error("usage: node pack.mjs DATA_DIR OUT_FILE");
  process.exit(2);
}

function filesBelow(dir) {
  return readdirSync(dir, { withFileTypes: true })
    .sort((a, b) => (a.name < b.name ? -1 : a.name > b.name ? 1 : 0))
    .flatMap((entry) => {
      const path = join(dir, entry.name);
      if (entry.isDirectory()) return filesBelow(path);
      return entry.isFile() ? [path] : [];
    });
}

const files = filesBelow(dataDir);
if (files.length === 0) {
  console.error(`no files below ${dataDir}: build the game's data first (scripts/build)`);
  process.exit(1);
}
const bodies = files.map((f) => readFileSync(f));
const manifest = files.map((f, i) => [
  "data/" + relative(dataDir, f).split(sep).join("/"),
  bodies[i].length,
]);
const json = Buffer.from(JSON.stringify(manifest));
const length = Buffer.alloc(4);
length.writeUInt32LE(json.length);
writeFileSync(outFile, Buffer.concat([length, json, ...bodies]));
console.log(`packed ${files.length} files, ${statSync(outFile).size} bytes, into ${outFile}`);
