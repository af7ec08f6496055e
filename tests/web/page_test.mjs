// The browser edition in one engine, driven from the keyboard and checked
// against the desktop program's own command line, by the one table of
// checks in page_checks.mjs.
//
//   node page_test.mjs ENGINE SITE_DIR BLGROWTH [SCREENSHOT.png]
//
// ENGINE is chromium, firefox or webkit; SITE_DIR the built site; BLGROWTH
// the native program. The page is loaded twice, from a local server on
// 127.0.0.1 and from the file itself (file://), and every check runs on
// each. The window after the first SOLVE from the server goes to
// SCREENSHOT. Needs BLGROWTH_NODE_MODULES (see node_packages.mjs). Exits 1
// on any failure, after a summary line; 2 when it cannot run.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import process from 'node:process';
import { pathToFileURL } from 'node:url';
import { ENGINES, launch } from './engines.mjs';
import { Native } from './native.mjs';
import { PAGE_CHECKS, Tally, WINDOW } from './page_checks.mjs';
import { serveSite } from './site_server.mjs';

const [engine, siteArg, program, screenshotArg] = process.argv.slice(2);
if (!ENGINES.includes(engine) || !siteArg || !program) {
  console.error(`usage: node page_test.mjs ${ENGINES.join('|')} SITE_DIR BLGROWTH [SCREENSHOT.png]`);
  process.exit(2);
}
const site = path.resolve(siteArg);
const native = new Native(path.resolve(program));
const screenshot = screenshotArg ? path.resolve(screenshotArg) : null;
if (screenshot) fs.mkdirSync(path.dirname(screenshot), { recursive: true });

const t = new Tally();
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), `blgrowth-page-${engine}-`));
const server = await serveSite(site);
let session = null;
try {
  const nativeFluids = native.fluids();
  session = await launch(engine, scratch);
  console.log(`${await session.version()}`);
  for (const note of session.notes) console.log(`  ${note}`);
  await session.setViewport(WINDOW.width, WINDOW.height);
  for (const url of [server.url(), pathToFileURL(path.join(site, 'index.html')).href]) {
    console.log(`-- ${url}`);
    await session.takeRequests();
    await session.open(url);
    const context = { s: session, native, nativeFluids, origin: server.origin, shared: {},
                      screenshot: url.startsWith(server.origin) ? screenshot : null };
    for (const [name, run] of PAGE_CHECKS) {
      t.prefix = `${engine}, ${url.split(':')[0]}: `;
      try {
        await run(t, context);
      } catch (error) {
        t.check(false, `${name}: ${error.stack ?? error}`);
      }
    }
  }
} catch (error) {
  t.check(false, `could not run: ${error.stack ?? error}`);
} finally {
  if (session) await session.close().catch(() => {});
  await server.stop();
  fs.rmSync(scratch, { recursive: true, force: true });
}
console.log(`page_test ${engine}: ${t.checks} checks, ${t.failed} failed`);
process.exit(t.failed ? 1 : 0);
