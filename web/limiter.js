// The desktop's mix for the browser, in an AudioWorklet: the music bus (input 0) under the
// effects bus (input 1), the effects given only the headroom the music leaves, and the true-peak
// limiter on the sum. A line-for-line copy of the engine's Mixer and Limiter
// (engine/src/platform/sdl/), so both builds sound the same and never pass -1 dBTP; the node
// test checks the two give the same samples.
'use strict';

const TAPS = 12;                 // interpolation taps on each side of a point
const LIMITER_LATENCY = 2 * TAPS;
const PHASES = 8;                // points per sample the peaks are looked for at
const MARGIN_DB = 0.3;           // the detector reads some peaks a little low: it aims under
const LOOKAHEAD = 32;            // the effects' gain is found this many samples ahead
const CEILING_DB = -1.0;
const EFFECTS_CEILING_DB = 0.0;
const RELEASE_MS = 80;

const fromDb = (db) => Math.pow(10, db / 20);
const releaseFor = (ms, rate) => 1 - Math.exp(-1 / Math.max(1, ms * 0.001 * rate));

const INTERPOLATION = (() => {
  const taps = [];
  for (let p = 1; p < PHASES; ++p) {
    const row = new Float32Array(2 * TAPS);
    for (let j = 0; j < 2 * TAPS; ++j) {
      const t = p / PHASES - (j - TAPS + 1);
      const sinc = Math.sin(Math.PI * t) / (Math.PI * t);
      row[j] = sinc * 0.5 * (1 + Math.cos(Math.PI * t / TAPS));
    }
    taps.push(row);
  }
  return taps;
})();

class Limiter {
  constructor(ceilingDb, releaseMs, rate) {
    this.ceiling = Math.fround(fromDb(Math.min(ceilingDb, 0)));
    this.aim = Math.fround(this.ceiling * fromDb(-MARGIN_DB));
    this.release = releaseFor(releaseMs, rate);
    this.gain = 1;
    this.history = new Float32Array(64);
    this.allowed = new Float32Array(2 * TAPS + 1).fill(1);
    this.at = 0;
    this.allowedAt = 0;
  }
  truePeakAt(back) {
    const h = this.history, base = this.at - back + 64;
    let peak = Math.abs(h[base & 63]);
    for (const taps of INTERPOLATION) {
      let v = 0;
      for (let j = 0; j < 2 * TAPS; ++j) v += taps[j] * h[(base + j - TAPS + 1) & 63];
      peak = Math.max(peak, Math.abs(v));
    }
    return peak;
  }
  process(input) {
    if (!Number.isFinite(input)) input = 0;
    this.at = (this.at + 1) & 63;
    this.history[this.at] = input;
    const peak = this.truePeakAt(TAPS);
    this.allowed[this.allowedAt] = peak > this.aim ? this.aim / peak : 1;
    this.allowedAt = (this.allowedAt + 1) % this.allowed.length;
    let target = 1;
    for (const a of this.allowed) target = Math.min(target, a);
    this.gain = target < this.gain ? target : this.gain + (target - this.gain) * this.release;
    const out = this.history[(this.at - LIMITER_LATENCY + 64) & 63] * this.gain;
    return Math.max(-this.ceiling, Math.min(this.ceiling, out));
  }
}

// The buses and the limiter: music and effects in (already at the volume), the mix out.
class BusMix {
  constructor(rate) {
    this.effectsCeiling = Math.fround(fromDb(EFFECTS_CEILING_DB));
    this.effectsRelease = releaseFor(RELEASE_MS, rate);
    this.held = 1;
    this.musicDelay = new Float32Array(LOOKAHEAD);
    this.effectsDelay = new Float32Array(LOOKAHEAD);
    this.allowedRing = new Float32Array(LOOKAHEAD + 1).fill(1);
    this.heldRing = new Float32Array(LOOKAHEAD).fill(1);
    this.ringAt = 0;
    this.limiter = new Limiter(CEILING_DB, RELEASE_MS, rate);
  }
  allowedFor(music, effects) {
    const room = this.effectsCeiling - Math.abs(music), need = Math.abs(effects);
    if (need <= room) return 1;
    return room > 0 ? room / need : 0;
  }
  process(music, effects) {
    this.allowedRing[this.ringAt % this.allowedRing.length] = this.allowedFor(music, effects);
    let lowest = 1;
    for (const a of this.allowedRing) lowest = Math.min(lowest, a);
    this.held = lowest < this.held ? lowest : this.held + (lowest - this.held) * this.effectsRelease;
    this.heldRing[this.ringAt % this.heldRing.length] = this.held;
    let sum = 0;
    for (const g of this.heldRing) sum += g;
    const effectsGain = sum / this.heldRing.length;
    const slot = this.ringAt % LOOKAHEAD;
    const mix = this.musicDelay[slot] + this.effectsDelay[slot] * effectsGain;
    this.musicDelay[slot] = music;
    this.effectsDelay[slot] = effects;
    this.ringAt = (this.ringAt + 1) % (LOOKAHEAD * (LOOKAHEAD + 1));
    return this.limiter.process(mix);
  }
}

if (typeof registerProcessor === 'function') {
  registerProcessor('ink-mix', class extends AudioWorkletProcessor {
    constructor() {
      super();
      this.mix = new BusMix(sampleRate);
    }
    process(inputs, outputs) {
      const music = inputs[0][0], effects = inputs[1][0], out = outputs[0][0];
      for (let i = 0; i < out.length; ++i)
        out[i] = this.mix.process(music ? music[i] : 0, effects ? effects[i] : 0);
      return true;
    }
  });
}
if (typeof module !== 'undefined') module.exports = {Limiter, BusMix, LATENCY: LOOKAHEAD + LIMITER_LATENCY};
