// The browser's mix (web/limiter.js) against the engine's, on the samples mix_parity printed.
'use strict';
const fs = require('fs');
const {BusMix, LATENCY} = require(process.argv[2]);
const lines = fs.readFileSync(process.argv[3], 'utf8').trim().split('\n');
const [rate, latency] = lines[0].split(' ').map(Number);
if (latency !== LATENCY) {
  console.log(`FAILED: the browser's mix lags ${LATENCY} samples, the engine's ${latency}`);
  process.exit(1);
}
const mix = new BusMix(rate);
let worst = 0, worstAt = 0, limited = 0;
lines.slice(1).forEach((line, i) => {
  const [m, e, expected] = line.split(' ').map(Number);
  const out = mix.process(Math.fround(m / 32768), Math.fround(e / 32768));
  if (Math.abs(out - expected) > worst) { worst = Math.abs(out - expected); worstAt = i; }
  if (mix.limiter.gain < 0.99) ++limited;
});
console.log(`${lines.length - 1} samples, largest difference ${worst.toExponential(2)} (sample ${worstAt}), ` +
            `${limited} limited`);
if (worst > 1e-4 || limited < 100) { console.log('FAILED'); process.exit(1); }
