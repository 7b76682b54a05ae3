// The browser build's tests: build/web served on a free loopback port, played in headless
// Chromium (WebGL2 through SwiftShader) driven by puppeteer-core. Each check prints "ok" or
// "not ok" with the reason; the exit status is 1 when any failed. The browser is always closed.
//
//   node tests/web/run.mjs [--dir build/web] [--shots DIR] [--measure]
//
// Chromium is found through GS_CHROMIUM or on PATH (chromium, chromium-browser, google-chrome).
// --shots writes the factory at 540x960 and 1080x2400 into DIR; --measure prints the frame
// cost and the tab's memory with the full factory.
import fs from 'node:fs';
import zlib from 'node:zlib';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';
import { serveStatic } from './serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const args = process.argv.slice(2);
const option = (name) => {
  const i = args.indexOf(name);
  return i >= 0 ? args[i + 1] : undefined;
};
const webDir = path.resolve(option('--dir') ?? path.join(here, '..', '..', 'build', 'web'));
const shotsDir = option('--shots');
const measure = args.includes('--measure');

function findChromium() {
  const set = process.env.GS_CHROMIUM;
  if (set) {
    if (!fs.existsSync(set)) throw new Error(`GS_CHROMIUM=${set} does not exist`);
    return set;
  }
  for (const dir of (process.env.PATH ?? '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome', 'google-chrome-stable']) {
      const file = path.join(dir, name);
      try {
        fs.accessSync(file, fs.constants.X_OK);
        return file;
      } catch {}
    }
  }
  throw new Error('no Chromium found: install it (scripts/setup.sh web) or set GS_CHROMIUM');
}

// One page of the game, with its console lines collected for waiting on.
class GamePage {
  constructor(page, label) {
    this.page = page;
    this.label = label;
    this.lines = [];
    this.waiters = [];
    page.on('console', (msg) => this.add(msg.text()));
    page.on('pageerror', (err) => this.add(`page error: ${err.message}`));
  }
  add(text) {
    this.lines.push(text);
    for (const w of [...this.waiters]) if (w.test(text)) w.resolve(text);
  }
  // Resolves with the first console line from index `from` on that matches.
  waitForLine(pattern, timeoutMs, from = 0) {
    const test = (text) => pattern.test(text);
    const seen = this.lines.slice(from).find(test);
    if (seen) return Promise.resolve(seen);
    return new Promise((resolve, reject) => {
      const waiter = { test };
      const timer = setTimeout(() => {
        this.waiters.splice(this.waiters.indexOf(waiter), 1);
        const tail = this.lines.slice(-15).map((l) => `    | ${l}`).join('\n');
        reject(new Error(`${this.label}: no console line matching ${pattern} within ` +
                         `${timeoutMs / 1000} s; the last lines:\n${tail}`));
      }, timeoutMs);
      waiter.resolve = (text) => {
        clearTimeout(timer);
        this.waiters.splice(this.waiters.indexOf(waiter), 1);
        resolve(text);
      };
      this.waiters.push(waiter);
    });
  }
  async open(url, timeoutMs = 180000) {
    const from = this.lines.length;
    await this.page.goto(url, { waitUntil: 'load', timeout: timeoutMs });
    await this.waitForLine(/Ready=>Running/, timeoutMs, from);
  }
  // The game's state, written to the console on request (the page runs with ?dump-state).
  async state() {
    const from = this.lines.length;
    await this.page.evaluate(() => Module._gs_web_dump_state());
    const line = await this.waitForLine(/^State: /, 30000, from);
    return JSON.parse(line.slice('State: '.length));
  }
  // Waits for the game's frames to reach a game time (seconds).
  async waitForGameTime(seconds, timeoutMs) {
    const deadline = Date.now() + timeoutMs;
    for (;;) {
      const s = await this.state();
      if (s.gameTime >= seconds) return s;
      if (Date.now() > deadline) throw new Error(`${this.label}: game time stayed below ${seconds} s`);
      await new Promise((r) => setTimeout(r, 250));
    }
  }
  async savesIdle(timeoutMs) {
    await this.page.waitForFunction(() => Module._gs_web_saves_idle() === 1, {
      timeout: timeoutMs,
      polling: 100,
    });
  }
}

// Statistics of a screenshot, decoded in the page itself (no image library needed here): the
// number of distinct colours, and the coin-yellow and panel-navy pixels of the top band where
// the interface shows the wallet.
async function pictureStats(page, png) {
  return page.evaluate(async (b64) => {
    const img = new Image();
    img.src = `data:image/png;base64,${b64}`;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const { data } = g.getImageData(0, 0, c.width, c.height);
    const colours = new Set();
    let yellow = 0;
    let navy = 0;
    const band = Math.floor(c.height * 0.1);
    for (let y = 0; y < c.height; y += 2) {
      for (let x = 0; x < c.width; x += 2) {
        const i = (y * c.width + x) * 4;
        const [r, gg, b] = [data[i], data[i + 1], data[i + 2]];
        colours.add((r >> 3) * 1024 + (gg >> 3) * 32 + (b >> 3));
        if (y < band) {
          if (r > 200 && gg > 150 && b < 90) yellow++;
          if (r < 60 && gg < 70 && b < 110 && b > r) navy++;
        }
      }
    }
    return { width: c.width, height: c.height, colours: colours.size, yellow, navy };
  }, Buffer.from(png).toString('base64'));
}

const checks = [];
const check = (name, fn) => checks.push({ name, fn });

let server;
let browser;
let userDataDir;
let downloadDir;
const portrait = { width: 540, height: 960, deviceScaleFactor: 1, isMobile: true, hasTouch: true };

async function main() {
  if (!fs.existsSync(path.join(webDir, 'gearstack.wasm')))
    throw new Error(`${webDir} has no gearstack.wasm: build it first (./scripts/web.sh --build-only)`);
  const executablePath = findChromium();
  server = await serveStatic(webDir);
  userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'gearstack-chromium-'));
  const flags = [
    '--no-first-run', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--disable-quic', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--ignore-gpu-blocklist', '--autoplay-policy=user-gesture-required',
  ];
  // Chromium refuses to start as root with its sandbox; users are not root, so only then.
  if (process.getuid?.() === 0) flags.push('--no-sandbox');
  browser = await puppeteer.launch({
    executablePath,
    headless: true,
    userDataDir,
    args: flags,
    timeout: 60000,
    protocolTimeout: 180000,
  });
  console.log(`# ${await browser.version()} at ${executablePath}; serving ${webDir} at ${server.url}`);

  const page = await browser.newPage();
  await page.setViewport(portrait);
  const game = new GamePage(page, 'factory page');

  check('the download stays within its budget (docs/web.md)', async () => {
    const budget = { 'gearstack.wasm': 2.0e6, 'gearstack.data': 3.0e6 };
    let total = 0;
    const sizes = [];
    for (const name of ['index.html', 'gearstack.js', 'gearstack.wasm', 'gearstack.data']) {
      const gz = zlib.gzipSync(fs.readFileSync(path.join(webDir, name)), { level: 9 }).length;
      total += gz;
      sizes.push(`${name} ${(gz / 1e6).toFixed(2)} MB`);
      if (budget[name] && gz > budget[name])
        throw new Error(`${name} is ${gz} bytes gzipped, over its budget of ${budget[name]}`);
    }
    if (total > 5.2e6) throw new Error(`the page is ${total} bytes gzipped, over its budget of 5.2 MB`);
    console.log(`# gzip: ${sizes.join(', ')}`);
  });

  check('the page loads and the game reaches Ready=>Running', async () => {
    await game.open(`${server.url}/?intro=off&seed=7&dump-state`);
  });

  check('a screenshot shows the factory and the HUD', async () => {
    await game.waitForGameTime(3, 60000);
    for (const view of [portrait, { ...portrait, width: 1080, height: 2400 }]) {
      await page.setViewport(view);
      // Two frames after a resize, the canvas has its new size and is drawn at it.
      await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
      const size = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
      if (size[0] !== view.width || size[1] !== view.height)
        throw new Error(`the canvas is ${size.join('x')} in a ${view.width}x${view.height} page`);
      const png = await page.screenshot({ type: 'png' });
      if (shotsDir) {
        fs.mkdirSync(shotsDir, { recursive: true });
        fs.writeFileSync(path.join(shotsDir, `web-${view.width}x${view.height}.png`), png);
      }
      const s = await pictureStats(page, png);
      if (s.colours < 150) throw new Error(`${view.width}x${view.height}: only ${s.colours} colours: blank`);
      if (s.yellow < 20 || s.navy < 200)
        throw new Error(`${view.width}x${view.height}: no HUD in the top band ` +
                        `(${s.yellow} coin-yellow, ${s.navy} navy samples)`);
    }
    await page.setViewport(portrait);
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  });

  check('a touch drag moves the avatar', async () => {
    const s = await game.state();
    const start = s.scene?.avatar;
    if (!start) throw new Error('no avatar in the state');
    const client = await page.createCDPSession();
    const touch = (type, points) => client.send('Input.dispatchTouchEvent', { type, touchPoints: points });
    // One finger holds the joystick pushed up for about a second and a half.
    await touch('touchStart', [{ x: 300, y: 600, id: 1 }]);
    for (let i = 1; i <= 30; i++) {
      await touch('touchMove', [{ x: 300, y: 600 - Math.min(i, 10) * 8, id: 1 }]);
      await new Promise((r) => setTimeout(r, 50));
    }
    await touch('touchEnd', []);
    const end = (await game.state()).scene.avatar;
    const moved = Math.hypot(end.x - start.x, end.z - start.z);
    if (!(moved > 0.5))
      throw new Error(`the avatar moved ${moved.toFixed(3)} (from ${JSON.stringify(start)} to ${JSON.stringify(end)})`);
  });

  if (measure) {
    check('frame cost and memory of the full factory', async () => {
      await page.evaluate(() => Module._gs_web_frame_stats_reset());
      await new Promise((r) => setTimeout(r, 10000));
      const stats = await page.evaluate(() => ({
        frames: Module._gs_web_frame_count(),
        meanMs: Module._gs_web_frame_mean_ms(),
        wasmBytes: Module.HEAP8.length,
        jsHeap: performance.memory ? performance.memory.usedJSHeapSize : 0,
      }));
      const metrics = await page.metrics();
      console.log(`# frames ${stats.frames} in 10 s, ${stats.meanMs.toFixed(2)} ms each; wasm memory ` +
                  `${(stats.wasmBytes / 1048576).toFixed(1)} MiB, JS heap ` +
                  `${(metrics.JSHeapUsedSize / 1048576).toFixed(1)} MiB`);
    });
  }

  check('a tap (touch) on LABS opens the research window', async () => {
    const before = await game.state();
    if (before.openWindows.includes('UpgradeWindow')) throw new Error('the research window is already open');
    // LABS, second of the left column (52, 297 of 540x960).
    await page.touchscreen.tap(52, 297);
    const deadline = Date.now() + 20000;
    let open = [];
    while (Date.now() < deadline) {
      open = (await game.state()).openWindows;
      if (open.includes('UpgradeWindow')) break;
      await new Promise((r) => setTimeout(r, 200));
    }
    if (!open.includes('UpgradeWindow')) throw new Error(`open windows after the tap: ${open.join(', ')}`);
  });

  // A page of its own storage: the bot plays a minute, the game ends and saves, and the same
  // page opened again finds the coins in IndexedDB.
  // Its downloads (the settings panel's EXPORT, below) land in a folder of the test's own.
  downloadDir = fs.mkdtempSync(path.join(os.tmpdir(), 'gearstack-downloads-'));
  const context = await browser.createBrowserContext({
    downloadBehavior: { policy: 'allow', downloadPath: downloadDir },
  });
  const botPage = await context.newPage();
  await botPage.setViewport(portrait);
  const bot = new GamePage(botPage, 'autoplay page');
  let saved = null;

  check('?autoplay&ads=instant earns coins in 60 s', async () => {
    await page.close();  // one game at a time: both would share the machine's cores
    await bot.open(`${server.url}/?autoplay&ads=instant&seed=7&intro=off&seconds=60&dump-state`);
    const line = await bot.waitForLine(/^State: /, 300000);
    const state = JSON.parse(line.slice('State: '.length));
    if (!(state.ledger.earned > 0)) throw new Error(`the bot earned ${state.ledger.earned} coins`);
    saved = { coin: state.wallet.coin, totalEarn: state.missions?.totalEarn ?? 0 };
    await bot.savesIdle(30000);
  });

  check('a reload in the same profile keeps the coins (IndexedDB)', async () => {
    if (!(saved?.totalEarn > 0)) throw new Error('the previous game ended without earnings to keep');
    await bot.open(`${server.url}/?intro=off&seed=7&dump-state`);
    const state = await bot.state();
    const back = { coin: state.wallet.coin, totalEarn: state.missions?.totalEarn ?? 0 };
    // Offline earnings may add to both; nothing may be lost.
    if (!(back.coin >= saved.coin * 0.999 && back.totalEarn >= saved.totalEarn * 0.999))
      throw new Error(`saved ${JSON.stringify(saved)}, came back with ${JSON.stringify(back)}`);
  });

  // The settings panel carries that save to a profile of its own: EXPORT copies the text to the
  // clipboard and downloads the file; the other profile pastes it, confirms, and the page starts
  // again from it. The same with the file picker.
  const downloads = downloadDir;
  let exported = null;
  const tapSettings = (p) => p.touchscreen.tap(500, 35);  // the top bar's gear (540x960)
  const waitForWindow = async (g, name, timeoutMs) => {
    const deadline = Date.now() + timeoutMs;
    for (;;) {
      const open = (await g.state()).openWindows;
      if (open.includes(name)) {
        await new Promise((r) => setTimeout(r, 600));  // its 0.25 s opening, then a tap lands
        return;
      }
      if (Date.now() > deadline) throw new Error(`${name} did not open; open: ${open.join(', ')}`);
      await new Promise((r) => setTimeout(r, 200));
    }
  };

  check('EXPORT in the settings panel copies the save text and downloads the file', async () => {
    await context.overridePermissions(server.url, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
    await botPage.bringToFront();
    await tapSettings(botPage);
    await waitForWindow(bot, 'SettingWindow', 20000);
    await botPage.touchscreen.tap(270, 510);  // EXPORT (COPY)
    await bot.waitForLine(/Save exported: \d+ keys/, 20000);
    const deadline = Date.now() + 20000;
    let files = [];
    while (Date.now() < deadline && !files.length) {
      files = fs.readdirSync(downloads).filter((f) => /^gearstack-save-.*\.json$/.test(f));
      await new Promise((r) => setTimeout(r, 200));
    }
    if (!files.length) throw new Error(`no download in ${downloads}`);
    const file = JSON.parse(fs.readFileSync(path.join(downloads, files[0]), 'utf8'));
    if (file.game !== 'Gearstack' || !file.entries?.Coin) throw new Error('the download is not the save');
    const text = await botPage.evaluate(() => navigator.clipboard.readText());
    if (!text.startsWith('GS1.')) {
      const said = bot.lines.filter((l) => /clipboard/i.test(l)).join(' | ');
      throw new Error(`the clipboard holds "${text.slice(0, 40)}" (${said})`);
    }
    exported = { text, file: path.join(downloads, files[0]), state: await bot.state() };
  });

  const other = await browser.createBrowserContext();
  const otherPage = await other.newPage();
  await otherPage.setViewport(portrait);
  const fresh = new GamePage(otherPage, 'importing page');
  const sameProgress = (a, b) => {
    const floors = (s) => JSON.stringify(s.factories.map((f) => f.floors.map((x) => [x.state, x.level])));
    if (floors(a) !== floors(b)) throw new Error(`floors ${floors(b)}, exported ${floors(a)}`);
    if (b.playSeconds !== a.playSeconds) throw new Error(`play time ${b.playSeconds}, exported ${a.playSeconds}`);
    if (!(b.wallet.coin >= a.wallet.coin * 0.999)) throw new Error(`coins ${b.wallet.coin}, exported ${a.wallet.coin}`);
  };

  check('IMPORT (PASTE) in another profile shows the save, replaces the game and reloads', async () => {
    if (!exported) throw new Error('nothing was exported');
    await bot.page.close();
    await other.overridePermissions(server.url, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
    await fresh.open(`${server.url}/?intro=off&seed=7&dump-state`);
    await otherPage.evaluate((t) => navigator.clipboard.writeText(t), exported.text);
    await tapSettings(otherPage);
    await waitForWindow(fresh, 'SettingWindow', 20000);
    await otherPage.touchscreen.tap(193, 580);  // PASTE, beside FROM FILE
    await waitForWindow(fresh, 'SaveImportWindow', 20000);
    const from = fresh.lines.length;
    await otherPage.touchscreen.tap(180, 675);  // REPLACE
    await fresh.waitForLine(/Ready=>Running/, 120000, from);
    sameProgress(exported.state, await fresh.state());
  });

  check('FROM FILE imports the downloaded save through the file picker', async () => {
    if (!exported) throw new Error('nothing was exported');
    const before = await fresh.state();
    await tapSettings(otherPage);
    await waitForWindow(fresh, 'SettingWindow', 20000);
    const [chooser] = await Promise.all([otherPage.waitForFileChooser({ timeout: 20000 }),
                                         otherPage.touchscreen.tap(347, 580)]);  // FROM FILE
    await chooser.accept([exported.file]);
    await waitForWindow(fresh, 'SaveImportWindow', 20000);
    const from = fresh.lines.length;
    await otherPage.touchscreen.tap(180, 675);  // REPLACE
    await fresh.waitForLine(/Ready=>Running/, 120000, from);
    sameProgress(exported.state, await fresh.state());
    if (before.gameTime === undefined) throw new Error('no state before the import');
  });

  let failed = 0;
  for (const { name, fn } of checks) {
    const t0 = Date.now();
    try {
      await fn();
      console.log(`ok - ${name} (${((Date.now() - t0) / 1000).toFixed(1)} s)`);
    } catch (err) {
      failed++;
      console.log(`not ok - ${name} (${((Date.now() - t0) / 1000).toFixed(1)} s)\n  ${String(err.stack ?? err).split('\n').join('\n  ')}`);
    }
  }
  console.log(failed ? `# ${failed} of ${checks.length} failed` : `# all ${checks.length} passed`);
  return failed ? 1 : 0;
}

async function cleanUp() {
  if (browser) {
    const child = browser.process();
    await Promise.race([browser.close().catch(() => {}), new Promise((r) => setTimeout(r, 10000))]);
    if (child && child.exitCode === null) child.kill('SIGKILL');
  }
  if (server) server.close();
  if (userDataDir) fs.rmSync(userDataDir, { recursive: true, force: true });
  if (downloadDir) fs.rmSync(downloadDir, { recursive: true, force: true });
}

let code = 1;
try {
  code = await main();
} catch (err) {
  console.log(`not ok - the browser tests could not run\n  ${String(err.stack ?? err).split('\n').join('\n  ')}`);
} finally {
  await cleanUp();
}
process.exit(code);
