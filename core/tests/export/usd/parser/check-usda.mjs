// Parses each .usda file named on the command line with an independent USD text parser and prints one
// summary line per file: "<file>: <prim type> <prim name>, <n> properties, <m> transform samples".
// Exits 1 when any file does not parse.
import { parse } from "@kroxilon/usda-parser/lib/usda-parser.peggy.js";
import { readFileSync } from "node:fs";

function summarize(layer) {
  const prim = layer.statements.find((statement) => statement.type === "definition");
  if (!prim) return "no prim";
  const properties = prim.statements.filter((statement) => statement.type === "declaration");
  const transform = properties.find((property) => property.reference === "xformOp:transform.timeSamples");
  const samples = transform ? transform.value.declarations.values.length : 0;
  return `${prim.defType} ${prim.name}, ${properties.length} properties, ${samples} transform samples`;
}

let failures = 0;
for (const file of process.argv.slice(2)) {
  try {
    console.log(`${file}: ${summarize(parse(readFileSync(file, "utf8")))}`);
  } catch (error) {
    failures++;
    console.log(`${file}: parse failed: ${error.message}`);
  }
}
process.exit(failures ? 1 : 0);
