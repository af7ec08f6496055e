// How fast the browser edition answers, in each browser engine, and the
// WebAssembly library under Node beside the native program.
//
//   node bench/web_speed.mjs SITE_DIR [--engines chromium,firefox,webkit] [--rounds N]
//                            [--node-module blgrowth.mjs --blgrowth BLGROWTH]
//
// Needs BLGROWTH_NODE_MODULES (tests/web/node_packages.mjs). Prints, per
// engine, for the site served from 127.0.0.1 (medians, ms):
// - SOLVE: from the click to the next animation frame (whose rendering
//   shows the result), beside a click that does nothing (velocity 0) in the
//   same page; clicks are made at the start of a frame, so only the
//   difference is the page's own work. ROUNDS (default 20) varying inputs.
// - Live: a drag of the gap slider over its range, a step a frame, with
//   "Solve while moving the sliders" on (Air and Freon 114, 1.00 m/s).
// - CSV: from the click on the CSV button to the file's bytes in hand (the
//   Blob the page hands to the browser, read whole), for Freon 114, 50 cm,
//   1.00 m/s (the longest CSV, 4.8 MB); 10 clicks.
// - Start: from navigation start to the page's "ready" mark (library
//   loaded, controls enabled), 5 loads each from the server and file://.
// With --node-module and --blgrowth, also the whole table (81,600 rows):
// the library under Node against `blgrowth --table`, alternately, 5 each.
// And the site's size. Not a test: it asserts nothing.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import process from 'node:process';
import { pathToFileURL } from 'node:url';
import zlib from 'node:zlib';
import { ENGINES, launch } from '../tests/web/engines.mjs';
import { serveSite } from '../tests/web/site_server.mjs';

const FLUIDS = ['Air', 'Water', 'Engine Oil 5w30', 'Freon 114', 'Gasoline', 'Kerosene', 'CO\u2082',
                'Transmission Oil (Type F)', 'Diesel Fuel', 'Marlotherm S'];
const LOADS = 5;
const CSV_CLICKS = 10;
const TABLE_RUNS = 5;

function options(argv) {
  const [site, ...rest] = argv;
  const named = { engines: ENGINES.join(), rounds: '20' };
  for (let i = 0; i < rest.length; i += 2) named[rest[i].replace(/^--/, '')] = rest[i + 1];
  if (!site) {
    console.error('usage: node bench/web_speed.mjs SITE_DIR [--engines LIST] [--rounds N] ' +
                  '[--node-module FILE --blgrowth PROGRAM]');
    process.exit(2);
  }
  return { site: path.resolve(site), ...named, rounds: Number(named.rounds),
           engines: named.engines.split(',') };
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const column = (rows, i) => median(rows.map((row) => row[i]));

// ------------------------------------------------------ inside the page
// Each function here is sent to the page as its source text, so each is
// whole in itself: none may call another of this file.

function readyTime() {
  return performance.getEntriesByName('blgrowth-ready')[0].startTime;
}

// One SOLVE: the click at the start of a frame, then the next frame and a
// task queued from it, which runs once that frame has been rendered.
function timeOneSolve(fluid, gap, velocity) {
  const byId = (id) => document.getElementById(id);
  byId('fluid').value = fluid;
  byId('gap').value = gap;
  byId('velocity').value = velocity;
  return new Promise((resolve) => requestAnimationFrame(() => {
    const start = performance.now();
    byId('solve').click();
    const handled = performance.now();
    requestAnimationFrame(() => {
      const frame = performance.now();
      const channel = new MessageChannel();
      channel.port1.onmessage = () => resolve([handled - start, frame - start, performance.now() - start]);
      channel.port2.postMessage(0);
    });
  }));
}

// One step of the gap slider with "Solve while moving the sliders" on: the
// step (its input event) at the start of a frame, then as for a SOLVE.
function timeOneLiveStep(fluid, gap, velocity) {
  const byId = (id) => document.getElementById(id);
  if (!byId('live').checked) byId('live').click();
  byId('fluid').value = fluid;
  byId('velocity').value = velocity;
  return new Promise((resolve) => requestAnimationFrame(() => {
    const start = performance.now();
    byId('gap').value = gap;
    byId('gap').dispatchEvent(new Event('input', { bubbles: true }));
    const handled = performance.now();
    requestAnimationFrame(() => {
      const frame = performance.now();
      const channel = new MessageChannel();
      channel.port1.onmessage = () => resolve([handled - start, frame - start, performance.now() - start]);
      channel.port2.postMessage(0);
    });
  }));
}

// One CSV save: the click at the start of a frame, to the bytes of the Blob
// the page hands to URL.createObjectURL, read whole.
function timeOneCsv() {
  if (!window.benchBlobs) {
    window.benchBlobs = [];
    const createObjectURL = URL.createObjectURL.bind(URL);
    URL.createObjectURL = (blob) => {
      window.benchBlobs.push(blob);
      return createObjectURL(blob);
    };
  }
  return new Promise((resolve) => requestAnimationFrame(async () => {
    const start = performance.now();
    document.getElementById('download-csv').click();
    const bytes = await window.benchBlobs.pop().arrayBuffer();
    resolve([performance.now() - start, bytes.byteLength]);
  }));
}

// ------------------------------------------------------------- measuring

// Chromium alone tells when a download is whole on disk (the DevTools
// protocol's download events): from the click, made from here, to that
// event, a round trip to the page included. The first click is timed too,
// beside the median of the others.
async function timeCsvFiles(session) {
  const cdp = await session.browser.target().createCDPSession();
  await cdp.send('Browser.setDownloadBehavior',
                 { behavior: 'allowAndName', downloadPath: session.downloads, eventsEnabled: true });
  const times = [];
  for (let i = 0; i < CSV_CLICKS; ++i) {
    const done = new Promise((resolve) => {
      const listener = (event) => {
        if (event.state !== 'completed') return;
        cdp.off('Browser.downloadProgress', listener);
        resolve(performance.now());
      };
      cdp.on('Browser.downloadProgress', listener);
    });
    const start = performance.now();
    await session.evaluate(() => document.getElementById('download-csv').click());
    times.push((await done) - start);
  }
  await cdp.detach();
  return times;
}

async function measureEngine(engine, site, rounds) {
  const server = await serveSite(site);
  const session = await launch(engine);
  try {
    await session.setViewport(1590, 1450);
    const starts = {};
    for (const [origin, url] of [['server', server.url()],
                                 ['file://', pathToFileURL(path.join(site, 'index.html')).href]]) {
      starts[origin] = [];
      for (let i = 0; i < LOADS; ++i) {
        await session.open(url);
        starts[origin].push(await session.evaluate(readyTime));
      }
    }
    await session.open(server.url());
    const solve = [];
    const idle = [];
    for (let i = -3; i < rounds; ++i) { // three to warm up: the first calls, the fonts
      const inputs = [FLUIDS[(i + 3) % FLUIDS.length], 1 + ((i + 3) * 7) % 50, 1 + ((i + 3) * 37) % 100];
      const busy = await session.evaluate(timeOneSolve, ...inputs);
      const nothing = await session.evaluate(timeOneSolve, inputs[0], inputs[1], 0);
      if (i >= 0) {
        solve.push(busy);
        idle.push(nothing);
      }
    }
    // A drag across the gap slider's whole range, a step a frame, solving
    // live: Air and Freon 114 (the slowest to solve) at 1.00 m/s.
    const live = {};
    for (const fluid of ['Air', 'Freon 114']) {
      live[fluid] = [];
      for (let gap = 0; gap <= 50; ++gap) live[fluid].push(await session.evaluate(timeOneLiveStep, fluid, gap, 100));
      live[fluid] = live[fluid].slice(1);
    }
    await session.evaluate(() => document.getElementById('live').click());
    await session.evaluate(timeOneSolve, 'Freon 114', 50, 100);
    const csv = [];
    for (let i = -1; i < CSV_CLICKS; ++i) {
      const timing = await session.evaluate(timeOneCsv);
      if (i >= 0) csv.push(timing);
    }
    const csvFile = engine === 'chromium' ? await timeCsvFiles(session) : null;
    return { version: await session.version(), starts, solve, idle, live, csv, csvFile };
  } finally {
    await session.close();
    await server.stop();
  }
}

async function timeTable(nodeModule, program) {
  const { default: create } = await import(pathToFileURL(path.resolve(nodeModule)).href);
  return create().then((core) => {
    core.solutionTable('');
    const wasm = [];
    const native = [];
    for (let i = 0; i < TABLE_RUNS; ++i) {
      let start = performance.now();
      core.solutionTable('');
      wasm.push(performance.now() - start);
      start = performance.now();
      spawnSync(program, ['--table', '--output', '/dev/null'], { stdio: 'ignore' });
      native.push(performance.now() - start);
    }
    return { wasm, native };
  });
}

function siteSize(site) {
  const files = fs.readdirSync(site, { recursive: true })
    .filter((name) => fs.statSync(path.join(site, name)).isFile())
    .map((name) => fs.readFileSync(path.join(site, name)));
  const total = files.reduce((sum, data) => sum + data.length, 0);
  const zipped = files.reduce((sum, data) => sum + zlib.gzipSync(data, { level: 9 }).length, 0);
  return { count: files.length, total, zipped };
}

const o = options(process.argv.slice(2));
for (const engine of o.engines) {
  const r = await measureEngine(engine, o.site, o.rounds);
  console.log(`${r.version}: ${o.rounds} SOLVEs of varying inputs (medians, ms)`);
  console.log(`  ${''.padEnd(34)} ${'handler'.padStart(8)} ${'to frame'.padStart(9)} ${'after frame'.padStart(12)}`);
  for (const [name, rows] of [['SOLVE with a result', r.solve], ['SOLVE at velocity 0 (nothing)', r.idle]]) {
    console.log(`  ${name.padEnd(34)} ${column(rows, 0).toFixed(2).padStart(8)} ` +
                `${column(rows, 1).toFixed(2).padStart(9)} ${column(rows, 2).toFixed(2).padStart(12)}`);
  }
  console.log(`  ${'difference, the work of the page'.padEnd(34)} ` +
              [0, 1, 2].map((i) => (column(r.solve, i) - column(r.idle, i)).toFixed(2)
                .padStart(i ? (i === 1 ? 9 : 12) : 8)).join(' '));
  for (const [fluid, rows] of Object.entries(r.live)) {
    const name = `live gap step, ${fluid}, 1.00 m/s`;
    console.log(`  ${name.padEnd(34)} ${column(rows, 0).toFixed(2).padStart(8)} ` +
                `${column(rows, 1).toFixed(2).padStart(9)} ${column(rows, 2).toFixed(2).padStart(12)}` +
                ` (slowest handler ${Math.max(...rows.map((row) => row[0])).toFixed(2)})`);
  }
  console.log(`  CSV, click to its bytes (${r.csv[0][1]} bytes): median ${column(r.csv, 0).toFixed(1)} ms, ` +
              `fastest ${Math.min(...r.csv.map((c) => c[0])).toFixed(1)}, slowest ` +
              `${Math.max(...r.csv.map((c) => c[0])).toFixed(1)}`);
  if (r.csvFile) {
    console.log(`  CSV, click to the downloaded file whole on disk: first ${r.csvFile[0].toFixed(1)} ms, ` +
                `median of the others ${median(r.csvFile.slice(1)).toFixed(1)} ms`);
  }
  for (const [origin, times] of Object.entries(r.starts)) {
    console.log(`  start from ${origin.padEnd(8)} to ready (first SOLVE possible) ${median(times).toFixed(1)} ms`);
  }
}
if (o['node-module'] && o.blgrowth) {
  const table = await timeTable(o['node-module'], o.blgrowth);
  const wasm = median(table.wasm);
  const native = median(table.native);
  console.log(`Whole table (81,600 rows), medians of ${TABLE_RUNS}, alternately: WebAssembly under Node ` +
              `${process.version} ${wasm.toFixed(0)} ms, native ${native.toFixed(0)} ms ` +
              `(ratio ${(wasm / native).toFixed(2)})`);
}
const size = siteSize(o.site);
console.log(`Site: ${size.count} files, ${size.total} bytes, ${size.zipped} bytes with each file gzip -9`);
