// Parses each .usda file named on the command line with two USD text parsers this project did not write
// (@kroxilon/usda-parser and TinyUSDZ) and prints one line per file:
//   "<file>: <prim type> <prim name>, <n> properties, <m> transform samples; tinyusdz ok"
// Exits 1 when either parser rejects any file.
import { parse } from "@kroxilon/usda-parser/lib/usda-parser.peggy.js";
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";

const require = createRequire(import.meta.url);

// TinyUSDZ's npm build targets browsers only: present node as a browser window and hand it the wasm
// bytes instead of letting it fetch them.
async function loadTinyUsdz() {
  process.type = "renderer";
  globalThis.window = globalThis;
  const { default: init } = await import("tinyusdz/tinyusdz.js");
  const wasmBinary = readFileSync(require.resolve("tinyusdz/tinyusdz.wasm"));
  return init({ wasmBinary, print: () => {}, printErr: () => {} });
}

function summarize(layer) {
  const prim = layer.statements.find((statement) => statement.type === "definition");
  if (!prim) return "no prim";
  const properties = prim.statements.filter((statement) => statement.type === "declaration");
  const transform = properties.find((property) => property.reference === "xformOp:transform.timeSamples");
  const samples = transform ? transform.value.declarations.values.length : 0;
  return `${prim.defType} ${prim.name}, ${properties.length} properties, ${samples} transform samples`;
}

const tinyUsdz = await loadTinyUsdz();
let failures = 0;
for (const file of process.argv.slice(2)) {
  const bytes = readFileSync(file);
  let line = `${file}: `;
  try {
    line += summarize(parse(bytes.toString("utf8")));
  } catch (error) {
    failures++;
    line += `usda-parser failed: ${error.message}`;
  }
  const loader = new tinyUsdz.TinyUSDZLoaderNative();
  if (loader.loadFromBinary(new Uint8Array(bytes), file)) {
    line += "; tinyusdz ok";
  } else {
    failures++;
    line += `; tinyusdz failed: ${loader.error()}`;
  }
  console.log(line);
}
process.exit(failures ? 1 : 0);
