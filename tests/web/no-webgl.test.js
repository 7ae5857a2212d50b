// A browser without WebGL2 gets a sentence, not a blank canvas.
'use strict';

const test = require('node:test');
const assert = require('node:assert');
const { launch, open } = require('./support');

test('without WebGL2 the page says so in words', { timeout: 60000 }, async () => {
  const browser = await launch({ webgl: false });
  try {
    const game = await open(browser, 'trace=1');
    await game.page.waitForFunction(() => window.fruttyPage && window.fruttyPage.noWebGL2, { timeout: 30000 });
    const text = await game.page.evaluate(() => document.body.innerText);
    assert.match(text, /needs WebGL 2/);
    assert.deepStrictEqual(game.events, [], 'the game does not start');
  } finally {
    await browser.close();
  }
});
