// Compares what the WebAssembly build answers under Node with what the
// desktop program writes, byte for byte.
//
//   node matches_native.mjs MODULE.mjs BLGROWTH table
//   node matches_native.mjs MODULE.mjs BLGROWTH series FLUID GAP_CM VELOCITY [FLUID GAP_CM VELOCITY ...]
//   node matches_native.mjs MODULE.mjs BLGROWTH summary FLUID GAP_CM VELOCITY [...]
//   node matches_native.mjs MODULE.mjs BLGROWTH pow02 FIXTURES.h
//
// MODULE.mjs is the module of web/wasm (blgrowth.mjs), the very file the
// site carries; BLGROWTH the desktop program. FIXTURES.h is
// tests/pow02fixtures.h: the window inputs whose Rex^0.2 lies nearest a
// rounding boundary, with the bits MPFR gives (the desktop's model tests
// hold the same table), which the module's power must give too. GAP_CM and VELOCITY are slider
// readings (cm, hundredths of a m/s). On a difference it prints the first differing line of each side and
// how many CSV fields differ, and exits 1; a failure to run exits 2.
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import process from 'node:process';
import { pathToFileURL } from 'node:url';

const MAX_OUTPUT = 256 * 1024 * 1024; // bytes; the table is about 6 MB

function usage(message) {
  console.error(`matches_native.mjs: ${message}`);
  process.exit(2);
}

// The desktop program's standard output for these arguments, as bytes.
function runNative(program, args) {
  try {
    return execFileSync(program, args, {
      maxBuffer: MAX_OUTPUT,
      env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' },
      stdio: ['ignore', 'pipe', 'inherit'],
    });
  } catch (error) {
    usage(`${program} ${args.join(' ')} failed: ${error.message}`);
  }
}

// Compares two CSV texts; returns whether they are the same bytes, after
// describing the first difference and counting the fields that differ.
function compare(label, wasmText, nativeBytes) {
  const wasmBytes = Buffer.from(wasmText, 'utf8');
  if (wasmBytes.equals(nativeBytes)) {
    console.log(`${label}: ${nativeBytes.length} bytes, the same`);
    return true;
  }
  const wasmLines = wasmBytes.toString('utf8').split('\r\n');
  const nativeLines = nativeBytes.toString('utf8').split('\r\n');
  let first = -1;
  let fields = 0;
  let differingFields = 0;
  for (let i = 0; i < Math.max(wasmLines.length, nativeLines.length); ++i) {
    const w = (wasmLines[i] ?? '').split(',');
    const n = (nativeLines[i] ?? '').split(',');
    for (let j = 0; j < Math.max(w.length, n.length); ++j) {
      ++fields;
      if (w[j] !== n[j]) ++differingFields;
    }
    if (first < 0 && wasmLines[i] !== nativeLines[i]) first = i;
  }
  console.log(`${label}: DIFFERENT (${wasmBytes.length} bytes from WebAssembly, ` +
              `${nativeBytes.length} native)`);
  console.log(`  first difference on line ${first + 1}:`);
  console.log(`    WebAssembly: ${JSON.stringify(wasmLines[first] ?? null)}`);
  console.log(`    native:      ${JSON.stringify(nativeLines[first] ?? null)}`);
  console.log(`  ${differingFields} of ${fields} fields differ`);
  return false;
}

// A C hexadecimal floating literal ("0x1.8p+4") as the double it names; the
// fixtures' values are normal doubles, so every step here is exact.
function hexDouble(text) {
  const match = /^0x([0-9a-f]+)(?:\.([0-9a-f]*))?p([+-]\d+)$/i.exec(text);
  if (!match) usage(`not a hex double: ${text}`);
  const fraction = match[2] ?? '';
  const significand = Number(BigInt(`0x${match[1]}${fraction}`));
  return significand * 2 ** (Number(match[3]) - 4 * fraction.length);
}

function bitsOf(x) {
  return new BigUint64Array(new Float64Array([x]).buffer)[0].toString(16).padStart(16, '0');
}

const [modulePath, program, what, ...rest] = process.argv.slice(2);
if (!modulePath || !program || !what) usage('expected MODULE.mjs BLGROWTH table|series ...');

const { default: createBlgrowth } = await import(pathToFileURL(path.resolve(modulePath)).href);
const core = await createBlgrowth();

let same = true;
if (what === 'table') {
  same = compare('table', core.solutionTable(''), runNative(program, ['--table']));
} else if (what === 'series') {
  if (rest.length === 0 || rest.length % 3 !== 0) usage('series needs FLUID GAP_CM VELOCITY triples');
  for (let i = 0; i < rest.length; i += 3) {
    const [fluid, gap, velocity] = [rest[i], Number(rest[i + 1]), Number(rest[i + 2])];
    const csv = core.seriesCsv(fluid, gap, velocity);
    if (csv === '') usage(`no result for ${fluid}, ${gap} cm, ${velocity} hundredths of a m/s`);
    const native = runNative(program, ['--fluid', fluid, '--gap', String(gap),
                                       '--velocity', String(velocity / 100), '--csv', '-']);
    same = compare(`${fluid}, ${gap} cm, ${velocity / 100} m/s`, csv, native) && same;
  }
} else if (what === 'summary') {
  // The text summary rounds lengths as the readout does; the JSON carries
  // the doubles: both as the command line writes them.
  if (rest.length === 0 || rest.length % 3 !== 0) usage('summary needs FLUID GAP_CM VELOCITY triples');
  for (let i = 0; i < rest.length; i += 3) {
    const [fluid, gap, velocity] = [rest[i], Number(rest[i + 1]), Number(rest[i + 2])];
    const args = ['--fluid', fluid, '--gap', String(gap), '--velocity', String(velocity / 100)];
    for (const json of [false, true]) {
      const text = core.summary(fluid, gap, velocity, json);
      if (text === '') usage(`no result for ${fluid}, ${gap} cm, ${velocity} hundredths of a m/s`);
      const native = runNative(program, json ? [...args, '--json'] : args);
      same = compare(`${fluid}, ${gap} cm, ${velocity / 100} m/s${json ? ', JSON' : ''}`, text,
                     native) && same;
    }
  }
} else if (what === 'pow02') {
  if (rest.length !== 1) usage('pow02 needs the fixtures file');
  const pairs = [...readFileSync(rest[0], 'utf8')
    .matchAll(/\{(0x[0-9a-f.]+p[+-]\d+), (0x[0-9a-f.]+p[+-]\d+)\}/gi)];
  if (pairs.length === 0) usage(`no fixtures in ${rest[0]}`);
  let differing = 0;
  for (const [, x, power] of pairs) {
    const [got, expected] = [bitsOf(core.pow02(hexDouble(x))), bitsOf(hexDouble(power))];
    if (got !== expected) {
      ++differing;
      console.log(`  ${x}: WebAssembly ${got}, MPFR ${expected}`);
    }
  }
  console.log(`pow02: ${pairs.length} fixtures, ${differing} differ from MPFR's bits`);
  same = differing === 0;
} else {
  usage(`unknown comparison "${what}"`);
}
process.exit(same ? 0 : 1);
