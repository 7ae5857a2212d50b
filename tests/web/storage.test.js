// The progress store in the browser's IndexedDB: what a finished level saved
// is there after a reload and after the browser is closed and started again
// on the same profile; a store damaged in there is set aside for a fresh one.
'use strict';

const test = require('node:test');
const assert = require('node:assert');
const { PAGE_URL, PHONE, newProfile, launch, open, waitForEvent, screenShown, waitForSaved, waitForGameEnd, tap } = require('./support');

const settle = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const STORE_FILE = '/frutty-duel/progress.db';

// Starts the next level by tapping the scene, as a player would, and returns its start event.
async function startNextLevel(game) {
  await waitForEvent(game, screenShown('UIMain'));
  await settle(1000);
  await tap(game, PHONE.width * 0.5, PHONE.height * 0.42);
  return waitForEvent(game, (e) => e.event === 'start', { timeout: 15000 });
}

// The coins a run ends with, from its trace: picked up, paid out and
// rewarded, less what was spent in the shops.
function coinsOf(events) {
  let coins = 0;
  for (const e of events) {
    if (e.event === 'coin') coins += 1;
    if (e.event === 'payout' || e.event === 'reward') coins += e.coins;
    if (e.event === 'purchase') coins -= e.price;
  }
  return coins;
}

test('a claimed level survives a reload and a restart of the browser', { timeout: 300000 }, async () => {
  const profile = newProfile();
  let browser = await launch({ profile });
  let expected;
  try {
    const game = await open(browser, 'autoplay=1&levels=1&seed=5&trace=1');
    await waitForGameEnd(game, 240000);
    await waitForSaved(game);
    expected = { number: 2, coins: coinsOf(game.events) };
    assert.ok(expected.coins > 0, 'the level paid something');

    game.events.length = 0;
    await game.page.goto(PAGE_URL + '?trace=1');
    const start = await startNextLevel(game);
    assert.deepStrictEqual({ number: start.number, coins: start.coins }, expected, 'after a reload');
  } finally {
    await browser.close();
  }
  browser = await launch({ profile });
  try {
    const game = await open(browser, 'trace=1');
    const start = await startNextLevel(game);
    assert.deepStrictEqual({ number: start.number, coins: start.coins }, expected, 'after a restart');
    assert.deepStrictEqual(game.errors, []);
  } finally {
    await browser.close();
  }
});

test('a damaged store in IndexedDB is set aside and a fresh one starts', { timeout: 120000 }, async () => {
  const browser = await launch();
  try {
    const game = await open(browser, 'trace=1');
    await waitForEvent(game, screenShown('UIGdprMenu'));
    await settle(1000);
    await tap(game, PHONE.width * 0.5, PHONE.height * 0.687);
    await waitForEvent(game, (e) => e.event === 'screen' && e.name === 'UIGdprMenu' && e.shown === false);
    await waitForSaved(game);

    // Away from the game (any page of the same site reaches its database),
    // then garbage in place of the store file. Its journal goes: a store
    // closed cleanly has none, and SQLite would read the pages kept there.
    await game.page.goto(PAGE_URL + 'no-game-here');
    await game.page.evaluate(
      (file) =>
        new Promise((resolve, reject) => {
          const request = indexedDB.open('/frutty-duel');
          request.onerror = () => reject(request.error);
          request.onsuccess = () => {
            const write = request.result.transaction('FILE_DATA', 'readwrite');
            const garbage = new TextEncoder().encode('not a database at all, '.repeat(200));
            const files = write.objectStore('FILE_DATA');
            files.put({ timestamp: new Date(), mode: 0o100644, contents: garbage }, file);
            files.delete(file + '-wal');
            files.delete(file + '-shm');
            write.oncomplete = () => resolve();
            write.onerror = () => reject(write.error);
          };
        }),
      STORE_FILE,
    );

    game.events.length = 0;
    game.logs.length = 0;
    await game.page.goto(PAGE_URL + '?trace=1');
    // A fresh store: the privacy notice again.
    await waitForEvent(game, screenShown('UIGdprMenu'));
    assert.ok(game.logs.some((line) => /progress\.db.*moved it to .*progress\.db\.broken-/.test(line)), game.logs.join('\n'));
    await waitForSaved(game);
    const kept = await game.page.evaluate(
      () =>
        new Promise((resolve) => {
          const request = indexedDB.open('/frutty-duel');
          request.onsuccess = () => {
            const keys = request.result.transaction('FILE_DATA').objectStore('FILE_DATA').getAllKeys();
            keys.onsuccess = () => resolve(keys.result);
          };
        }),
    );
    assert.ok(kept.some((key) => /progress\.db\.broken-/.test(key)), 'the damaged file is kept: ' + kept);
    assert.ok(kept.includes(STORE_FILE), 'and a fresh store beside it');
  } finally {
    await browser.close();
  }
});
