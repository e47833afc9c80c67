// The game's speaker on Web Audio. The engine loads every sound by its file name; the page has
// fetched a compressed copy of each (sounds.json) and decodes it here. Music loops on a source
// of its own per track; sounds play over each other. Browsers only let audio start after a
// click or key: until resume() is called from one, music that is asked to play waits, started
// on the suspended context, and sounds are skipped (a burst of them all at once helps no one).
'use strict';
const inkAudio = (() => {
  const Context = window.AudioContext || window.webkitAudioContext;
  const ctx = Context ? new Context() : null;
  const master = ctx ? ctx.createGain() : null;
  if (master) master.connect(ctx.destination);
  const encoded = new Map();  // file name -> ArrayBuffer, fetched by the page
  const decoded = new Map();  // file name -> Promise<AudioBuffer>
  const handles = [];         // {path, music, buffer, source, wanted}
  let volume = 1, muted = false;

  function applyGain() { if (master) master.gain.value = muted ? 0 : volume; }

  function startSource(h, loop) {
    const source = ctx.createBufferSource();
    source.buffer = h.buffer;
    source.loop = loop;
    source.connect(master);
    source.onended = () => { if (h.source === source) h.source = null; };
    source.start();
    return source;
  }

  return {
    available() { return ctx !== null; },
    // Keeps a fetched file for load(); decoding starts at once, on the suspended context too.
    add(path, bytes) {
      encoded.set(path, bytes);
      if (ctx) decoded.set(path, ctx.decodeAudioData(bytes.slice(0)));
    },
    load(path, music) {
      if (!decoded.has(path)) return -1;
      const h = {path, music, buffer: null, source: null, wanted: null};
      decoded.get(path).then((buffer) => {
        h.buffer = buffer;
        if (h.wanted !== null) this.play(handles.indexOf(h), h.wanted);
      }, (err) => console.warn(`audio: cannot decode ${path}: ${err}`));
      handles.push(h);
      return handles.length - 1;
    },
    play(handle, loop) {
      const h = handles[handle];
      if (!h) return;
      if (!h.buffer) { h.wanted = loop; return; }  // starts when decoded
      h.wanted = null;
      if (h.music) {
        if (h.source) h.source.stop();
        h.source = startSource(h, loop);
      } else if (ctx.state === 'running') {
        startSource(h, loop);
      }
    },
    stop(handle) {
      const h = handles[handle];
      if (!h) return;
      h.wanted = null;
      if (h.source) { h.source.stop(); h.source = null; }
    },
    setVolume(percent) { volume = Math.max(0, Math.min(100, percent)) / 100; applyGain(); },
    setMuted(on) { muted = on; applyGain(); },
    stopAll() { handles.forEach((h, i) => this.stop(i)); },
    // Called from the page's first click or key press.
    resume() { return ctx && ctx.state !== 'running' ? ctx.resume() : Promise.resolve(); },
    state() { return ctx ? ctx.state : 'none'; },
    // The music tracks now playing, by file name (for the page's tests).
    playing() { return handles.filter((h) => h.music && h.source).map((h) => h.path); },
  };
})();
