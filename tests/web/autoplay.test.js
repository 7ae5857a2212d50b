// The built-in player on a fresh install, through the address's parameters:
// three quests, then the first duel, each played to its result screen.
'use strict';

const test = require('node:test');
const assert = require('node:assert');
const { launch, open, waitForGameEnd } = require('./support');

test('a fresh install autoplays QUEST, QUEST, QUEST, DUEL to their result screens', { timeout: 600000 }, async () => {
  const browser = await launch();
  try {
    const game = await open(browser, 'autoplay=1&levels=4&seed=21&trace=1');
    // --levels ends the run as the fifth level loads.
    await waitForGameEnd(game, 590000);
    const kinds = game.events.filter((e) => e.event === 'start').map((e) => e.kind);
    assert.deepStrictEqual(kinds, ['QUEST', 'QUEST', 'QUEST', 'DUEL']);
    const numbers = game.events.filter((e) => e.event === 'start').map((e) => e.number);
    assert.deepStrictEqual(numbers, [1, 2, 3, 4]);
    const results = game.events.filter(
      (e) => e.event === 'screen' && (e.name === 'UIWin' || e.name === 'UILose') && e.shown,
    );
    assert.strictEqual(results.length, 4);
    assert.deepStrictEqual(game.errors, []);
  } finally {
    await browser.close();
  }
});
