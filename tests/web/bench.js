// The browser build's budget figures (make bench-web), beside the desktop
// build's taken in the same run:
// - the gzip-compressed transfer size of every file the page loads;
// - start-up: the first loading-scene frame and `ready`, from navigation (the
//   browser) or from the process start (the desktop), both on the trace's wall clock;
// - frame work over an autoplayed quest and a duel, median and 99th percentile,
//   at 390x844 CSS pixels and pixel ratio 3 in the browser, and in a desktop
//   window of the drawable size the browser drew at. The browser's frame work
//   is the game's part of the frame (the GPU process draws it afterwards); the
//   interval between frames, which shows that cost too, is printed beside it.
// Usage: FRUTTY_PAGE_URL=... node bench.js PAGE_FOLDER DESKTOP_GAME
'use strict';

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const { spawnSync } = require('node:child_process');
const { launch, open, waitForGameEnd, PHONE } = require('./support');

const [pageFolder, desktopGame] = process.argv.slice(2);
const RUN = 'autoplay=1&levels=4&seed=21';
const STARTS = 5;

function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted.length ? sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))] : NaN;
}

const median = (values) => percentile(values, 50);
const ms = (value) => value.toFixed(2).padStart(8) + ' ms';
const seconds = (value) => value.toFixed(2).padStart(6) + ' s';

function transferSizes() {
  console.log('Transfer size, gzip-compressed (level 6, as a web server sends it):');
  let total = 0;
  for (const file of fs.readdirSync(pageFolder).sort()) {
    const bytes = fs.readFileSync(path.join(pageFolder, file));
    const gzipped = zlib.gzipSync(bytes, { level: 6 }).length;
    total += gzipped;
    console.log(`  ${file.padEnd(18)} ${(bytes.length / 1e6).toFixed(2).padStart(6)} MB -> ${(gzipped / 1e6).toFixed(2).padStart(6)} MB`);
  }
  console.log(`  ${'all'.padEnd(18)}           ${(total / 1e6).toFixed(2).padStart(6)} MB (budget 8 MB)`);
}

// The first level of each kind from `start` to its result screen, on game time.
function levelSpans(events) {
  const spans = {};
  let open = null;
  for (const e of events) {
    if (e.event === 'start' && !spans[e.kind]) open = { kind: e.kind, from: e.t };
    if (open && e.event === 'screen' && (e.name === 'UIWin' || e.name === 'UILose') && e.shown) {
      spans[open.kind] = { from: open.from, to: e.t };
      open = null;
    }
  }
  return spans;
}

// frame,game_time,work_ms,scene,screen: the frames of `span`, each with its
// work and the time since the frame before it (the pace it was shown at).
function framesIn(csv, span) {
  const rows = csv.trim().split('\n').slice(1).map((line) => line.split(',').map(Number));
  const frames = [];
  for (let i = 1; i < rows.length; ++i) {
    if (rows[i][1] >= span.from && rows[i][1] <= span.to) {
      frames.push({ work: rows[i][2], interval: (rows[i][1] - rows[i - 1][1]) * 1000 });
    }
  }
  return frames;
}

const wallOf = (events, match) => (events.find(match) || {}).wall;
const firstFrame = (e) => e.event === 'presented' && e.scene === 'LoadingScene';
const isReady = (e) => e.event === 'ready';

async function browserStart() {
  const browser = await launch();
  try {
    const game = await open(browser, 'trace=1');
    await game.page.waitForFunction(() => Boolean(window.fruttyPage?.times?.started), { timeout: 60000 });
    for (let i = 0; i < 100 && !game.events.some(isReady); ++i) await new Promise((r) => setTimeout(r, 100));
    return { frame: wallOf(game.events, firstFrame), ready: wallOf(game.events, isReady) };
  } finally {
    await browser.close();
  }
}

function desktopRun(args, size) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'frutty-bench-'));
  const trace = path.join(folder, 'trace.jsonl');
  const frames = path.join(folder, 'frames.csv');
  const run = spawnSync(
    'xvfb-run',
    ['-a', '-s', `-screen 0 ${size[0] + 100}x${size[1] + 100}x24`, desktopGame, '--data-dir', path.join(folder, 'data'),
      '--window', `${size[0]}x${size[1]}`, '--trace', trace, '--frame-times', frames, ...args],
    { encoding: 'utf8', timeout: 600000 },
  );
  if (run.status !== 0) throw new Error('the desktop game failed: ' + run.stderr);
  const events = fs.readFileSync(trace, 'utf8').trim().split('\n').map((line) => JSON.parse(line));
  const csv = fs.readFileSync(frames, 'utf8');
  fs.rmSync(folder, { recursive: true, force: true });
  return { events, csv };
}

async function browserPlay() {
  const browser = await launch();
  try {
    const game = await open(browser, RUN + '&trace=1&frame-times=1');
    await waitForGameEnd(game, 600000);
    const csv = await game.page.evaluate(() => window.fruttyPage.game.FS.readFile('/tmp/frame-times.csv', { encoding: 'utf8' }));
    const drawable = await game.page.evaluate(() => [canvas.width, canvas.height]);
    return { events: game.events, csv, drawable };
  } finally {
    await browser.close();
  }
}

async function main() {
  transferSizes();

  console.log(`\nStart-up, median of ${STARTS} (wall clock: from navigation in the browser, from the process start on the desktop):`);
  const web = [];
  const desk = [];
  for (let i = 0; i < STARTS; ++i) {
    web.push(await browserStart());
    const run = desktopRun(['--seconds', '6'], [PHONE.width, PHONE.height]);
    desk.push({ frame: wallOf(run.events, firstFrame), ready: wallOf(run.events, isReady) });
  }
  const row = (label, runs) =>
    console.log(`  ${label.padEnd(9)} first loading frame ${seconds(median(runs.map((r) => r.frame)))}   ready ${seconds(median(runs.map((r) => r.ready)))}`);
  row('browser', web);
  row('desktop', desk);
  console.log('  budget: first loading frame within 3 s; ready within the desktop\'s (its loading waits) + 2 s');

  console.log(`\nFrame work over an autoplayed quest and duel (${RUN}):`);
  const browser = await browserPlay();
  const desktop = desktopRun(['--autoplay', '--levels', '4', '--seed', '21'], browser.drawable);
  console.log(`  browser at ${PHONE.width}x${PHONE.height} CSS pixels, ratio ${PHONE.deviceScaleFactor} (drawn at ${browser.drawable.join('x')}); desktop window ${browser.drawable.join('x')}`);
  const webSpans = levelSpans(browser.events);
  const deskSpans = levelSpans(desktop.events);
  for (const kind of ['QUEST', 'DUEL']) {
    if (!webSpans[kind] || !deskSpans[kind]) {
      console.log(`  ${kind}: not reached`);
      continue;
    }
    for (const [label, frames] of [['browser', framesIn(browser.csv, webSpans[kind])], ['desktop', framesIn(desktop.csv, deskSpans[kind])]]) {
      const work = frames.map((f) => f.work);
      const interval = frames.map((f) => f.interval);
      console.log(`  ${kind.padEnd(5)} ${label}  work median ${ms(median(work))} p99 ${ms(percentile(work, 99))}` +
        `   frame interval median ${ms(median(interval))} p99 ${ms(percentile(interval, 99))}  (${frames.length} frames)`);
    }
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
