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

// Fetches one file, telling `progress` (bytes so far, the length the server gave) as it comes.
async function fetchBytes(url, progress) {
  const response = await fetch(url);
  if (!response.ok) throw new Error(`cannot fetch ${url}: ${response.status}`);
  const length = Number(response.headers.get('Content-Length')) || 0;
  if (!progress || !response.body) return response.arrayBuffer();
  const reader = response.body.getReader();
  const parts = [];
  let got = 0;
  for (;;) {
    const {done, value} = await reader.read();
    if (done) break;
    parts.push(value);
    got += value.length;
    progress(got, length);
  }
  const bytes = new Uint8Array(got);
  let at = 0;
  for (const p of parts) { bytes.set(p, at); at += p.length; }
  return bytes.buffer;
}

// The files the game cannot start without, with one loading bar over their lengths.
function fetchForStart(urls) {
  const bar = $('loading-bar');
  const got = urls.map(() => 0), lengths = urls.map(() => 0);
  const show = () => {
    const total = lengths.reduce((a, b) => a + b, 0);
    if (total) bar.style.width = `${Math.min(100, (100 * got.reduce((a, b) => a + b, 0)) / total)}%`;
  };
  return Promise.all(urls.map((u, i) => fetchBytes(u, (bytes, length) => { got[i] = bytes; lengths[i] = length; show(); })));
}

// The sounds, fetched one at a time behind the running game in the order it needs them: the
// list's order (the title's track first) with the short effects after the first track, and a
// track the game asks for before it has come goes next. One that failed is tried again the next
// time it is asked for.
const soundFetcher = {
  queue: [], failed: new Set(), running: false,
  begin(sounds) {
    const music = sounds.filter((s) => s.music).map((s) => s.path);
    const effects = sounds.filter((s) => !s.music).map((s) => s.path);
    this.queue = [...music.slice(0, 1), ...effects, ...music.slice(1)];
    this.run();
  },
  want(path) {
    const i = this.queue.indexOf(path);
    if (i > 0) this.queue.splice(i, 1);
    else if (i === 0 || !this.failed.delete(path)) return;  // next already, on its way or here
    this.queue.unshift(path);
    this.run();
  },
  async run() {
    if (this.running) return;
    this.running = true;
    while (this.queue.length) {
      const path = this.queue.shift();
      try {
        inkAudio.add(path, await fetchBytes(path.replace(/\.wav$/, '.opus')));
      } catch (e) {
        this.failed.add(path);
        console.warn(`audio: ${e.message}`);
      }
    }
    this.running = false;
  },
};

// The engine's log, read on from where the last read stopped (the engine starts the file afresh
// at its size limit), kept as its last LOG_LINES lines for the download. Only the lines that
// report a fault go to the console: the rest is the game's diary, hundreds of lines a second.
const LOG_LINES = 4000;
const LOG_FAULT = /\b(error|errors|cannot|can't|could not|failed|fails|unknown|invalid|not a|missing|no such|ignored|too large|stopped)\b/i;
const engineLog = {
  offset: 0,
  lines: [],
  total: 0,  // lines read, kept or not
  partial: '',
  decoder: new TextDecoder(),
  seedText: null,
  pump() {
    if (typeof FS === 'undefined' || !window.Module || !Module.calledRun) return;
    Module._ink_flush();
    let size;
    try { size = FS.stat(LOG).size; } catch (e) { return; }  // no log yet
    if (size < this.offset) { this.offset = 0; this.partial = ''; }  // started afresh
    if (size === this.offset) return;
    const bytes = new Uint8Array(size - this.offset);
    const stream = FS.open(LOG, 'r');
    try { FS.read(stream, bytes, 0, bytes.length, this.offset); } finally { FS.close(stream); }
    this.offset = size;
    const text = this.partial + this.decoder.decode(bytes, {stream: true});
    const fresh = text.split('\n');
    this.partial = fresh.pop();
    for (const line of fresh) {
      if (!line) continue;
      if (this.seedText === null) { const m = /seed (\d+)/.exec(line); if (m) this.seedText = m[1]; }
      if (LOG_FAULT.test(line)) console.warn(`[ink] ${line}`);
      this.lines.push(line);
      ++this.total;
    }
    if (this.lines.length > LOG_LINES) this.lines.splice(0, this.lines.length - LOG_LINES);
  },
  seed() { return this.seedText || 'unknown'; },
};

// The address without the settings a failed start named (INK_FRAMES: ... drops frames), so
// "Play again" does not repeat the fault; with none named it is the same address.
function addressWithout(why) {
  const named = new Set([...String(why).matchAll(/INK_([A-Z_]+)/g)].map((m) => m[1].toLowerCase()));
  if (/^input:|\/script\.txt/.test(why)) named.add('input');
  const query = new URLSearchParams(location.search);
  for (const key of [...query.keys()]) if (named.has(key.toLowerCase())) query.delete(key);
  const rest = query.toString();
  return location.pathname + (rest ? `?${rest}` : '') + location.hash;
}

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
    $('stage').style.setProperty('--canvas-w', `${cssWidth}px`);
    $('stage').style.setProperty('--canvas-h', `${cssHeight}px`);
    // The touch buttons go beside the picture where there is room, else over its middle rows.
    const room = ($('stage').clientWidth - cssWidth) / 2;
    $('touch').classList.toggle('over', room < 68);
  },
  paint(pixels, width, height, x, y, w, h) {
    if (!this.context) this.context = canvas.getContext('2d', {alpha: false});
    const image = new ImageData(new Uint8ClampedArray(pixels.buffer, pixels.byteOffset, width * height * 4), width, height);
    this.context.putImageData(image, 0, 0, x, y, w, h);
    if (this.firstPaintAt === undefined) {
      this.firstPaintAt = performance.now();  // for the loading test
      soundFetcher.begin(this.sounds || []);  // behind the first picture, not before it
    }
  },
  started() {
    $('loading').classList.add('hidden');
    canvas.focus();
  },
  failed(why) { $('loading').classList.add('hidden'); this.failure = why; this.gameOver(1, why); },
  // The engine muted or unmuted the sound (F9, the button, the mute setting).
  showMuted(on) {
    const b = $('mute');
    b.textContent = on ? 'Unmute' : 'Mute';
    b.setAttribute('aria-pressed', String(on));
    b.classList.toggle('on', on);
  },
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
  if (inkTouch.coarse()) $('gesture-text').textContent = 'tap to start';
  $('gesture').classList.remove('hidden');
  // A touch lets sound start only as the finger lifts (a mouse as it presses): every one of these
  // tries, until the sound runs.
  const events = ['pointerdown', 'pointerup', 'touchend', 'keydown'];
  const start = () => {
    inkAudio.resume().then(() => {
      if (inkAudio.state() !== 'running') return;
      $('gesture').classList.add('hidden');
      for (const e of events) window.removeEventListener(e, start, true);
    });
  };
  for (const e of events) window.addEventListener(e, start, true);
}

function wireButtons() {
  inkTouch.wire();
  $('fullscreen').onclick = () => inkPage.toggleFullscreen();
  const tap = (code) => { if (window.Module && Module.calledRun) Module.ccall('ink_tap_key', null, ['string'], [code]); };
  $('mute').onclick = () => tap('F9');
  $('screenshot').onclick = () => tap('F12');
  $('log').onclick = () => {
    engineLog.pump();
    // The log, then this run's input as a script: with the seed it replays the run natively.
    const dropped = engineLog.total - engineLog.lines.length;
    let text = dropped ? `# the last ${engineLog.lines.length} of ${engineLog.total} log lines\n` : '';
    text += engineLog.lines.join('\n') + '\n';
    try {
      text += `\n# the input of this run; replay: INK_SEED=${engineLog.seed()} INK_INPUT=<this part> ./stinkbane\n`;
      text += new TextDecoder().decode(FS.readFile(RECORDING));
    } catch (e) { /* the game has not started */ }
    download(`stinkbane-seed-${engineLog.seed()}-${stamp()}.log`, new Blob([text], {type: 'text/plain'}));
  };
  $('again').onclick = () => {
    if (inkPage.failure) location.assign(addressWithout(inkPage.failure));
    else location.reload();
  };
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
    // The game starts on its code and data alone; the sounds follow once it runs.
    const [wasm, data, names] = await fetchForStart(['stinkbane.wasm', 'stinkbane.data', 'sounds.json']);
    inkPage.sounds = JSON.parse(new TextDecoder().decode(names));
    inkAudio.expect(inkPage.sounds.map((s) => s.path), (path) => soundFetcher.want(path));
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
    // Often enough to keep up with the file's size limit and show a fault soon.
    setInterval(() => engineLog.pump(), 2000);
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
