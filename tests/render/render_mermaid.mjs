// Renders Mermaid inputs with Mermaid's own renderer in one browser, several
// at a time: node render_mermaid.mjs TOOLS_DIR CHROMIUM FILE...
// A .mmd file is one diagram (written to FILE.svg); a .md file's ```mermaid
// blocks are each a diagram (FILE-1.svg, FILE-2.svg, ...). One line per
// diagram on standard output: "ok FILE" or "error FILE: message".
import { createRequire } from "node:module";
import { readFile, writeFile } from "node:fs/promises";
import { pathToFileURL } from "node:url";
import path from "node:path";

const [toolsDir, chromium, ...files] = process.argv.slice(2);
const require = createRequire(path.join(toolsDir, "package.json"));
const puppeteer = (await import(pathToFileURL(require.resolve("puppeteer")).href)).default;
const { renderMermaid } = await import(pathToFileURL(require.resolve("@mermaid-js/mermaid-cli")).href);

// The closed network refuses Chromium's own connections; as root it only
// starts without its sandbox.
const args = ["--disable-gpu", "--disable-background-networking", "--disable-component-update", "--disable-sync",
              "--no-first-run"];
if (process.getuid?.() === 0) args.push("--no-sandbox");
const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args });

const jobs = [];
for (const file of files) {
  const text = await readFile(file, "utf8");
  if (file.endsWith(".md")) {
    const blocks = [...text.matchAll(/^```mermaid\n([\s\S]*?)^```$/gm)].map((m) => m[1]);
    blocks.forEach((b, i) => jobs.push({ name: `${file}-${i + 1}`, out: `${file}-${i + 1}.svg`, text: b }));
    if (blocks.length === 0) console.log(`ok ${file}`);
  } else {
    jobs.push({ name: file, out: `${file}.svg`, text });
  }
}

let next = 0;
let failed = false;
async function worker() {
  while (next < jobs.length) {
    const job = jobs[next++];
    try {
      const { data } = await renderMermaid(browser, job.text, "svg", {});
      await writeFile(job.out, data);
      console.log(`ok ${job.name}`);
    } catch (e) {
      failed = true;
      console.log(`error ${job.name}: ${String(e?.message ?? e).split("\n").slice(0, 4).join(" ")}`);
    }
  }
}
await Promise.all(Array.from({ length: 4 }, worker));
await browser.close();
process.exit(failed ? 1 : 0);
