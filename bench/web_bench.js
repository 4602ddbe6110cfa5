// The web build's figures beside the desktop's, on this machine:
//  - the page's files, raw and gzipped (what a server sends compressed);
//  - headless Chromium (WebGL2 on SwiftShader), 1280x720: time from the address to the end of
//    the first frame, and the play scene's frames per second with the time the game's own code
//    (the wasm) takes a frame;
//  - the game's code without drawing (the first mode's level report): the node build against
//    the desktop's.
// Usage: node bench/web_bench.js SITE-DIR NODE-GAME.js DESKTOP-GAME   (bench/web_bench runs it)
"use strict";
const fs = require("fs");
const path = require("path");
const zlib = require("zlib");
const { execFileSync } = require("child_process");
const { chromium } = require("playwright-core");
const { serve } = require("../web/serve.js");

const [site, nodeGame, desktopGame] = process.argv.slice(2);
const seconds = (s) => new Promise((done) => setTimeout(done, s * 1000));
const mb = (n) => (n / 1e6).toFixed(2) + " MB";

function sizes() {
  let raw = 0, gz = 0;
  console.log("file            raw         gzipped");
  for (const name of fs.readdirSync(site).sort()) {
    const data = fs.readFileSync(path.join(site, name));
    const packed = zlib.gzipSync(data, { level: 9 }).length;
    raw += data.length;
    gz += packed;
    console.log(`${name.padEnd(15)} ${mb(data.length).padEnd(11)} ${mb(packed)}`);
  }
  console.log(`${"all".padEnd(15)} ${mb(raw).padEnd(11)} ${mb(gz)}`);
}

async function browser(address) {
  const b = await chromium.launch({ executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
                                    chromiumSandbox: process.getuid() !== 0,
                                    args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader"] });
  const page = await b.newPage({ viewport: { width: 1280, height: 720 } });
  const lines = [];
  page.on("console", (m) => lines.push(m.text()));

  // First frame: from the address (navigation start) to the end of the game's first frame.
  await page.goto(address + "?ads=unfilled");
  await page.waitForFunction(() => window.Module && Module.frames.count > 0, null, { timeout: 30000 });
  const first = await page.evaluate(() => Module.frames.first);
  console.log(`first frame     ${(first / 1000).toFixed(2)} s after the address was opened`);

  // The play scene with its panels closed, after its programs are built.
  await page.goto(address + "?ads=unfilled&scene=GamePlay");
  for (let i = 0; i < 300 && !lines.includes("Loaded scene GamePlay"); i++) await seconds(0.1);
  await seconds(2);
  for (const [x, y] of [[640, 490], [640, 545]]) {
    await page.mouse.click(x, y);
    await seconds(0.6);
  }
  await page.keyboard.down("w");  // moving: the view, the crowd and the physics all at work
  await seconds(2);
  const a = await page.evaluate(() => ({ ...Module.frames, at: performance.now() }));
  await seconds(6);
  const z = await page.evaluate(() => ({ ...Module.frames, at: performance.now() }));
  await page.keyboard.up("w");
  const frames = z.count - a.count;
  console.log(`play scene      ${(frames / ((z.at - a.at) / 1000)).toFixed(1)} fps in headless Chromium, ` +
              `${((z.busy - a.busy) / frames).toFixed(2)} ms of wasm a frame`);
  await b.close();
}

// The game's code without a window: the CPU time (user and system, so that a busy machine's
// waits do not count) of the first mode's level report, ten levels played by the autopilot.
function reportTime(command) {
  // bash's `times` gives the CPU time of the children it ran.
  const report = execFileSync("bash", ["-c", '"$@" >/dev/null 2>&1; times', "bash", ...command, "--level-report",
                                       "--mode", "0"]).toString().trim().split("\n")[1];
  const [user, system] = report.split(/\s+/).map((t) => {
    const m = /(\d+)m([\d.]+)s/.exec(t);
    return Number(m[1]) * 60 + Number(m[2]);
  });
  return user + system;
}

(async () => {
  sizes();
  const server = await new Promise((ready) => { const s = serve(site, 0, (address) => ready({ s, address })); });
  try {
    await browser(server.address);
  } finally {
    server.s.close();
  }
  const desktop = reportTime([desktopGame]);
  const wasm = reportTime(["node", nodeGame]);
  console.log(`level report    ${desktop.toFixed(2)} s of CPU on the desktop, ${wasm.toFixed(2)} s in wasm under node ` +
              `(${(wasm / desktop).toFixed(2)}x, the wasm's compilation included)`);
})();
