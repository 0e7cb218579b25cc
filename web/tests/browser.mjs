// Shared by the browser test and the benchmark: the page served on 127.0.0.1, Debian's chromium
// (found on PATH, or SIMMER_CHROMIUM) driven by playwright-core as a phone, and the questions the
// page answers about the running game (app/WebProbe.cpp).
import { existsSync } from 'node:fs';
import { delimiter, join } from 'node:path';
import { chromium } from 'playwright-core';
import { startServer } from '../serve.mjs';

// A 20:9 phone: 412 x 915 CSS pixels at 2.625 device pixels each (1082 x 2402).
export const phone = {
  viewport: { width: 412, height: 915 },
  deviceScaleFactor: 2.625,
  isMobile: true,
  hasTouch: true,
  userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 7) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0 Mobile Safari/537.36',
};

export function findChromium() {
  if (process.env.SIMMER_CHROMIUM) return process.env.SIMMER_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(delimiter)) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
      const path = join(dir, name);
      if (existsSync(path)) return path;
    }
  }
  throw new Error('no chromium on PATH (scripts/install-deps.sh installs Debian\'s); or set SIMMER_CHROMIUM');
}

export async function launch(site) {
  const server = await startServer(site, 0);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const executablePath = findChromium();
  const browser = await chromium.launch({
    executablePath,
    headless: true,
    // No calls home: this machine's network is closed, and a test should not wait on it.
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
      '--disable-quic', '--disable-gpu', '--autoplay-policy=user-gesture-required'],
    // A phone's browser keeps sound off until a touch; playwright's default would let it play at once.
    ignoreDefaultArgs: ['--autoplay-policy=no-user-gesture-required'],
  });
  const version = `chromium ${browser.version()}`;
  return { server, url, browser, version };
}

export async function ask(page, question) {
  return page.evaluate((q) => JSON.parse(Module.ccall('simmer_probe', 'string', ['string'], [q])), question);
}

// A canvas pixel of the game as a point of the page, in CSS pixels.
export async function pagePoint(page, p) {
  return page.evaluate(({ x, y }) => {
    const canvas = document.getElementById('canvas');
    const r = canvas.getBoundingClientRect();
    return { x: r.left + x * r.width / canvas.width, y: r.top + y * r.height / canvas.height };
  }, p);
}

export async function touch(page, p) {
  const at = await pagePoint(page, p);
  await page.touchscreen.tap(at.x, at.y);
}

export async function waitFor(what, check, timeoutMs = 30000, stepMs = 100) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, stepMs));
  }
}

export async function started(page) {
  await page.waitForFunction(() => window.simmerStarted !== undefined, null, { timeout: 60000 });
}

export async function isShown(page, text) {
  return (await ask(page, `text:${text}`)).shown;
}

// The canvas pixel of a tappable element of that name, or null.
export async function tappableAt(page, name) {
  const p = await ask(page, `ui:${name}`);
  return p.error ? null : p;
}

// Waits until the game's own clock has run `seconds` (a slow machine draws fewer frames, and a tap's
// tile must have landed before the next choice is made).
export async function waitGameSeconds(page, seconds) {
  const start = (await ask(page, 'frame')).time;
  await waitFor('the game to run on', async () => (await ask(page, 'frame')).time >= start + seconds, 60000, 50);
}

// Plays by touch until `text` is on screen: the lesson's pointer where it points, the shop's buy
// button where the lesson opened the shop, else the tile the built-in player picks; a lost level is
// played again, as a player would. Returns the taps.
export async function playTo(page, text, onTheWay, timeoutMs = 300000) {
  let taps = 0;
  for (const end = Date.now() + timeoutMs; Date.now() < end;) {
    if (await isShown(page, text)) return taps;
    if (onTheWay) await onTheWay();
    let target = await ask(page, 'pointer');
    if (target.error) {
      target = (await tappableAt(page, 'PurchaseButtonBig')) || (await tappableAt(page, 'ReplayButton')) ||
        (await ask(page, 'tile'));
    }
    if (!target.error) {
      await touch(page, target);
      ++taps;
    }
    await waitGameSeconds(page, 0.65);
  }
  throw new Error(`"${text}" did not appear`);
}
