// Drives the browser build in Debian's Chromium, headless, at a phone's size
// with touch: opens the page, reads the game's trace from the console (each
// line one console.log of the JSON), and waits on what the trace says.
'use strict';

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');

const PAGE_URL = process.env.FRUTTY_PAGE_URL || 'http://127.0.0.1:8026/';
const CHROMIUM = process.env.FRUTTY_CHROMIUM || '/usr/bin/chromium';
const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

// A profile folder of its own: a fresh install, or the same one again.
function newProfile() {
  return fs.mkdtempSync(path.join(os.tmpdir(), 'frutty-web-'));
}

async function launch({ profile, webgl = true } = {}) {
  const args = [
    // SwiftShader gives headless Chromium its WebGL2.
    '--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    // Nothing but the page's own server is reachable here.
    '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
  ];
  if (!webgl) args.push('--disable-webgl', '--disable-3d-apis');
  // Chromium refuses to start as root with its sandbox on.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({
    executablePath: CHROMIUM,
    headless: true,
    userDataDir: profile || newProfile(),
    args,
    // A whole autoplayed run is one wait in the page, longer than puppeteer's default 3 minutes.
    protocolTimeout: 900000,
    // The default test profile would mute and allow sound without a gesture.
    ignoreDefaultArgs: ['--mute-audio', '--autoplay-policy=no-user-gesture-required'],
  });
}

// Opens the game with the address's parameters; `game.events` fills with
// every trace line, `game.errors` with every console error and page error.
async function open(browser, params = '') {
  const page = await browser.newPage();
  await page.setViewport(PHONE);
  const game = { page, events: [], errors: [], logs: [] };
  page.on('console', (message) => {
    const text = message.text();
    if (message.type() === 'error') game.errors.push(text);
    if (message.type() === 'log' && text.startsWith('{')) {
      game.events.push(JSON.parse(text));
    } else {
      game.logs.push(text);
    }
  });
  page.on('pageerror', (error) => game.errors.push(String(error)));
  await page.goto(PAGE_URL + (params ? '?' + params : ''));
  return game;
}

// Resolves with the first trace event (from `from` on) that `match` accepts.
async function waitForEvent(game, match, { timeout = 60000, from = 0 } = {}) {
  const end = Date.now() + timeout;
  for (;;) {
    const found = game.events.slice(from).find(match);
    if (found) return found;
    if (Date.now() > end) {
      const last = game.events.slice(-5).map((e) => JSON.stringify(e)).join('\n');
      throw new Error('no such event within ' + timeout + ' ms; the last ones:\n' + last);
    }
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

const screenShown = (name) => (e) => e.event === 'screen' && e.name === name && e.shown === true;

// Every change the game committed has been copied into the browser's database.
async function waitForSaved(game, timeout = 10000) {
  await game.page.waitForFunction(
    () => {
      const store = window.fruttyPage?.store;
      return store && store.committed > 0 && store.saved === store.committed && !store.syncing;
    },
    { timeout, polling: 50 },
  );
}

// The run is over: --levels reached, the game's last frame left on the page.
async function waitForGameEnd(game, timeout) {
  await game.page.waitForFunction(() => Boolean(window.fruttyPage?.times?.ended), { timeout, polling: 500 });
}

// A tap where a finger would put it, in CSS pixels from the top left.
async function tap(game, x, y) {
  await game.page.touchscreen.tap(x, y);
}

// The share of the screenshot that its commonest colour covers, decoded by the
// page itself on a quarter-size canvas.
async function commonestColourShare(game) {
  const png = await game.page.screenshot({ encoding: 'base64' });
  return game.page.evaluate(async (data) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = Math.round(image.width / 4);
    canvas.height = Math.round(image.height / 4);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0, canvas.width, canvas.height);
    const pixels = context.getImageData(0, 0, canvas.width, canvas.height).data;
    const counts = new Map();
    for (let i = 0; i < pixels.length; i += 4) {
      const key = (pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2];
      counts.set(key, (counts.get(key) || 0) + 1);
    }
    return Math.max(...counts.values()) / (pixels.length / 4);
  }, png);
}

module.exports = {
  PAGE_URL, PHONE, newProfile, launch, open, waitForEvent, screenShown, waitForSaved, waitForGameEnd, tap,
  commonestColourShare,
};
