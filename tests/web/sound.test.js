// Browsers start sound only after a gesture: before the first tap the game
// plays on silently with nothing failing, after it the page's audio context
// runs and the game's sounds go to it.
'use strict';

const test = require('node:test');
const assert = require('node:assert');
const { launch, open, waitForEvent, screenShown, tap, PHONE } = require('./support');

const settle = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const contextStates = (game) => game.page.evaluate(() => window.fruttyPage.audioContexts.map((c) => c.state));

test('sound starts with the first tap, and nothing fails before it', { timeout: 120000 }, async () => {
  const browser = await launch();
  try {
    const game = await open(browser, 'trace=1');
    await waitForEvent(game, screenShown('UIGdprMenu'));
    await settle(1000);
    const before = await contextStates(game);
    assert.ok(before.length > 0, 'the game opened its sound device');
    assert.ok(before.every((state) => state === 'suspended'), 'silent before a gesture: ' + before);

    const tapped = game.events.length;
    // The privacy notice's ACCEPT button.
    await tap(game, PHONE.width * 0.5, PHONE.height * 0.687);
    await game.page.waitForFunction(
      () => window.fruttyPage.audioContexts.every((c) => c.state === 'running'),
      { timeout: 5000, polling: 50 },
    );
    // A tap on the scene starts the first level, whose run has its sounds.
    await settle(500);
    await tap(game, PHONE.width * 0.5, PHONE.height * 0.42);
    await waitForEvent(game, (e) => e.event === 'start', { from: tapped, timeout: 10000 });
    await waitForEvent(game, (e) => e.event === 'sound', { from: tapped, timeout: 30000 });
    assert.deepStrictEqual(game.errors, []);
  } finally {
    await browser.close();
  }
});
