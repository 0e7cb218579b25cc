// node web/tests/play.mjs SITE: the browser build played in Debian's chromium as a phone (20:9,
// 2.625 device pixels per CSS pixel, touch), by touches only: the licence accepted, the first-level
// lesson and level 1 played to "Level complete!", the page killed right after and opened again with
// the progress kept, then offline: reloaded from the service worker's cache and still playing; and
// on a wide screen, a phone-shaped view.
// A screenshot of every step goes to SIMMER_WEB_SHOTS (default: SITE/../shots).
import { mkdirSync, statSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { ask, isShown, launch, phone, playTo, started, tappableAt, touch, waitFor, waitGameSeconds } from './browser.mjs';

const site = resolve(process.argv[2] || 'build/web/site');
const shots = resolve(process.env.SIMMER_WEB_SHOTS || join(site, '..', 'shots'));
mkdirSync(shots, { recursive: true });
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

const { server, url, browser, version } = await launch(site);
console.log(`web test: ${version}, ${url}`);
const context = await browser.newContext(phone);
const problems = [];
let page;
async function open() {
  page = await context.newPage();
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  page.on('console', (m) => {
    if (process.env.SIMMER_WEB_VERBOSE) console.log(`  [page] ${m.text()}`);
    // The platform's own faults; the game's ordinary error lines (an offline service, say) are not.
    if (/Aborted|RuntimeError|could not be drawn|could not be stored|could not be read/.test(m.text())) problems.push(m.text());
  });
}
const shown = (text) => isShown(page, text);
const tappable = (name) => tappableAt(page, name);
const shot = (name) => page.screenshot({ path: join(shots, `${name}.png`) });
// A GET through the game's HTTP client (the page's fetch), and its answer once it came.
async function get(address) {
  await ask(page, `http:${address}`);
  return waitFor(`the answer from ${address}`, async () => {
    const a = await ask(page, 'http-answer');
    return a.pending ? null : a;
  }, 20000);
}

const steps = [
  ['loads, draws, shows the licence and fetches through the game', async () => {
    await open();
    await page.goto(url);
    await started(page);
    await waitFor('the licence', () => tappable('EulaAcceptButton'), 60000);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await shot('1-licence');
    const manifest = await get(`${url}manifest.webmanifest`);
    const size = statSync(join(site, 'manifest.webmanifest')).size;
    if (manifest.code !== 200 || manifest.bytes !== size || manifest.error) {
      throw new Error(`the game's GET of the manifest answered ${JSON.stringify(manifest)}, not 200 with ${size} bytes`);
    }
    const missing = await get(`${url}no-such-file`);
    if (missing.code !== 404 || missing.error) throw new Error(`a missing file answered ${JSON.stringify(missing)}`);
  }],
  ['accepts the licence by a tap, which also starts the sound', async () => {
    const audio = () => page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
    const before = await audio();
    if (before === 'none') throw new Error('the game opened no sound output');
    // (Playwright's page.evaluate counts as a user gesture, so the state before the touch proves
    // nothing about the browser's rule; the touch must leave the sound running.)
    await touch(page, await tappable('EulaAcceptButton'));
    await waitFor(`the sound to start (it was ${before})`, async () => (await audio()) === 'running', 5000);
    await waitFor('the lesson', async () => !(await ask(page, 'pointer')).error && (await tappable('TutorialSkipButton')),
      60000);
    await shot('2-lesson');
  }],
  ['plays the lesson and level 1 by taps to "Level complete!"', async () => {
    let lessonDone = false;
    const taps = await playTo(page, 'Level complete!', async () => {
      if (!lessonDone && (await shown('Good job!'))) {
        lessonDone = true;
        await shot('3-lesson-done');
      }
    });
    if (!lessonDone) throw new Error('the lesson never said "Good job!"');
    await shot('4-level-complete');
    console.log(`  ${taps} taps`);
  }],
  ['killed right after the won level, opens again with the progress kept', async () => {
    // The renderer is ended outright, as a browser may end a background tab: no page-hide
    // handler runs, so only what was stored as the game went counts.
    const cdp = await context.newCDPSession(page);
    const crashed = new Promise((r) => page.once('crash', r));
    cdp.send('Page.crash').catch(() => {});  // no answer comes: it dies with the page
    await Promise.race([crashed, sleep(10000).then(() => { throw new Error('the page would not crash'); })]);
    await page.close();
    await open();
    await page.goto(url);
    await started(page);
    await waitFor('the menu at level 2', () => shown('Play lv. 2'), 60000);
    await waitFor('the play button', () => tappable('PlayButton'), 60000);
    if (await tappable('EulaAcceptButton')) throw new Error('the licence was asked again');
    await shot('5-reopened');
  }],
  ['offline, reloads from the cache and still plays', async () => {
    await context.setOffline(true);
    await page.reload();
    await started(page);
    await waitFor('the menu at level 2', () => shown('Play lv. 2'), 60000);
    const unreachable = await get(`${url}no-such-file`);
    if (unreachable.code !== 0 || !unreachable.error) {
      throw new Error(`offline, a request answered ${JSON.stringify(unreachable)} instead of failing`);
    }
    await touch(page, await waitFor('the play button', () => tappable('PlayButton'), 60000));
    const before = await waitFor('the board', async () => (await ask(page, 'board')).tiles, 30000);
    for (let i = 0; i < 3; ++i) {
      await waitGameSeconds(page, 0.65);
      const tile = await ask(page, 'tile');
      if (!tile.error) await touch(page, tile);
    }
    // The taken tiles leave the board once they have flown to the dock.
    let after = before;
    await waitFor('the board to change', async () => (after = (await ask(page, 'board')).tiles) < before, 5000)
      .catch(() => { throw new Error(`the board did not change (${before} tiles, then ${after})`); });
    await shot('6-offline');
  }],
  ['a wide screen shows a phone-shaped view', async () => {
    const desktop = await browser.newContext({ viewport: { width: 1280, height: 800 } });
    page = await desktop.newPage();
    await page.goto(url);
    await started(page);
    await waitFor('the licence', () => tappable('EulaAcceptButton'), 60000);
    const box = await page.evaluate(() => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      return { width: r.width, height: r.height, left: r.left };
    });
    const ratio = box.width / box.height;
    if (Math.abs(ratio - 9 / 16) > 0.01 || Math.abs(box.left + box.width / 2 - 640) > 2) {
      throw new Error(`the view is ${box.width} x ${box.height} at ${box.left}, not a centred 9:16 phone`);
    }
    await shot('7-wide-screen');
    await desktop.close();
  }],
];

let passed = 0;
let failed = 0;
for (const [name, run] of steps) {
  const t0 = Date.now();
  try {
    await run();
    if (problems.length) throw new Error(problems.splice(0).join('; '));
    ++passed;
    console.log(`ok   ${name} (${((Date.now() - t0) / 1000).toFixed(1)} s)`);
  } catch (e) {
    ++failed;
    console.log(`FAIL ${name}: ${e.message}`);
    await shot(`failed-${passed + failed}`).catch(() => {});
    break;  // each step stands on the one before
  }
}
await browser.close();
server.close();
console.log(`screenshots: ${shots}`);
console.log(`web: ${passed} passed, ${failed} failed, ${steps.length - passed - failed} skipped`);
process.exit(failed === 0 ? 0 : 1);
