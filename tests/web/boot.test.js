// A phone opens the page with a fresh profile: the loading scene, then the
// main menu, drawn (not one flat colour) and with nothing wrong in the console.
'use strict';

const test = require('node:test');
const assert = require('node:assert');
const { launch, open, waitForEvent, screenShown, commonestColourShare } = require('./support');

test('a fresh phone profile sees the loading scene, then the main menu', { timeout: 120000 }, async () => {
  const browser = await launch();
  try {
    const game = await open(browser, 'trace=1');
    await waitForEvent(game, (e) => e.event === 'presented' && e.scene === 'LoadingScene');
    await waitForEvent(game, (e) => e.event === 'ready');
    // A fresh install asks about privacy over the menu first.
    await waitForEvent(game, screenShown('UIGdprMenu'));
    await waitForEvent(game, screenShown('UIMain'));
    const scenes = game.events.filter((e) => e.event === 'presented').map((e) => e.scene);
    assert.deepStrictEqual(scenes.slice(0, 2), ['LoadingScene', 'MainScene']);
    assert.ok(game.events.every((e) => typeof e.wall === 'number' && typeof e.t === 'number'));
    // A few frames for the menu to come in.
    await new Promise((resolve) => setTimeout(resolve, 1500));
    const share = await commonestColourShare(game);
    assert.ok(share < 0.6, 'one colour covers ' + Math.round(share * 100) + '% of the menu');
    const size = await game.page.evaluate(() => [canvas.width, canvas.height, devicePixelRatio]);
    assert.deepStrictEqual(size, [390 * size[2], 844 * size[2], size[2]], 'the canvas fills the window');
    assert.deepStrictEqual(game.errors, []);
  } finally {
    await browser.close();
  }
});
