// node web/tests/bench.mjs SITE: measurements of the browser build in Debian's headless chromium as
// a phone (412 x 915 CSS pixels at 2.625, so the canvas is 1082 x 2402 device pixels), each printed
// with its budget:
//   - download: every response the first visit fetches, raw and gzip-compressed (as a server that
//     compresses would send it);
//   - navigation to the first drawn frame on loopback, the median of fresh visits (no cache);
//   - frame times while the lesson and level 1 play: the time the game takes to make a frame (input,
//     updates, drawing, the copy to the canvas), median and p99, and the intervals between frames.
import { gzipSync } from 'node:zlib';
import { resolve } from 'node:path';
import { ask, launch, phone, playTo, started, tappableAt, touch, waitFor } from './browser.mjs';

const site = resolve(process.argv[2] || 'build/web/site');
const visits = Number(process.env.SIMMER_WEB_VISITS || 5);
const { server, url, browser, version } = await launch(site);
console.log(`web bench: ${version}, ${url}`);

const mb = (n) => (n / 1e6).toFixed(2);
const quantile = (values, q) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
};
const rows = [];
const row = (name, value, unit, budget) => {
  rows.push({ name, value, unit, budget });
  const verdict = budget === undefined ? '' : `  budget ${budget} ${unit}  ${value <= budget ? 'within' : 'OVER'}`;
  console.log(`${name.padEnd(44)} ${String(value).padStart(9)} ${unit}${verdict}`);
};

// ---- download and first frame, on fresh visits ----
let raw = 0;
let gzip = 0;
const firstFrames = [];
for (let visit = 0; visit < visits; ++visit) {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  const bodies = [];
  if (visit === 0) {
    page.on('response', (r) => bodies.push(r.body().then((b) => b, () => Buffer.alloc(0))));
  }
  await page.goto(url);
  await started(page);
  await page.waitForFunction(() => window.simmerFirstFrame !== undefined, null, { timeout: 60000 });
  firstFrames.push(await page.evaluate(() => window.simmerFirstFrame));
  if (visit === 0) {
    // The service worker's own fetches of the same files are not a second download for the player.
    await page.evaluate(() => navigator.serviceWorker.ready);
    for (const body of await Promise.all(bodies)) {
      raw += body.length;
      gzip += gzipSync(body, { level: 9 }).length;
    }
  }
  await context.close();
}
row('download, raw (first visit)', mb(raw), 'MB', 15);
row('download, gzip-compressed', mb(gzip), 'MB');
row(`navigation to first drawn frame (median of ${visits})`, Math.round(quantile(firstFrames, 0.5)), 'ms', 1500);
row('navigation to first drawn frame (slowest)', Math.round(Math.max(...firstFrames)), 'ms');

// ---- frames while a level plays ----
const context = await browser.newContext(phone);
const page = await context.newPage();
await page.goto(url);
await started(page);
await touch(page, await waitFor('the licence', () => tappableAt(page, 'EulaAcceptButton'), 60000));
await waitFor('the lesson', async () => !(await ask(page, 'pointer')).error, 60000);
// The intervals between animation frames as the page sees them.
await page.evaluate(() => {
  window.simmerIntervals = [];
  let last = performance.now();
  const tick = (now) => {
    window.simmerIntervals.push(now - last);
    last = now;
    requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
});
const canvas = await page.evaluate(() => [canvas.width, canvas.height]);
const taps = await playTo(page, 'Level complete!');
const frameTimes = (await ask(page, 'frame-times')).ms;
const intervals = (await page.evaluate(() => window.simmerIntervals)).slice(2);
row(`frames measured (canvas ${canvas[0]} x ${canvas[1]}, ${taps} taps)`, frameTimes.length, 'frames');
row('frame time, median', quantile(frameTimes, 0.5).toFixed(2), 'ms');
row('frame time, p99', quantile(frameTimes, 0.99).toFixed(2), 'ms', 16.7);
row('frame interval, median', quantile(intervals, 0.5).toFixed(2), 'ms');
row('frame interval, p99', quantile(intervals, 0.99).toFixed(2), 'ms');
await browser.close();
server.close();
const over = rows.filter((r) => r.budget !== undefined && Number(r.value) > r.budget);
console.log(over.length ? `web bench: over budget: ${over.map((r) => r.name).join(', ')}` : 'web bench: every figure within budget');
