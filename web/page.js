// The page around the game: settings from the address (?seed=42&volume=40), the download with
// a loading bar, the click that starts the sound, the canvas's size, the log in the console and
// as a download, and what is left when the game ends.
'use strict';
const $ = (id) => document.getElementById(id);
const canvas = $('screen');
const LOG = '/ink.log';
const RECORDING = '/input.txt';

// The settings a link may give, as the engine's INK_* keys. Anything else is ignored, so an
// address cannot point the engine's files (log, dumps) anywhere.
const SETTINGS = ['seed', 'scale', 'volume', 'mute', 'frame_ms', 'frames', 'splash', 'particles'];

function settingsFromQuery(query) {
  const env = {INK_LOG: LOG, INK_LOG_MAX_BYTES: String(8 << 20), INK_RECORD: RECORDING};
  for (const [key, value] of query) {
    const name = key.toLowerCase();
    if (SETTINGS.includes(name)) env['INK_' + name.toUpperCase()] = value;
    else if (name !== 'input' && name !== 'bench') console.warn(`settings: '${key}' is not a setting; ignored`);
  }
  return env;
}

// ?bench: the boss fight's frame time. The Warrior (3), F6 through the four areas (each banner
// 150 frames), then 300 frames of the fight, unpaced; the page shows the medians at the end.
const BENCH = {
  env: {INK_FRAME_MS: '0', INK_SPLASH: '0', INK_SEED: '7', INK_FRAMES: '940'},
  script: '0 key press 3\n1 key release 3\n' +
    [5, 160, 315, 470].map((f) => `${f} key press F6\n${f + 1} key release F6\n`).join(''),
  firstFightFrame: 640,
};

function watchBench() {
  window.inkBench = {done: false, fightSeen: false};
  const timer = setInterval(() => {
    if (!Module.calledRun || inkPage.ended) return;
    const snap = Module.ccall('ink_snapshot', 'string');
    if (Module._ink_frame_count() > BENCH.firstFightFrame && snap.includes('skunk-king')) inkBench.fightSeen = true;
  }, 50);
  inkPage.onEnd = () => {
    clearInterval(timer);
    Object.assign(inkBench, {
      done: true, frames: 300,
      showMs: Module._ink_median_ms(0, 300), frameMs: Module._ink_median_ms(1, 300),
    });
    const text = `boss fight, median of 300 frames: compose + show ${inkBench.showMs.toFixed(3)} ms, ` +
      `whole frame ${inkBench.frameMs.toFixed(3)} ms${inkBench.fightSeen ? '' : ' (the fight was not reached!)'}`;
    console.log(`bench: ${text}`);
    $('ended-text').textContent = text;
  };
}

// An input script given as ?input=URL: only from this site, read before the engine starts.
async function inputScript(query) {
  const given = query.get('input');
  if (!given) return null;
  const url = new URL(given, location.href);
  if (url.origin !== location.origin) throw new Error(`input: ${given} is not on this site; only local scripts are read`);
  const response = await fetch(url);
  if (!response.ok) throw new Error(`input: cannot fetch ${given}: ${response.status}`);
  return response.text();
}

// Fetches the files with one loading bar over their total size.
async function fetchAll(urls) {
  const bar = $('loading-bar');
  const sizes = await Promise.all(urls.map(async (u) => {
    const r = await fetch(u, {method: 'HEAD'});
    return Number(r.headers.get('Content-Length')) || 0;
  }));
  const total = sizes.reduce((a, b) => a + b, 0) || 1;
  let done = 0;
  return Promise.all(urls.map(async (u) => {
    const response = await fetch(u);
    if (!response.ok) throw new Error(`cannot fetch ${u}: ${response.status}`);
    const reader = response.body.getReader();
    const parts = [];
    for (;;) {
      const {done: end, value} = await reader.read();
      if (end) break;
      parts.push(value);
      done += value.length;
      bar.style.width = `${Math.min(100, (100 * done) / total)}%`;
    }
    const bytes = new Uint8Array(parts.reduce((a, p) => a + p.length, 0));
    let at = 0;
    for (const p of parts) { bytes.set(p, at); at += p.length; }
    return bytes.buffer;
  }));
}

// The engine's log, shown in the console as it grows and kept for the download.
const engineLog = {
  seen: 0,
  lines: [],
  pump() {
    if (typeof FS === 'undefined' || !Module.calledRun) return;
    try {
      Module._ink_flush();
      const text = new TextDecoder().decode(FS.readFile(LOG));
      if (text.length < this.seen) this.seen = 0;  // rotated
      const fresh = text.slice(this.seen);
      this.seen = text.length;
      for (const line of fresh.split('\n')) if (line) { this.lines.push(line); console.log(`[ink] ${line}`); }
    } catch (e) { /* no log yet */ }
  },
  seed() {
    for (const line of this.lines) { const m = /seed (\d+)/.exec(line); if (m) return m[1]; }
    return 'unknown';
  },
};

function download(name, blob) {
  const a = document.createElement('a');
  a.href = URL.createObjectURL(blob);
  a.download = name;
  document.body.appendChild(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(a.href), 1000);
}

function stamp() { return new Date().toISOString().replace(/[:.]/g, '-'); }

// What the engine's browser backends call (web/WebMain.cpp, engine/src/web/).
const inkPage = {
  stageSize() { const s = $('stage'); return {width: s.clientWidth, height: s.clientHeight}; },
  sizeCanvas(width, height, cssWidth, cssHeight) {
    if (canvas.width !== width || canvas.height !== height) { canvas.width = width; canvas.height = height; }
    canvas.style.width = `${cssWidth}px`;
    canvas.style.height = `${cssHeight}px`;
  },
  paint(pixels, width, height, x, y, w, h) {
    if (!this.context) this.context = canvas.getContext('2d', {alpha: false});
    const image = new ImageData(new Uint8ClampedArray(pixels.buffer, pixels.byteOffset, width * height * 4), width, height);
    this.context.putImageData(image, 0, 0, x, y, w, h);
  },
  started() { $('loading').classList.add('hidden'); canvas.focus(); },
  failed(why) { $('loading').classList.add('hidden'); this.gameOver(1, why); },
  gameOver(status, why) {
    engineLog.pump();
    $('gesture').classList.add('hidden');
    $('ended-text').textContent = why ? `The game could not start: ${why}` :
      status ? 'The game ended with an error (see the log).' : 'The game has ended. Thanks for playing!';
    $('ended').classList.remove('hidden');
    this.ended = true;
    if (this.onEnd) this.onEnd();
  },
  // The canvas's frame goes fullscreen, not the canvas: the browser would stretch a fullscreen
  // canvas to the screen, where in its frame it keeps whole multiples, centred on black.
  toggleFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else $('stage').requestFullscreen().catch((e) => console.warn(`fullscreen: ${e.message}`));
  },
  screenshot(name) {
    canvas.toBlob((blob) => download(name || `stinkbane-${stamp()}.png`, blob), 'image/png');
  },
  // The engine's message over the picture, until it takes it away with an empty one.
  message(text) {
    const m = $('message');
    m.textContent = text;
    m.classList.toggle('hidden', !text);
  },
};

// Browsers start audio only from a click or a key: the first one does.
function armGesture() {
  $('gesture').classList.remove('hidden');
  const start = () => {
    inkAudio.resume().then(() => $('gesture').classList.add('hidden'));
    window.removeEventListener('pointerdown', start, true);
    window.removeEventListener('keydown', start, true);
  };
  window.addEventListener('pointerdown', start, true);
  window.addEventListener('keydown', start, true);
}

function wireButtons() {
  $('fullscreen').onclick = () => inkPage.toggleFullscreen();
  const tap = (code) => { if (window.Module && Module.calledRun) Module.ccall('ink_tap_key', null, ['string'], [code]); };
  $('mute').onclick = () => tap('F9');
  $('screenshot').onclick = () => tap('F12');
  $('log').onclick = () => {
    engineLog.pump();
    // The log, then this run's input as a script: with the seed it replays the run natively.
    let text = engineLog.lines.join('\n') + '\n';
    try {
      text += `\n# the input of this run; replay: INK_SEED=${engineLog.seed()} INK_INPUT=<this part> ./stinkbane\n`;
      text += new TextDecoder().decode(FS.readFile(RECORDING));
    } catch (e) { /* the game has not started */ }
    download(`stinkbane-seed-${engineLog.seed()}-${stamp()}.log`, new Blob([text], {type: 'text/plain'}));
  };
  $('again').onclick = () => location.reload();
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  for (const b of document.querySelectorAll('nav button')) b.addEventListener('mouseup', () => canvas.focus());
}

async function start() {
  wireButtons();
  const query = new URLSearchParams(location.search);
  const bench = query.has('bench');
  const env = Object.assign(settingsFromQuery(query), bench ? BENCH.env : {});
  try {
    const script = bench ? BENCH.script : await inputScript(query);
    const soundNames = await (await fetch('sounds.json')).json();
    const soundUrls = soundNames.map((p) => p.replace(/\.wav$/, '.opus'));
    const [wasm, data, ...sounds] = await fetchAll(['stinkbane.wasm', 'stinkbane.data', ...soundUrls]);
    soundNames.forEach((name, i) => inkAudio.add(name, sounds[i]));
    armGesture();
    window.Module = {
      canvas,
      wasmBinary: wasm,
      getPreloadedPackage: (name) => (name.endsWith('stinkbane.data') ? data : null),
      preRun: [() => {
        Object.assign(ENV, env);
        if (script !== null) { FS.writeFile('/script.txt', script); ENV.INK_INPUT = '/script.txt'; }
      }],
      print: (text) => console.log(text),
      printErr: (text) => console.error(text),
    };
    setInterval(() => engineLog.pump(), 250);
    if (bench) watchBench();
    const s = document.createElement('script');
    s.src = 'stinkbane.js';
    s.onerror = () => inkPage.failed('stinkbane.js did not load');
    document.body.appendChild(s);
  } catch (e) {
    console.error(e.message);
    inkPage.failed(e.message);
  }
}

start();
