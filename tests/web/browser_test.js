// The web build's page in headless Chromium (Debian's, driven by playwright-core), played as a
// person plays it: the consent screen, the main menu, Play through the panels to the play scene,
// W held until a villager is bitten, a reload that keeps the progress, and a phone-shaped page
// whose touches press Play. Pictures of each step go to OUT/browser_*.png.
// Usage: node browser_test.js SITE-DIR OUT-DIR
"use strict";
const path = require("path");
const { chromium } = require("playwright-core");
const { serve } = require("../../web/serve.js");

const [site, out] = process.argv.slice(2);
const seconds = (s) => new Promise((done) => setTimeout(done, s * 1000));

// Where the buttons are, as fractions of the page, on the two page shapes the test uses.
const desk = { width: 1280, height: 720 };
const at = {
  continue: [0.656, 0.833], promotionClose: [0.738, 0.243], play: [0.5, 0.542],
  animalPlay: [0.859, 0.889], mode1: [0.203, 0.542], modePlay: [0.859, 0.889], level1: [0.219, 0.396],
  levelPlay: [0.859, 0.889], environmentPlay: [0.859, 0.889], missionClose: [0.5, 0.681],
  tutorialClose: [0.5, 0.757],
};
const phone = { width: 844, height: 390 };
const phoneAt = { continue: [0.641, 0.815], promotionClose: [0.716, 0.217], play: [0.5, 0.54] };

function launch() {
  return chromium.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    // Chromium's sandbox cannot start as root; anyone else keeps it.
    chromiumSandbox: process.getuid() !== 0,
    args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader"],
  });
}

// A page whose console lines are kept, to wait for the game's own log lines.
async function open(browser, address, options) {
  const context = await browser.newContext(options);
  const page = await context.newPage();
  page.lines = [];
  page.on("console", (m) => page.lines.push(m.text()));
  page.on("pageerror", (e) => page.lines.push("page error: " + e.message));
  await page.goto(address);
  return { context, page };
}

async function waitForLine(page, line, within, from = 0) {
  const end = Date.now() + within * 1000;
  while (Date.now() < end) {
    if (page.lines.slice(from).includes(line)) return;
    await seconds(0.1);
  }
  throw new Error(`no "${line}" within ${within} s; the page said:\n  ${page.lines.slice(-15).join("\n  ")}`);
}

async function picture(page, name) {
  await page.screenshot({ path: path.join(out, `browser_${name}.png`) });
}

// A press as a person makes it: onto the button, down, a moment, up.
async function click(page, [fx, fy], size) {
  await page.mouse.move(fx * size.width, fy * size.height);
  await seconds(0.1);
  await page.mouse.down();
  await seconds(0.12);
  await page.mouse.up();
}

// Counts of pixels in a part of the page (fractions), of the colours `kinds` name; x is the mean
// column of each kind, as a fraction of the part's width.
async function look(page, part, kinds) {
  const clip = { x: part.x * desk.width, y: part.y * desk.height, width: part.width * desk.width,
                 height: part.height * desk.height };
  const png = await page.screenshot({ clip });
  return page.evaluate(async ([data, kinds]) => {
    const image = new Image();
    image.src = "data:image/png;base64," + data;
    await image.decode();
    const c = document.createElement("canvas");
    c.width = image.width;
    c.height = image.height;
    const g = c.getContext("2d");
    g.drawImage(image, 0, 0);
    const p = g.getImageData(0, 0, c.width, c.height).data;
    const tests = { ink: (r, gr, b) => r > 170 && gr > 170 && b < 140,  // the HUD's yellow digits
                    shirt: (r, gr, b) => r > 170 && gr > 120 && b < 90 && r - gr > 15 && r - gr < 90 };
    const found = {};
    for (const k of kinds) found[k] = { count: 0, x: 0 };
    for (let i = 0; i < p.length; i += 4) {
      for (const k of kinds) {
        if (!tests[k](p[i], p[i + 1], p[i + 2])) continue;
        found[k].count++;
        found[k].x += ((i / 4) % c.width) / c.width;
      }
    }
    for (const k of kinds) if (found[k].count) found[k].x /= found[k].count;
    return found;
  }, [png.toString("base64"), kinds]);
}

// The kill counter's digit (yellow on the counter's dark panel): "0" and "1" differ in ink.
const killDigit = { x: 0.488, y: 0.255, width: 0.035, height: 0.05 };
// The beach ahead, between the HUD's rows and the on-screen controls.
const ahead = { x: 0.0, y: 0.32, width: 1.0, height: 0.52 };

async function desktopPlay(browser, address) {
  const { context, page } = await open(browser, address + "?ads=unfilled", { viewport: desk });
  // A fresh profile starts at the consent screen.
  await waitForLine(page, "Loaded scene Privacy", 30);
  await seconds(0.5);
  await picture(page, "consent");
  await click(page, at.continue, desk);
  await waitForLine(page, "Loaded scene MainMenu", 10);
  await seconds(2.5);  // the promotion pops up over the menu
  await click(page, at.promotionClose, desk);
  await seconds(1);
  await picture(page, "main_menu");
  for (const [step, wait] of [["play", 2], ["animalPlay", 2], ["mode1", 0.4], ["modePlay", 2], ["level1", 0.4],
                              ["levelPlay", 2], ["environmentPlay", 0]]) {
    await click(page, at[step], desk);
    await seconds(wait);
  }
  await waitForLine(page, "Loaded scene GamePlay", 15);
  await seconds(1.5);
  await click(page, at.missionClose, desk);
  await seconds(0.6);
  await click(page, at.tutorialClose, desk);
  await seconds(2);  // the scene fades in; frames settle once every program is built
  await picture(page, "play");

  // W held walks up the beach; the player steers with A and D toward the villager in the
  // yellow shirt ahead, as a person keeps prey in the middle of the view, until the kill counter
  // turns from 0 to 1.
  const before = (await look(page, killDigit, ["ink"])).ink.count;
  await page.keyboard.down("w");
  let bitten = false, steering = null;
  for (const end = Date.now() + 30000; !bitten && Date.now() < end;) {
    const seen = (await look(page, ahead, ["shirt"])).shirt;
    const want = seen.count < 6 ? null : seen.x > 0.54 ? "d" : seen.x < 0.46 ? "a" : null;
    if (want !== steering) {
      if (steering) await page.keyboard.up(steering);
      if (want) await page.keyboard.down(want);
      steering = want;
    }
    await seconds(0.15);
    const ink = (await look(page, killDigit, ["ink"])).ink.count;
    bitten = Math.abs(ink - before) > Math.max(8, before * 0.25);
  }
  if (steering) await page.keyboard.up(steering);
  await page.keyboard.up("w");
  await picture(page, "bite");
  if (!bitten) throw new Error("30 s of W held and steering bit no villager (see browser_bite.png)");

  // The consent was saved: after a reload the splash leads on to the main menu by itself.
  const from = page.lines.length;
  await page.reload();
  await waitForLine(page, "Loaded scene Privacy", 30, from);
  await waitForLine(page, "Loaded scene MainMenu", 10, from);
  await seconds(0.5);
  await picture(page, "reloaded");
  await context.close();
}

async function phonePlay(browser, address) {
  const { context, page } = await open(browser, address + "?ads=unfilled",
                                       { viewport: phone, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  const tap = ([fx, fy]) => page.touchscreen.tap(fx * phone.width, fy * phone.height);
  await waitForLine(page, "Loaded scene Privacy", 30);
  await seconds(0.5);
  await tap(phoneAt.continue);
  await waitForLine(page, "Loaded scene MainMenu", 10);
  await seconds(2.5);
  await tap(phoneAt.promotionClose);
  await seconds(1);
  await picture(page, "phone_menu");
  // Play moves the panel flow on, through its loading bar.
  const from = page.lines.length;
  await tap(phoneAt.play);
  await waitForLine(page, "Loading...", 5, from);
  await seconds(1.5);
  await picture(page, "phone_play");
  await context.close();
}

(async () => {
  const server = await new Promise((ready) => {
    const s = serve(site, 0, (address) => ready({ s, address }));
  });
  const browser = await launch();
  let failed = false;
  for (const [name, test] of [["desktop-shaped page, mouse and keys", desktopPlay],
                              ["phone-shaped page, touch", phonePlay]]) {
    try {
      await test(browser, server.address);
      console.log(`ok: ${name}`);
    } catch (e) {
      failed = true;
      console.log(`FAILED: ${name}: ${e.message}`);
    }
  }
  await browser.close();
  server.s.close();
  process.exit(failed ? 1 : 0);
})();
