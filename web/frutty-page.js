// The page around the game: checks for WebGL2, shows the download and compile
// progress, mounts the progress store on the browser's database, keeps a
// second tab from writing it, and turns the address's parameters into the
// game's command line.
'use strict';

// Where the store lives: a folder kept in IndexedDB.
const STORE_FOLDER = '/frutty-duel';
// A software renderer at a phone's full pixel ratio draws 9x the pixels of
// ratio 1 for a picture a phone's screen hardly tells apart from 4x.
const MAX_PIXEL_RATIO = 2;
const FRAME_TIMES = '/tmp/frame-times.csv';

const page = {
  status: document.getElementById('status'),
  loading: document.getElementById('loading'),
  fill: document.getElementById('fill'),
  canvas: document.getElementById('canvas'),
};

function say(text) {
  page.loading.classList.remove('hidden');
  page.status.textContent = text;
}

function progress(fraction) {
  page.fill.style.width = Math.round(Math.max(0, Math.min(1, fraction)) * 100) + '%';
}

// The address's parameters as the game's options; anything malformed is left out.
function gameArguments(search) {
  const params = new URLSearchParams(search);
  const args = ['--data-dir', STORE_FOLDER];
  const whole = /^\d{1,19}$/;
  const fraction = /^(0(\.\d+)?|1(\.0+)?)$/;
  if (whole.test(params.get('seed') || '')) args.push('--seed', params.get('seed'));
  if (params.get('autoplay') === '1') args.push('--autoplay');
  if (fraction.test(params.get('autoplay-skill') || '')) args.push('--autoplay-skill', params.get('autoplay-skill'));
  if (whole.test(params.get('levels') || '') && Number(params.get('levels')) > 0) args.push('--levels', params.get('levels'));
  // Each trace line is one console.log with exactly the line's JSON.
  if (params.get('trace') === '1') args.push('--trace', '/dev/stdout');
  // For the benchmark: each frame's work, read back through fruttyPage.game.FS.
  if (params.get('frame-times') === '1') args.push('--frame-times', FRAME_TIMES);
  return args;
}

// Every audio context the game's OpenAL opens, to suspend it with a hidden tab
// and to resume it on the first gesture (browsers start sound only then).
const audioContexts = [];
let gestureSeen = false;
(function watchAudioContexts() {
  const Native = window.AudioContext || window.webkitAudioContext;
  if (!Native) return;
  class WatchedAudioContext extends Native {
    constructor(...args) {
      super(...args);
      audioContexts.push(this);
    }
  }
  window.AudioContext = WatchedAudioContext;
  window.webkitAudioContext = WatchedAudioContext;
  const resume = () => {
    gestureSeen = true;
    if (!document.hidden) audioContexts.forEach((context) => context.resume());
  };
  for (const type of ['pointerdown', 'touchstart', 'touchend', 'mousedown', 'keydown']) {
    document.addEventListener(type, resume, { capture: true, passive: true });
  }
})();

// The store's copy in IndexedDB follows each commit; a change counts as saved
// only once the copy that holds it is done (`saved` reaches `committed`).
const store = { committed: 0, saved: 0, syncing: false, again: false, failures: 0 };
let game = null;

function syncStore() {
  if (!game) return;
  if (store.syncing) {
    store.again = true;
    return;
  }
  store.syncing = true;
  const upTo = store.committed;
  game.FS.syncfs(false, (error) => {
    store.syncing = false;
    if (error) {
      store.failures++;
      console.warn('storage: the browser did not keep the latest progress (' + error + '); trying again');
      store.again = true;
    } else {
      store.saved = Math.max(store.saved, upTo);
    }
    if (store.again) {
      store.again = false;
      setTimeout(syncStore, error ? 1000 : 0);
    }
  });
}

function storeCommitted() {
  store.committed++;
  syncStore();
}

// Leaving the page (or hiding it, which on a phone is often the last thing a
// page hears) keeps whatever the game wrote since: the analytics lines too.
function keepEverything() {
  store.committed++;
  syncStore();
}

document.addEventListener('visibilitychange', () => {
  if (document.hidden) {
    keepEverything();
    audioContexts.forEach((context) => context.suspend());
  } else if (gestureSeen) {
    audioContexts.forEach((context) => context.resume());
  }
});
window.addEventListener('pagehide', keepEverything);

// The canvas at the window's size, at the device's pixel ratio up to the cap.
(function capPixelRatio() {
  const real = window.devicePixelRatio || 1;
  Object.defineProperty(window, 'devicePixelRatio', {
    configurable: true,
    get: () => Math.min(real, MAX_PIXEL_RATIO),
  });
})();

function mountStore(module) {
  return new Promise((resolve) => {
    module.FS.mkdir(STORE_FOLDER);
    module.FS.mount(module.IDBFS, {}, STORE_FOLDER);
    module.FS.syncfs(true, (error) => {
      if (error) console.warn('storage: the saved progress could not be read from the browser (' + error + ')');
      resolve();
    });
  });
}

// One tab at a time writes the store; a second one waits until the first closes.
function takeStore() {
  if (!navigator.locks) return Promise.resolve();
  return new Promise((resolve) => {
    const hold = () => {
      resolve();
      return new Promise(() => {});
    };
    navigator.locks.request('frutty-duel-store', { ifAvailable: true }, (lock) => {
      if (lock) return hold();
      say('Frutty Duel is already open in another tab. It starts here once that tab is closed.');
      progress(1);
      return navigator.locks.request('frutty-duel-store', hold);
    });
  });
}

function startFruttyDuel() {
  const probe = document.createElement('canvas');
  if (!probe.getContext('webgl2')) {
    say('Frutty Duel needs WebGL 2, which this browser does not offer or has turned off.');
    document.getElementById('bar').classList.add('hidden');
    window.fruttyPage = { noWebGL2: true };
    return;
  }
  const times = { navigation: 0 };
  window.fruttyPage = { store, audioContexts, times };
  const module = {
    canvas: page.canvas,
    print: (line) => console.log(line),
    printErr: (line) => console.warn(line),
    setStatus: (text) => {
      const parts = /\((\d+(\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (parts) progress(0.1 + 0.8 * (Number(parts[1]) / Number(parts[3])));
      if (text) page.status.textContent = text.replace(/\s*\(.*\)$/, '…');
    },
    storeCommitted,
    gameStarted: () => {
      times.started = performance.now();
      progress(1);
      page.loading.classList.add('hidden');
      page.canvas.focus();
      keepEverything();
    },
    gameEnded: () => {
      times.ended = performance.now();
      keepEverything();
    },
  };
  progress(0.05);
  FruttyDuel(module)
    .then(async (instance) => {
      game = instance;
      window.fruttyPage.game = instance;
      say('Starting…');
      progress(0.95);
      await mountStore(instance);
      await takeStore();
      instance.callMain(gameArguments(location.search));
    })
    .catch((error) => {
      say('Frutty Duel could not start: ' + error);
      console.error(error);
    });
}
