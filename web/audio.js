// The mix is the desktop's: music on a bus under the effects, through the same limiter
// (limiter.js, in an AudioWorklet); stops fade, the pause duck and volume changes ramp. The page
// names the sounds it will fetch (sounds.json) and hands each over as it arrives, after the game
// has started, so a handle may wait for its sound.
'use strict';
const inkAudio = (() => {
  const Context = window.AudioContext || window.webkitAudioContext;
  const ctx = Context ? new Context() : null;
  const STOP_S = 0.02, DUCK_S = 0.05, LEVEL_S = 0.02, DUCKED = 10 / 32;
  const expected = new Set();  // file names the page will fetch, after the game has started
  const decoded = new Map();   // file name -> Promise<AudioBuffer>, once fetched
  const handles = [];          // {path, music, buffer, source, wanted}
  let onWanted = null;         // told of a sound asked to play before it has arrived
  const sounds = new Set();   // the sounds playing, to fade on stop
  let volume = 1, muted = false, ducked = false;
  let buses = [1, 1];  // the music's and the effects' own volume, under the volume

  // The buses of a context (the page's, or an offline one for the tests): each bus at the
  // volume, then the limiter. The limiter node joins when its module has loaded; a browser
  // without AudioWorklet gets a compressor set as close as it goes (-1 dB, hard knee, fast).
  function buildGraph(context) {
    const music = context.createGain(), effects = context.createGain();
    const musicLevel = context.createGain(), effectsLevel = context.createGain();
    music.connect(musicLevel);
    effects.connect(effectsLevel);
    const graph = {context, music, effects, levels: [musicLevel, effectsLevel]};
    const compressor = () => {
      const c = context.createDynamicsCompressor();
      c.threshold.value = -1;
      c.knee.value = 0;
      c.ratio.value = 20;
      c.attack.value = 0;
      c.release.value = 0.08;
      musicLevel.connect(c);
      effectsLevel.connect(c);
      c.connect(context.destination);
    };
    graph.ready = !context.audioWorklet ? Promise.resolve(compressor()) :
      context.audioWorklet.addModule('limiter.js').then(() => {
        const limiter = new AudioWorkletNode(context, 'ink-mix', {
          numberOfInputs: 2, numberOfOutputs: 1, outputChannelCount: [1],
          channelCount: 1, channelCountMode: 'explicit', channelInterpretation: 'speakers'});
        musicLevel.connect(limiter, 0, 0);
        effectsLevel.connect(limiter, 0, 1);
        limiter.connect(context.destination);
      }, (err) => {
        console.warn(`audio: no limiter worklet (${err}); a compressor stands in`);
        compressor();
      });
    return graph;
  }
  const graph = ctx ? buildGraph(ctx) : null;

  function ramp(param, value, seconds, now = ctx.currentTime) {
    param.cancelScheduledValues(now);
    param.setValueAtTime(param.value, now);
    param.linearRampToValueAtTime(value, now + seconds);
  }
  function applyGain() {
    if (!graph) return;
    graph.levels.forEach((level, i) => ramp(level.gain, muted ? 0 : volume * buses[i], LEVEL_S));
  }

  function startSource(g, buffer, music, loop) {
    const source = g.context.createBufferSource();
    const fade = g.context.createGain();
    source.buffer = buffer;
    source.loop = loop;
    source.connect(fade);
    fade.connect(music ? g.music : g.effects);
    source.fade = fade;
    source.start();
    return source;
  }
  // A stop fades over 20 ms, then the source ends: no step in the waveform.
  function fadeOut(source, now = ctx.currentTime) {
    ramp(source.fade.gain, 0, STOP_S, now);
    try { source.stop(now + STOP_S); } catch (e) { /* ended already */ }
  }

  return {
    available() { return ctx !== null; },
    // The files the page is about to fetch, and whom to tell when one is wanted before it came.
    expect(paths, wanted) { paths.forEach((p) => expected.add(p)); onWanted = wanted; },
    // A fetched file; decoding starts at once, on the suspended context too, and the handles
    // already waiting for it get its buffer (and start, if they were asked to meanwhile).
    add(path, bytes) {
      if (!ctx || decoded.has(path)) return;
      decoded.set(path, ctx.decodeAudioData(bytes));
      handles.forEach((h, i) => { if (h.path === path) this.attach(h, i); });
    },
    attach(h, handle) {
      decoded.get(h.path).then((buffer) => {
        h.buffer = buffer;
        if (h.wanted !== null) this.play(handle, h.wanted);
      }, (err) => console.warn(`audio: cannot decode ${h.path}: ${err}`));
    },
    load(path, music) {
      if (!decoded.has(path) && !expected.has(path)) return -1;
      const h = {path, music, buffer: null, source: null, wanted: null};
      handles.push(h);
      if (decoded.has(path)) this.attach(h, handles.length - 1);
      return handles.length - 1;
    },
    play(handle, loop) {
      const h = handles[handle];
      if (!h) return;
      if (!h.buffer) {
        // Music starts when it has arrived and is decoded, unless stopped before; a sound that
        // has not arrived is skipped, as a late one would sound for the wrong moment.
        const arrived = decoded.has(h.path);
        if (h.music || arrived) h.wanted = loop;
        if (!arrived && onWanted) onWanted(h.path);
        return;
      }
      h.wanted = null;
      if (h.music) {
        if (h.source) fadeOut(h.source);
        const source = startSource(graph, h.buffer, true, loop);
        source.onended = () => { if (h.source === source) h.source = null; };
        h.source = source;
      } else if (ctx.state === 'running') {
        const source = startSource(graph, h.buffer, false, loop);
        source.path = h.path;
        source.onended = () => sounds.delete(source);
        sounds.add(source);
      }
    },
    stop(handle) {
      const h = handles[handle];
      if (!h) return;
      h.wanted = null;
      if (h.source) { fadeOut(h.source); h.source = null; }
      if (!h.music) for (const source of sounds) if (source.path === h.path) { fadeOut(source); sounds.delete(source); }
    },
    setVolume(percent) { volume = Math.max(0, Math.min(100, percent)) / 100; applyGain(); },
    setBusVolumes(music, effects) {
      buses = [music, effects].map((p) => Math.max(0, Math.min(100, p)) / 100);
      applyGain();
    },
    setMuted(on) { muted = on; applyGain(); },
    // Paused: the music bus about 10 dB down, over 50 ms each way.
    setMusicDucked(on) {
      ducked = on;
      if (graph) ramp(graph.music.gain, ducked ? DUCKED : 1, DUCK_S);
    },
    // For the tests: `plan.music` looping (or, with `plan.tone`, a low sine whose own steps are
    // small) and `plan.hits` all at once `plan.hitAt` seconds in, the pause duck at `plan.duckAt`
    // and every track stopped at `plan.stopAt`, rendered offline through the same graph at the
    // volume now. The loudest sample, how many pass `ceiling`, and the largest step from one
    // sample to the next before the duck and from it on.
    async renderMix(plan) {
      const rate = ctx.sampleRate, length = Math.ceil(plan.seconds * rate);
      const offline = new OfflineAudioContext(1, length, rate);
      const g = buildGraph(offline);
      await g.ready;
      g.levels.forEach((level, i) => { level.gain.value = muted ? 0 : volume * buses[i]; });
      const buffers = async (paths) => {
        for (let wait = 0; !paths.every((p) => decoded.has(p)); ++wait) {  // fetched behind the title
          if (wait > 200) throw new Error(`renderMix: ${paths} never arrived`);
          await new Promise((done) => setTimeout(done, 50));
        }
        return Promise.all(paths.map((p) => decoded.get(p)));
      };
      let music = await buffers(plan.music || []);
      if (plan.tone) {
        const tone = offline.createBuffer(1, rate, rate);
        tone.getChannelData(0).forEach((_, i, a) => { a[i] = 0.5 * Math.sin(2 * Math.PI * 97 * i / rate); });
        music = [tone];
      }
      const tracks = music.map((buffer) => startSource(g, buffer, true, true));
      if (plan.duckAt !== undefined) ramp(g.music.gain, DUCKED, DUCK_S, plan.duckAt);
      if (plan.stopAt !== undefined) tracks.forEach((source) => fadeOut(source, plan.stopAt));
      for (const buffer of await buffers(plan.hits || [])) {
        const source = offline.createBufferSource();
        source.buffer = buffer;
        source.connect(g.effects);
        source.start(plan.hitAt);
      }
      const out = (await offline.startRendering()).getChannelData(0);
      let peak = 0, over = 0;
      const steps = [0, 0], changeAt = Math.round((plan.duckAt ?? plan.stopAt ?? plan.seconds) * rate);
      out.forEach((v, i) => {
        peak = Math.max(peak, Math.abs(v));
        if (Math.abs(v) > plan.ceiling) ++over;
        if (i > rate / 10) steps[i < changeAt ? 0 : 1] = Math.max(steps[i < changeAt ? 0 : 1], Math.abs(v - out[i - 1]));
      });
      return {peak, over, rate, worklet: !!offline.audioWorklet, steps};
    },
    stopAll() { handles.forEach((h, i) => this.stop(i)); },
    // Called from the page's first click or key press.
    resume() { return ctx && ctx.state !== 'running' ? ctx.resume() : Promise.resolve(); },
    state() { return ctx ? ctx.state : 'none'; },
    // The music tracks now playing, by file name (for the page's tests).
    playing() { return handles.filter((h) => h.music && h.source).map((h) => h.path); },
  };
})();
