// The web build's page in headless Chromium (Debian's, driven by playwright-core), played as a
// person plays it: the consent screen, the main menu, Play through the panels to the play scene,
// W held until a villager is bitten, a reload that keeps the progress, a second tab that leaves
// the saving to the first, and a phone-shaped page whose touches press Play. Pictures of each step go to OUT/browser_*.png.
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
async function look(page, part, kinds, size = desk) {
  const clip = { x: part.x * size.width, y: part.y * size.height, width: part.width * size.width,
                 height: part.height * size.height };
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
                    shirt: (r, gr, b) => r > 190 && r < 236 && r - gr > 37 && r - gr < 60 && b > 30 && b < 80,
                    button: (r, gr, b) => gr > 150 && r < 130 && b < 130 && gr - r > 60,  // Play's green
                    close: (r, gr, b) => r > 190 && gr < 110 && b < 110 };  // a card's red close button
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
const ahead = { x: 0.0, y: 0.275, width: 1.0, height: 0.565 };

// The promotion card pops up over the main menu a moment after it opens: close it once it shows.
async function closePromotion(page, where, size) {
  const button = { x: where[0] - 0.015, y: where[1] - 0.025, width: 0.03, height: 0.05 };
  for (const end = Date.now() + 8000; Date.now() < end; await seconds(0.2)) {
    if ((await look(page, button, ["close"], size)).close.count > 20) break;
  }
  await seconds(0.5);  // its opening move ends
  if (size === desk) await click(page, where, size);
  else await page.touchscreen.tap(where[0] * size.width, where[1] * size.height);
  await seconds(1);
}

async function desktopPlay(browser, address) {
  const { context, page } = await open(browser, address + "?ads=unfilled", { viewport: desk });
  // A fresh profile starts at the consent screen.
  await waitForLine(page, "Loaded scene Privacy", 30);
  await seconds(0.5);
  await picture(page, "consent");
  await click(page, at.continue, desk);
  await waitForLine(page, "Loaded scene MainMenu", 10);
  await closePromotion(page, at.promotionClose, desk);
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

  // W held walks up the beach (Shift held runs, to catch people who flee); the player steers
  // with A and D toward the villager in the yellow shirt, as a person keeps prey in the middle
  // of the view, until the kill counter turns from 0 to 1.
  const before = (await look(page, killDigit, ["ink"])).ink.count;
  await page.keyboard.down("Shift");
  await page.keyboard.down("w");
  let bitten = false;
  for (const end = Date.now() + 40000; !bitten && Date.now() < end;) {
    // A short turn the further off the middle the prey is, then a look again: the view comes
    // a few frames late, and a key held while looking would turn too far.
    const seen = (await look(page, ahead, ["shirt"])).shirt;
    // None in sight: turn to look for one, as a person would.
    const off = seen.count >= 4 ? seen.x - 0.5 : 0.2;
    if (Math.abs(off) > 0.04) {
      const key = off > 0 ? "d" : "a";
      await page.keyboard.down(key);
      await seconds(Math.min(0.25, Math.abs(off) * 0.6));
      await page.keyboard.up(key);
    }
    await seconds(0.1);
    const ink = (await look(page, killDigit, ["ink"])).ink.count;
    bitten = Math.abs(ink - before) > Math.max(8, before * 0.25);
  }
  await page.keyboard.up("w");
  await page.keyboard.up("Shift");
  await picture(page, "bite");
  if (!bitten) throw new Error("40 s of W held and steering bit no villager (see browser_bite.png)");

  // The consent was saved: after a reload the splash leads on to the main menu by itself.
  const from = page.lines.length;
  await page.reload();
  await waitForLine(page, "Loaded scene Privacy", 30, from);
  await waitForLine(page, "Loaded scene MainMenu", 10, from);
  await seconds(0.5);
  await picture(page, "reloaded");

  // A second tab on the same store plays on, and says that it does not save.
  const second = await context.newPage();
  second.lines = [];
  second.on("console", (m) => second.lines.push(m.text()));
  await second.goto(address + "?ads=unfilled");
  await waitForLine(second, "Loaded scene Privacy", 30);
  const notice = await second.textContent("#notice");
  if (!/another tab/.test(notice)) throw new Error(`a second tab says "${notice}", not that another tab saves`);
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
  await closePromotion(page, phoneAt.promotionClose, phone);
  await picture(page, "phone_menu");
  // Play moves the panel flow on: its big green button gives way to the animal panel.
  const playButton = { x: phoneAt.play[0] - 0.08, y: phoneAt.play[1] - 0.04, width: 0.16, height: 0.08 };
  const before = (await look(page, playButton, ["button"], phone)).button.count;
  await tap(phoneAt.play);
  await seconds(2.5);
  await picture(page, "phone_play");
  const after = (await look(page, playButton, ["button"], phone)).button.count;
  if (!(before > 200 && after < before / 4))
    throw new Error(`the tap on Play left the menu as it was (green of Play ${before}, then ${after})`);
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
