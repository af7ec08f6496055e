// The browser edition installable and offline, in Chromium: served from
// 127.0.0.1 and visited once, the page has a service worker that keeps the
// whole site and a manifest that makes it installable; with the server
// stopped, the page opens again and solves as the desktop program does; a
// new version of the site, served at the same address, replaces the old
// one in the cache, and is what opens offline from then on.
//
//   node offline_test.mjs SITE_DIR BLGROWTH ASSEMBLE_SITE SOURCE_DIR MODULE_JS ASSETS_DIR
//
// SITE_DIR is the built site, BLGROWTH the native program; the last four
// are web/assemble_site.py and its arguments, with which the test makes the
// new version: the same site with a changed style sheet. Needs
// BLGROWTH_NODE_MODULES. Exits 1 on any failure.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import process from 'node:process';
import { launch, waitFor } from './engines.mjs';
import { Native } from './native.mjs';
import { CASES, checkResult, Tally, WINDOW } from './page_checks.mjs';
import { serveSite } from './site_server.mjs';

const NEW_VERSION_MARK = '/* a new version of the site */';

const [siteArg, program, assemble, source, library, assets] = process.argv.slice(2);
if (!assets) {
  console.error('usage: node offline_test.mjs SITE_DIR BLGROWTH ASSEMBLE_SITE SOURCE_DIR MODULE_JS ASSETS_DIR');
  process.exit(2);
}

// The cache name and files a built site's service worker was given.
function workerSite(folder) {
  const worker = fs.readFileSync(path.join(folder, 'service-worker.js'), 'utf8');
  return JSON.parse(worker.match(/^const SITE = (\{.*\});$/m)[1]);
}

// Waits until the page is controlled by a service worker that has kept the
// site, and returns the caches it finds: { name: [paths] }.
function keptSite() {
  return navigator.serviceWorker.ready.then(async () => {
    if (!navigator.serviceWorker.controller) {
      await new Promise((resolve) =>
        navigator.serviceWorker.addEventListener('controllerchange', resolve, { once: true }));
    }
    const kept = {};
    for (const name of await caches.keys()) {
      const requests = await (await caches.open(name)).keys();
      kept[name] = requests.map((request) => new URL(request.url).pathname.replace(/^\//, './')).sort();
    }
    return kept;
  });
}

const t = new Tally();
const native = new Native(path.resolve(program));
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'blgrowth-offline-'));
const first = path.join(scratch, 'site');
fs.cpSync(path.resolve(siteArg), first, { recursive: true });
let server = await serveSite(first);
const port = Number(new URL(server.origin).port);
let session = null;
try {
  const nativeFluids = native.fluids();
  const context = { native, nativeFluids, shared: {} };
  const expected = (site) => ({ [site.cache]: site.files.map((f) => (f.startsWith('./') ? f : `./${f}`)).sort() });
  session = await launch('chromium', path.join(scratch, 'browser'));
  context.s = session;
  await session.setViewport(WINDOW.width, WINDOW.height);

  // Online, once.
  await session.open(server.url());
  const v1 = workerSite(first);
  t.equal(await session.evaluate(keptSite), expected(v1), 'the worker keeps every file of the site');
  const cdp = await session.page.createCDPSession();
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  t.equal(installabilityErrors, [], 'Chromium can install the page as an app');
  const manifest = await cdp.send('Page.getAppManifest');
  t.equal(manifest.errors, [], 'the manifest has no errors');
  t.check(JSON.parse(manifest.data).name.startsWith('blgrowth'), `the manifest names blgrowth: ${manifest.data}`);

  // The network gone: the server no longer answers at all.
  await server.stop();
  t.check(await fetch(server.url()).then(() => false, () => true), 'the server is gone');
  await session.open(server.url());
  await checkResult(t, context, CASES[0]);
  t.equal(await session.evaluate(() => location.href), server.url(), 'offline, the page at its address');

  // A new version at the same address replaces the old one.
  const changed = path.join(scratch, 'source');
  fs.cpSync(path.resolve(source), changed, { recursive: true });
  fs.appendFileSync(path.join(changed, 'style.css'), `\n${NEW_VERSION_MARK}\n`);
  const second = path.join(scratch, 'site-2');
  execFileSync('python3', [path.resolve(assemble), changed, path.resolve(library), path.resolve(assets),
                           second], { stdio: 'ignore' });
  const v2 = workerSite(second);
  t.check(v2.cache !== v1.cache, `a new version has a new cache name: ${v2.cache}, was ${v1.cache}`);
  server = await serveSite(second, port);
  await session.open(server.url());
  const kept = await waitFor(async () => {
    const caches = await session.evaluate(keptSite);
    return Object.keys(caches).length === 1 && caches[v2.cache] ? caches : null;
  }, 'the new version to take the old one\'s place');
  t.equal(kept, expected(v2), 'the new version alone is kept, every file of it');
  await server.stop();
  await session.open(server.url());
  t.check((await session.evaluate(() => fetch('style.css').then((r) => r.text()))).includes(NEW_VERSION_MARK),
          'offline, the new version opens');
  await checkResult(t, context, CASES[1]);
} catch (error) {
  t.check(false, `${error.stack ?? error}`);
} finally {
  if (session) await session.close().catch(() => {});
  await server.stop();
  fs.rmSync(scratch, { recursive: true, force: true });
}
console.log(`offline_test: ${t.checks} checks, ${t.failed} failed`);
process.exit(t.failed ? 1 : 0);
