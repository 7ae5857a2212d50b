// Real input: the browser's own touch emulation taps the page, as a finger
// would, with no call into the game. A tap on the menu starts the first
// level, and taps while the aim meter shows throw the player's frutties.
'use strict';

const test = require('node:test');
const assert = require('node:assert');
const { launch, open, waitForEvent, screenShown, tap, PHONE } = require('./support');

// Where the privacy notice's ACCEPT button sits on a 390x844 screen.
const ACCEPT = { x: PHONE.width * 0.5, y: PHONE.height * 0.687 };
// Where no button sits: a tap on the scene itself.
const OPEN_MIDDLE = { x: PHONE.width * 0.5, y: PHONE.height * 0.42 };

const settle = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

test('touches start the first level and throw at the aim meter', { timeout: 240000 }, async () => {
  const browser = await launch();
  try {
    const game = await open(browser, 'trace=1');
    await waitForEvent(game, screenShown('UIGdprMenu'));
    await settle(1000);
    await tap(game, ACCEPT.x, ACCEPT.y);
    await waitForEvent(game, (e) => e.event === 'screen' && e.name === 'UIGdprMenu' && e.shown === false);
    assert.ok(!game.events.some((e) => e.event === 'start'), 'nothing starts by itself');
    await settle(500);
    await tap(game, OPEN_MIDDLE.x, OPEN_MIDDLE.y);
    const start = await waitForEvent(game, (e) => e.event === 'start', { timeout: 15000 });
    assert.strictEqual(start.kind, 'QUEST');
    assert.strictEqual(start.number, 1);

    // While the game waits for the player's throw (or, the first time, a
    // tutorial's tap), a tap now and then in the open middle of the scene.
    let taps = 0;
    let thrown = null;
    const end = Date.now() + 180000;
    while (!thrown && Date.now() < end) {
      const states = game.events.filter((e) => e.event === 'state');
      const now = states.length ? states[states.length - 1].state : '';
      if (now === 'AIMING' || now === 'TUTORIAL') {
        await settle(1000);
        await tap(game, OPEN_MIDDLE.x, OPEN_MIDDLE.y);
        taps++;
      }
      thrown = game.events.find((e) => e.event === 'throw' && e.by === 'player');
      await settle(100);
    }
    assert.ok(thrown, 'the player threw (' + taps + ' taps)');
    assert.deepStrictEqual(game.errors, []);
  } finally {
    await browser.close();
  }
});
