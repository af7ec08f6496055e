// The three browser engines behind one small interface, so that the page's
// checks are written once and run in each:
//
//   chromium  Debian's Chromium, headless, over the DevTools protocol (CDP)
//             by puppeteer-core
//   firefox   Debian's Firefox ESR, headless, over WebDriver BiDi by
//             puppeteer-core (Debian has no geckodriver)
//   webkit    WebKitGTK's MiniBrowser (Safari's engine) over WebDriver, by
//             Debian's WebKitWebDriver and selenium-webdriver; MiniBrowser
//             has no headless mode, so it runs on an X server of its own
//
// No browser is downloaded: each engine is the Debian package's. Where an
// engine cannot do what the others do, its session reads the same thing
// another honest way and says so in `notes`.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import process from 'node:process';
import { pathToFileURL } from 'node:url';
import { requirePackage } from './node_packages.mjs';

export const ENGINES = ['chromium', 'firefox', 'webkit'];

const CHROMIUM = '/usr/bin/chromium';
const FIREFOX = '/usr/bin/firefox-esr';
const WEBKIT_DRIVER = '/usr/bin/WebKitWebDriver';
const MINIBROWSER = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const TIMEOUT = 30_000; // ms, for loading and for a download
const X_SCREEN = '1920x1600x24'; // room for the desktop window's size

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Waits until `probe()` gives something truthy; returns it.
export async function waitFor(probe, what, timeout = TIMEOUT) {
  const deadline = Date.now() + timeout;
  for (;;) {
    const value = await probe();
    if (value) return value;
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await sleep(50);
  }
}

// The page is ready once its library has loaded and its controls work.
function pageIsReady() {
  return document.documentElement.dataset.ready === 'true';
}

// Files the browser saved into `folder`, once none is still being written
// (Chromium's ".crdownload", Firefox's ".part") and their sizes hold still.
async function savedFiles(folder, count) {
  let last = '';
  return waitFor(() => {
    const names = fs.readdirSync(folder);
    const done = names.filter((n) => !/\.(crdownload|part)$/.test(n));
    if (done.length < count || done.length !== names.length) return null;
    const sizes = done.map((n) => `${n}:${fs.statSync(path.join(folder, n)).size}`).join();
    const settled = sizes === last;
    last = sizes;
    return settled && done.map((name) => ({ name, bytes: fs.readFileSync(path.join(folder, name)) }));
  }, `${count} saved files in ${folder}`);
}

// ------------------------------------------------------- Chromium, Firefox

class PuppeteerSession {
  constructor(engine, browser, page, downloads, notes) {
    this.engine = engine;
    this.browser = browser;
    this.page = page;
    this.downloads = downloads;
    this.notes = notes;
    this.requests = [];
    this.errors = [];
    this.touch = engine === 'chromium';
    this.emulatesPixelRatio = true;
    this.shiftReachesKeys = true;
    page.on('request', (request) => this.requests.push(request.url()));
    page.on('console', (message) => {
      if (message.type() === 'error') this.errors.push(message.text());
    });
    page.on('pageerror', (error) => this.errors.push(String(error.message ?? error)));
  }

  async version() {
    return this.browser.version();
  }

  async open(url) {
    await this.page.goto(url, { waitUntil: 'load', timeout: TIMEOUT });
    await this.whenReady();
  }

  async whenReady() {
    await this.page.waitForFunction(pageIsReady, { timeout: TIMEOUT });
  }

  evaluate(fn, ...args) {
    return this.page.evaluate(fn, ...args);
  }

  // Presses each key in turn: a key name, or "Shift+" and a key name.
  async press(...keys) {
    for (const key of keys) {
      const [modifier, name] = key.includes('+') ? key.split('+') : [null, key];
      if (modifier) await this.page.keyboard.down(modifier);
      await this.page.keyboard.press(name);
      if (modifier) await this.page.keyboard.up(modifier);
    }
  }

  // Sets the page's viewport, at `ratio` device pixels per CSS pixel; a
  // phone's is touch-driven at 2 where the engine emulates touch. Puppeteer
  // reloads the page when touch emulation changes. Returns the size the
  // page has.
  async setViewport(width, height, { phone = false, ratio = 1 } = {}) {
    await this.page.setViewport({ width, height, deviceScaleFactor: phone ? 2 : ratio,
                                  isMobile: phone && this.touch, hasTouch: phone && this.touch });
    return this.page.evaluate(() => ({ width: innerWidth, height: innerHeight }));
  }

  async screenshot(file) {
    await this.page.screenshot({ path: file });
  }

  // The elements with this accessible role (any of `roles`) and name, by
  // id (or tag name where they have none), as the engine's accessibility
  // tree has them (CDP's in Chromium, WebDriver BiDi's accessibility
  // locator in Firefox).
  async accessibleIds(roles, name) {
    const ids = [];
    for (const role of roles) {
      for (const handle of await this.page.$$(`aria/${name}[role="${role}"]`)) {
        ids.push(await handle.evaluate((element) => element.id || element.localName));
      }
    }
    return ids;
  }

  clearSaved() {
    for (const name of fs.readdirSync(this.downloads)) fs.rmSync(path.join(this.downloads, name));
  }

  // What the page has saved since clearSaved(): [{ name, bytes }].
  saved(count) {
    return savedFiles(this.downloads, count);
  }

  // Every URL the page requested since the last call.
  takeRequests() {
    return this.requests.splice(0);
  }

  takeErrors() {
    return this.errors.splice(0);
  }

  async close() {
    await this.browser.close();
  }
}

async function launchChromium(scratch, visible) {
  const puppeteer = requirePackage('puppeteer-core');
  const downloads = path.join(scratch, 'downloads');
  fs.mkdirSync(downloads, { recursive: true });
  const browser = await puppeteer.launch({
    browser: 'chrome',
    executablePath: CHROMIUM,
    headless: !visible,
    userDataDir: path.join(scratch, 'profile'),
    downloadBehavior: { policy: 'allow', downloadPath: downloads },
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync',
           '--hide-scrollbars',
           // On the desktop's accessibility bus, as with a screen reader.
           ...(visible ? ['--force-renderer-accessibility'] : [])],
  });
  const page = (await browser.pages())[0] ?? (await browser.newPage());
  return new PuppeteerSession('chromium', browser, page, downloads, [
    'driven over CDP; downloads saved by the browser into a folder',
  ]);
}

async function launchFirefox(scratch, visible) {
  const puppeteer = requirePackage('puppeteer-core');
  const downloads = path.join(scratch, 'downloads');
  fs.mkdirSync(downloads, { recursive: true });
  const browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath: FIREFOX,
    headless: !visible,
    // On the desktop's accessibility bus, as with a screen reader.
    env: visible ? { ...process.env, GNOME_ACCESSIBILITY: '1' } : process.env,
    userDataDir: path.join(scratch, 'profile'),
    // Downloads go to the folder without asking, as the download behaviour
    // does in Chromium, and without opening the downloads panel (which
    // takes the focus from the page).
    extraPrefsFirefox: {
      'browser.download.alwaysOpenPanel': false,
      'browser.download.dir': downloads,
      'browser.download.folderList': 2,
      'browser.download.useDownloadDir': true,
      'browser.download.always_ask_before_handling_new_types': false,
      'browser.download.start_downloads_in_tmp_dir': false,
    },
  });
  // A tab of our own: in the tab Firefox starts with, Enter on a focused
  // button reaches it as a keydown but never activates it.
  const page = await browser.newPage();
  return new PuppeteerSession('firefox', browser, page, downloads, [
    'driven over WebDriver BiDi; downloads saved by the browser into a folder; ' +
      'no touch emulation over BiDi: phone sizes are set as viewports without touch',
  ]);
}

// ------------------------------------------------------------------ WebKit

// What the WebKit session installs in each page it opens, since WebDriver
// gives neither a download folder nor the console: the Blobs the page hands
// to URL.createObjectURL with the name of the link that saves each, and
// every console error and uncaught error from then on. The page's own code
// runs unchanged; the link's click still goes to the browser.
function watchPage() {
  if (window.blgrowthWatch) return;
  const watch = (window.blgrowthWatch = { saves: [], errors: [] });
  const blobs = new Map();
  const createObjectURL = URL.createObjectURL.bind(URL);
  URL.createObjectURL = (blob) => {
    const url = createObjectURL(blob);
    blobs.set(url, blob);
    return url;
  };
  const click = HTMLAnchorElement.prototype.click;
  HTMLAnchorElement.prototype.click = function () {
    if (this.download && blobs.has(this.href)) {
      watch.saves.push({ name: this.download, blob: blobs.get(this.href) });
    }
    return click.call(this);
  };
  const error = console.error.bind(console);
  console.error = (...args) => {
    watch.errors.push(args.map(String).join(' '));
    error(...args);
  };
  addEventListener('error', (event) => watch.errors.push(String(event.message)));
  addEventListener('unhandledrejection', (event) => watch.errors.push(String(event.reason)));
}

async function takeSaves() {
  const saves = window.blgrowthWatch.saves.splice(0);
  const out = [];
  for (const { name, blob } of saves) {
    const bytes = new Uint8Array(await blob.arrayBuffer());
    let binary = '';
    for (let i = 0; i < bytes.length; i += 0x8000) {
      binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    }
    out.push({ name, base64: btoa(binary) });
  }
  return out;
}

// Every resource the page has fetched, by the page's own Resource Timing.
function pageRequests() {
  const page = location.protocol === 'about:' ? [] : [location.href];
  return [...page, ...performance.getEntriesByType('resource').map((entry) => entry.name)];
}

const SELENIUM_KEYS = {
  Tab: 'TAB', Enter: 'ENTER', Home: 'HOME', End: 'END', ArrowRight: 'ARROW_RIGHT',
  ArrowLeft: 'ARROW_LEFT', ArrowDown: 'ARROW_DOWN', ArrowUp: 'ARROW_UP', Space: 'SPACE',
  PageUp: 'PAGE_UP', PageDown: 'PAGE_DOWN', Escape: 'ESCAPE', F1: 'F1',
};

class WebKitSession {
  constructor(driver, stop, scratch) {
    this.engine = 'webkit';
    this.driver = driver;
    this.stop = stop;
    this.scratch = scratch;
    this.touch = false;
    this.emulatesPixelRatio = false;
    this.url = null; // the page's own address
    this.framed = false; // whether the page is in a frame of a phone's size
    this.requests = [];
    this.errors = [];
    this.notes = [
      'driven over WebDriver (WebKitWebDriver); MiniBrowser on an X server of its own',
      'downloads read as the Blob each save hands to URL.createObjectURL (WebDriver has no ' +
        'download folder)',
      'console errors and uncaught errors caught in the page from its load on (WebDriver ' +
        'has no console log); requests read from the page\'s Resource Timing',
      'no touch emulation; MiniBrowser\'s window is never narrower than about 450 px, so ' +
        'at a phone\'s size the page is shown in a frame of that size (its viewport for ' +
        'layout and media queries) in a wider window',
      'no device pixel ratio over WebDriver: a 2560 x 1440 screen at 200 % is checked at ' +
        'its 1280 x 720 CSS pixels, one device pixel each',
      'Shift held over WebDriver reaches a key as the key alone (Shift+Tab moves forward): ' +
        'Tab goes round the page instead, and the cursor\'s millimetre step is not checked',
    ];
    this.shiftReachesKeys = false;
  }

  async version() {
    return `WebKitGTK ${(await this.driver.getCapabilities()).get('browserVersion')}`;
  }

  async collect() {
    try {
      this.requests.push(...await this.evaluate(pageRequests));
      this.errors.push(...await this.evaluate(() => window.blgrowthWatch?.errors.splice(0) ?? []));
    } catch {
      // no page yet
    }
  }

  async open(url) {
    await this.collect();
    if (this.framed) await this.driver.switchTo().defaultContent();
    this.framed = false;
    this.url = url;
    await this.driver.get(url);
    await this.whenReady();
  }

  async whenReady() {
    await waitFor(() => this.evaluate(pageIsReady), `${this.url} to be ready`);
    await this.evaluate(watchPage);
  }

  evaluate(fn, ...args) {
    return this.driver.executeScript(`return (${fn}).apply(null, arguments);`, ...args);
  }

  async press(...keys) {
    const { Key } = requirePackage('selenium-webdriver');
    const mapped = keys.map((key) => {
      const [modifier, name] = key.includes('+') ? key.split('+') : [null, key];
      const pressed = Key[SELENIUM_KEYS[name]] ?? name;
      return modifier ? Key.chord(Key[modifier.toUpperCase()], pressed) : pressed;
    });
    await this.driver.actions().sendKeys(...mapped).perform();
  }

  // Sizes the window so that the page's viewport is width x height. Where
  // MiniBrowser's window cannot be that narrow, the page is loaded anew in
  // a frame of that size instead, and the session's scripts and keys go to
  // the frame; back at a size the window can take, the page is loaded
  // anew on its own.
  async setViewport(width, height) {
    if (this.framed) await this.driver.switchTo().defaultContent();
    const window = this.driver.manage().window();
    const [innerW, innerH, outerW, outerH] = await this.evaluate(
      () => [innerWidth, innerHeight, outerWidth, outerHeight]);
    await window.setRect({ width: width + outerW - innerW, height: height + outerH - innerH });
    await sleep(300);
    const reached = await this.evaluate(() => ({ width: innerWidth, height: innerHeight }));
    if (reached.width === width && reached.height === height) {
      if (this.framed) {
        this.framed = false;
        await this.driver.get(this.url);
        await this.whenReady();
      }
      return reached;
    }
    const frame = path.join(this.scratch, 'phone-frame.html');
    fs.writeFileSync(frame, '<!DOCTYPE html><html><head><meta charset="utf-8"></head>' +
      '<body style="margin:0"><iframe id="phone" src="' + this.url.replaceAll('"', '%22') +
      `" width="${width}" height="${height}" style="border:0;display:block"></iframe></body></html>`);
    await window.setRect({ width: Math.max(width, reached.width) + outerW - innerW,
                           height: height + outerH - innerH });
    await this.collect();
    await this.driver.get(pathToFileURL(frame).href);
    await this.driver.switchTo().frame(await this.driver.findElement({ id: 'phone' }));
    this.framed = true;
    await this.whenReady();
    return this.evaluate(() => ({ width: innerWidth, height: innerHeight }));
  }

  async screenshot(file) {
    fs.writeFileSync(file, Buffer.from(await this.driver.takeScreenshot(), 'base64'));
  }

  // As WebDriver's computed role and label give them.
  async accessibleIds(roles, name) {
    const ids = [];
    for (const element of await this.driver.findElements({ css: 'input, select, button, svg, img' })) {
      if (roles.includes(await element.getAriaRole()) && await element.getAccessibleName() === name) {
        ids.push(await element.getAttribute('id') || await element.getTagName());
      }
    }
    return ids;
  }

  async clearSaved() {
    await this.evaluate(() => window.blgrowthWatch.saves.splice(0));
  }

  async saved(count) {
    const all = [];
    await waitFor(async () => {
      all.push(...await this.evaluate(takeSaves));
      return all.length >= count;
    }, `${count} saved files`);
    return all.map(({ name, base64 }) => ({ name, bytes: Buffer.from(base64, 'base64') }));
  }

  async takeRequests() {
    await this.collect();
    return this.requests.splice(0);
  }

  async takeErrors() {
    await this.collect();
    return this.errors.splice(0);
  }

  async close() {
    try {
      await this.driver.quit();
    } finally {
      await this.stop();
    }
  }
}

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

// An X server of our own; resolves to its display (":N") and a stopper.
export function startXServer() {
  return new Promise((resolve, reject) => {
    const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', X_SCREEN, '-nolisten', 'tcp'],
                       { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
    let text = '';
    xvfb.on('error', reject);
    xvfb.stdio[3].on('data', (chunk) => {
      text += chunk;
      if (text.includes('\n')) {
        resolve({ display: `:${text.trim()}`, stop: () => xvfb.kill() });
      }
    });
    xvfb.on('exit', (code) => reject(new Error(`Xvfb ended (${code}) before it gave a display`)));
  });
}

async function launchWebKit(scratch) {
  const { Builder } = requirePackage('selenium-webdriver');
  const x = await startXServer();
  const port = await freePort();
  const driverProcess = spawn(WEBKIT_DRIVER, [`--port=${port}`], {
    env: { ...process.env, DISPLAY: x.display },
    stdio: ['ignore', 'ignore', 'inherit'],
  });
  const stop = async () => {
    driverProcess.kill();
    x.stop();
  };
  try {
    const server = `http://127.0.0.1:${port}`;
    await waitFor(() => fetch(`${server}/status`).then((r) => r.ok, () => false),
                  'WebKitWebDriver to answer');
    const driver = await new Builder().usingServer(server).withCapabilities({
      browserName: 'MiniBrowser',
      'webkitgtk:browserOptions': { binary: MINIBROWSER, args: ['--automation'] },
    }).build();
    return new WebKitSession(driver, stop, scratch);
  } catch (error) {
    await stop();
    throw error;
  }
}

// Starts `engine` with a fresh profile under `scratch` (a folder of its
// own): headless, or with `visible`, on the X server of DISPLAY and on the
// desktop's accessibility bus (MiniBrowser always shows its window, on an
// X server of its own).
export async function launch(engine, scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'blgrowth-')),
                             { visible = false } = {}) {
  switch (engine) {
  case 'chromium': return launchChromium(scratch, visible);
  case 'firefox': return launchFirefox(scratch, visible);
  case 'webkit': return launchWebKit(scratch);
  default: throw new Error(`unknown engine ${engine}; one of ${ENGINES.join(', ')}`);
  }
}
