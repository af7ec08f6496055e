// The one table of checks the page must pass, in every engine and from
// every origin: driven from the keyboard, checked against the desktop
// program's own command line. Each entry is a named step run in order on
// one open page; a step that throws counts as a failure and the next runs.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { isDeepStrictEqual } from 'node:util';
import { checkAccessibility } from './audit.mjs';
import { waitFor } from './engines.mjs';
import { velocityText } from './native.mjs';
import { readPng } from './png.mjs';

// The desktop window's size, in CSS pixels.
export const WINDOW = { width: 1590, height: 1450 };

// Desktop values for a few cases, each checked against the native program:
// name, fluid, gap (cm), velocity slider (hundredths).
export const CASES = [
  ['air-widest', 'Air', 50, 100],
  ['engine-oil-narrow', 'Engine Oil 5w30', 1, 100],
  ['transmission-oil-after-it', 'Transmission Oil (Type F)', 1, 100],
  ['freon-slowest', 'Freon 114', 50, 1],
  ['water-gap-0', 'Water', 0, 35],
];
// Saved as CSV and compared byte for byte with the native program: the
// inputs whose pow-heavy turbulent samples differ first, if anywhere.
const CSV_CASES = new Set(['air-widest', 'freon-slowest', 'engine-oil-narrow']);

// Phones held upright, in CSS pixels at 2 device pixels each, touch-driven
// where the engine emulates touch.
const PHONES = [[360, 800], [390, 844]];
// The figure's smallest text on a phone, rendered: at least 12 px. The
// figure is drawn upright for it, where the desktop's figure merely scaled
// to a phone's width would give 5 px.
const SMALLEST_FIGURE_TEXT = 12; // px
// WCAG 2.5.8: every control a target of at least 24 x 24 px.
const SMALLEST_TARGET = 24; // px
// A page's own timers (the announcement after a slider rests) may run late
// on a busy machine: how long a check waits for them, in ms.
const ANNOUNCED_WITHIN = 10_000;

// Counts checks and failures; prints each failure as it happens.
export class Tally {
  constructor() {
    this.checks = 0;
    this.failed = 0;
    this.prefix = '';
  }

  check(condition, what) {
    this.checks += 1;
    if (!condition) {
      this.failed += 1;
      console.log(`FAIL: ${this.prefix}${what}`);
    }
    return Boolean(condition);
  }

  equal(actual, expected, what) {
    return this.check(isDeepStrictEqual(actual, expected),
                      `${what}: got ${JSON.stringify(actual)}, expected ${JSON.stringify(expected)}`);
  }
}

// ---------------------------------------------------------------- driving

// Where the element `id` lies from the focus, in document (and so tab)
// order: "here", "before" or "after".
function whereFromFocus(id) {
  const focused = document.activeElement;
  if (focused?.id === id) return 'here';
  if (!focused || focused === document.body) return 'after';
  const target = document.getElementById(id);
  return focused.compareDocumentPosition(target) & Node.DOCUMENT_POSITION_PRECEDING ? 'before' : 'after';
}

// Moves the focus to the element with Tab or Shift+Tab alone, never past
// the page's last control: beyond it the focus leaves the page for the
// browser's own controls (in Firefox the page then no longer has the
// system focus, and Enter on a button does not press it).
export async function tabTo(s, id) {
  for (let i = 0; i < 16; ++i) {
    const where = await s.evaluate(whereFromFocus, id);
    if (where === 'here') return;
    await s.press(where === 'before' ? 'Shift+Tab' : 'Tab');
  }
  throw new Error(`Tab never reached #${id}`);
}

const times = (n, key) => Array(n).fill(key);

async function setInputs(s, fluids, fluid, gap, hundredths) {
  await tabTo(s, 'gap');
  await s.press('Home', ...times(gap, 'ArrowRight'));
  await tabTo(s, 'velocity');
  await s.press(...(hundredths === 100 ? ['End'] : ['Home', ...times(hundredths, 'ArrowRight')]));
  await tabTo(s, 'fluid');
  await s.press('Home', ...times(fluids.indexOf(fluid), 'ArrowDown'));
}

// SOLVE with Enter; a click handler runs to its end before the next script.
async function solveByKeyboard(s) {
  await tabTo(s, 'solve');
  await s.press('Enter');
  await s.evaluate(() => 0);
}

function pageState() {
  const svg = document.querySelector('#figure-box svg');
  const live = document.getElementById('announcer');
  // A node's identity survives between calls only as a mark on it.
  const liveNode = live.firstChild;
  if (liveNode && !liveNode.dataset.mark) liveNode.dataset.mark = String(Math.random());
  const byId = (id) => document.getElementById(id);
  return {
    figures: document.querySelectorAll('#figure-box svg').length,
    figure: svg ? svg.outerHTML : null,
    live: live.textContent,
    liveNode: liveNode ? liveNode.dataset.mark : null,
    gap: byId('gap').value,
    velocity: byId('velocity').value,
    velocityReading: byId('velocity-reading').textContent,
    velocityValueText: byId('velocity').getAttribute('aria-valuetext'),
    fluid: byId('fluid').value,
    downloadsEnabled: !byId('download-csv').disabled,
    figureTexts: svg ? [...svg.querySelectorAll('text')].map((t) => t.textContent) : [],
  };
}

// Every <text> of an SVG document, as the browser's XML parser reads it.
function svgTexts(svgText) {
  const doc = new DOMParser().parseFromString(svgText, 'image/svg+xml');
  return [...doc.getElementsByTagNameNS('http://www.w3.org/2000/svg', 'text')]
    .map((text) => text.textContent);
}

const sorted = (list) => [...list].sort();

// ----------------------------------------------------------------- checks

async function checkTexts(t, { s, nativeFluids }) {
  const page = await s.evaluate(() => {
    const byId = (id) => document.getElementById(id);
    const described = (id) => {
      const ref = byId(id).getAttribute('aria-describedby');
      return ref ? byId(ref).textContent : '';
    };
    const banner = byId('banner').getBoundingClientRect();
    return {
      fluids: [...byId('fluid').options].map((o) => o.value),
      fluid: byId('fluid').value,
      heading: byId('heading').textContent,
      description: byId('description').textContent,
      descriptionWhiteSpace: getComputedStyle(byId('description')).whiteSpace,
      described: ['gap', 'velocity', 'fluid', 'solve'].map(described),
      solve: byId('solve').textContent,
      labels: ['gap', 'velocity', 'fluid'].map((id) => document.querySelector(`label[for=${id}]`).textContent),
      banner: [byId('banner-image').naturalWidth, byId('banner-image').naturalHeight,
               byId('banner-image').alt, Math.round(banner.width), Math.round(banner.height)],
    };
  });
  t.equal(page.fluids, nativeFluids, "fluid menu lists the desktop's sixteen fluids in table order");
  t.equal(page.fluid, 'Air', 'fluid chosen at start');
  t.equal(page.heading, 'Boundary Layer Growth between two Parallel Plates', 'heading');
  const lines = page.description.split('\n');
  t.equal(lines.length, 9, 'description lines');
  t.check(page.description.includes('mateirial'), 'description keeps its spelling');
  t.check(lines[2].startsWith(' ') && lines[2].endsWith(' '),
          'description keeps leading and trailing spaces');
  t.equal(page.descriptionWhiteSpace, 'pre', 'description shown with its spaces');
  t.check(page.described.every(Boolean), `every input has a description: ${page.described}`);
  t.check(page.described[0].startsWith('Gap between the two plates'), "gap slider's description");
  t.equal(page.solve, 'SOLVE', 'SOLVE button');
  t.equal(page.labels, ['Distance between Plates, H(cm):', 'Inlet Fluid Velocity, u(m/s):',
                        'Choose a Fluid:'], 'captions labelling the inputs');
  t.equal(page.banner, [530, 128, 'blgrowth logo', 550, 120], 'banner picture, its name and box');

  // The inputs as the engine's accessibility tree names them.
  for (const [id, roles, name] of [
    ['gap', ['slider'], 'Distance between plates, centimetres'],
    ['velocity', ['slider'], 'Inlet fluid velocity, metres per second'],
    // WebKit, as Safari does on the Mac, calls a drop-down menu a pop-up
    // button.
    ['fluid', ['combobox', 'button'], 'Fluid'],
    ['solve', ['button'], 'SOLVE'],
  ]) {
    t.equal(await s.accessibleIds(roles, name), [id], `accessible ${roles[0]} named "${name}"`);
  }
}

// The page looks as the window does, and its sliders read as the window's:
// the heading red, bold, 20 pt (26.67 px at 96 px per inch), the captions
// 12 pt bold, the description 15 pt, all three in Times first; the gap 0 to
// 50 cm and the velocity 0 to 100 hundredths of a m/s, in whole steps, both
// at 0 at start.
async function checkLookAndRanges(t, { s }) {
  const page = await s.evaluate(() => {
    const look = (id) => {
      const style = getComputedStyle(document.getElementById(id));
      return [style.color, style.fontWeight, Number.parseFloat(style.fontSize).toFixed(2),
              style.fontFamily.split(',')[0].trim()];
    };
    const range = (id) => {
      const input = document.getElementById(id);
      return [input.min, input.max, input.step, input.value];
    };
    // What the style sheet itself says of the custom properties the
    // library sets at start-up (on the root element's inline style): the
    // value each had before the library loaded, or '' where the sheet
    // leaves it to the library; beside the library's value.
    const sheetsOwn = () => {
      const root = document.documentElement;
      const set = [...root.style].filter((name) => name.startsWith('--'));
      const found = {};
      for (const name of set) {
        const fromLibrary = root.style.getPropertyValue(name);
        root.style.removeProperty(name);
        const fromSheet = getComputedStyle(root).getPropertyValue(name).trim();
        root.style.setProperty(name, fromLibrary);
        if (fromSheet) found[name] = [fromSheet, fromLibrary.trim()];
      }
      return found;
    };
    return {
      heading: look('heading'),
      captions: ['gap-caption', 'velocity-caption', 'fluid-caption'].map(look),
      description: look('description'),
      background: getComputedStyle(document.body).backgroundColor,
      ranges: [range('gap'), range('velocity')],
      beforeLoad: sheetsOwn(),
    };
  });
  // The ground, the one part of the look that shows before the library
  // loads, is in the sheet too, and is the library's.
  t.equal(Object.keys(page.beforeLoad), ['--background'], 'the sheet says the ground alone');
  for (const [name, [fromSheet, fromLibrary]] of Object.entries(page.beforeLoad))
    t.equal(fromSheet, fromLibrary, `${name} before the library loads is the library's`);
  t.equal(page.heading, ['rgb(255, 0, 0)', '700', '26.67', 'Times'], 'heading: red, bold, 20 pt, Times');
  t.equal(page.captions, Array(3).fill(['rgb(0, 0, 0)', '700', '16.00', 'Times']),
          'captions: black, bold, 12 pt, Times');
  t.equal(page.description, ['rgb(0, 0, 0)', '400', '20.00', 'Times'], 'description: black, 15 pt, Times');
  t.equal(page.background, 'rgb(255, 255, 255)', 'white ground');
  t.equal(page.ranges, [['0', '50', '1', '0'], ['0', '100', '1', '0']],
          "sliders' ranges and start: gap 0..50, velocity 0..100, whole steps, at 0");
}

// The sliders and the banner's picture as the window draws them, in page
// pixels at the window's size: the gap slider's place is (30, 75) and the
// velocity's (30, 140); each reading stands below the 1 px focus ring, each
// trough 1 + 14 + 2 px below the place and 17 px thick; the picture one
// pixel right of its box, which stands at x 10.
async function checkSlidersAndBanner(t, { s }) {
  const page = await s.evaluate(() => {
    const box = (id) => {
      const r = document.getElementById(id).getBoundingClientRect();
      return [r.left + scrollX, r.top + scrollY, r.height].map(Math.round);
    };
    return {
      readings: [box('gap-reading')[1], box('velocity-reading')[1]],
      troughs: [box('gap'), box('velocity')],
      picture: [box('banner')[0], box('banner-image')[0]],
    };
  });
  t.equal(page.readings, [76, 141], 'slider readings below the focus ring');
  t.equal(page.troughs, [[30, 92, 17], [30, 157, 17]], "troughs where the window's are, as thick");
  t.equal(page.picture, [10, 11], "banner picture one pixel in from its box's edge");
}

async function checkNothingAtStart(t, { s }) {
  // Right after start the velocity is 0: SOLVE shows nothing.
  await solveByKeyboard(s);
  const state = await s.evaluate(pageState);
  t.equal([state.figures, state.live, state.downloadsEnabled], [0, '', false],
          'SOLVE at start (velocity 0) shows nothing');
}

export async function checkResult(t, { s, native, nativeFluids, screenshot }, [name, fluid, gap, hundredths]) {
  await setInputs(s, nativeFluids, fluid, gap, hundredths);
  await solveByKeyboard(s);
  if (screenshot && name === 'air-widest') await s.screenshot(screenshot);
  const expected = native.summary(fluid, gap, hundredths);
  const entry = expected['Entry length'].replace(/ m$/, '');
  const state = await s.evaluate(pageState);
  t.equal([state.fluid, state.gap, state.velocity], [fluid, String(gap), String(hundredths)],
          `${name}: inputs set from the keyboard`);
  t.equal(state.velocityReading, velocityText(hundredths), `${name}: velocity reading`);
  t.equal(state.velocityValueText, `${velocityText(hundredths)} m/s`,
          `${name}: velocity slider's value text`);
  t.equal(state.figures, 1, `${name}: one figure shown`);
  t.equal(state.figureTexts.slice(-6, -3), ['Entry Length = ', entry, 'm'],
          `${name}: readout shows the desktop's value ${entry}`);
  t.equal(state.live, `Entry length ${entry} metres`, `${name}: announced readout`);
  // Chromium calls ARIA's "img" by its newer name, "image".
  t.equal(await s.accessibleIds(['img', 'image'], 'Boundary-layer growth plot'), ['svg'],
          `${name}: the plot is an image named "Boundary-layer growth plot"`);
  const description = await s.evaluate(() => {
    const svg = document.querySelector('#figure-box svg');
    return document.getElementById(svg.getAttribute('aria-describedby')).textContent;
  });
  const start = `${fluid}, gap ${gap} cm, inlet velocity ${velocityText(hundredths)} m/s.`;
  t.check(description.startsWith(start), `${name}: plot description starts ${start}: ${description}`);
  t.check(description.includes(`transition begins at ${expected['Transition begins at']}`),
          `${name}: plot description gives the transition at ${expected['Transition begins at']}`);
  t.check(description.includes(`fully developed at ${entry} m`),
          `${name}: plot description gives the entry length ${entry} m`);
}

async function checkSaved(t, { s, native }, [name, fluid, gap, hundredths]) {
  const labels = await s.evaluate(
    () => [...document.querySelectorAll('#downloads button')].map((b) => b.getAttribute('aria-label')));
  t.check(['SVG', 'PNG', 'CSV'].every((kind) => labels.some((label) => label.includes(kind))),
          `${name}: download buttons named SVG, PNG, CSV: ${labels}`);
  const kinds = ['svg', 'png', ...(CSV_CASES.has(name) ? ['csv'] : [])];
  await s.clearSaved();
  for (const kind of kinds) {
    await tabTo(s, `download-${kind}`);
    await s.press('Enter');
  }
  const saved = Object.fromEntries((await s.saved(kinds.length))
    .map((file) => [file.name.split('.').pop(), file]));
  t.equal(sorted(Object.keys(saved)), sorted(kinds), `${name}: downloads arrived`);
  for (const [kind, file] of Object.entries(saved)) {
    t.check(file.name.startsWith('blgrowth-') && file.name.includes(`gap${gap}cm`) &&
            file.name.endsWith(`${velocityText(hundredths)}ms.${kind}`), `${name}: file name ${file.name}`);
  }
  if (saved.svg) {
    const text = saved.svg.bytes.toString('utf8');
    const words = sorted(await s.evaluate(svgTexts, text));
    const desktop = sorted(await s.evaluate(svgTexts, native.figureSvg(fluid, gap, hundredths)));
    t.equal(words, desktop,
            `${name}: saved SVG has the texts of the desktop's saved figure, tick labels included`);
    const entry = native.summary(fluid, gap, hundredths)['Entry length'].replace(/ m$/, '');
    for (const word of ['Entry Length = ', entry, 'm', 'Top Plate', 'Bottom Plate',
                        'length down plate (m)', 'Laminar', 'Distance between plates(m)', '0', '5']) {
      t.check(words.includes(word), `${name}: saved SVG has the text ${word}`);
    }
    t.check(/<svg[^>]* viewBox="0 0 1000 510"/.test(text), `${name}: saved SVG is the 1000 x 510 figure`);
    t.check(!text.includes('class=') && !text.includes('<style'),
            `${name}: saved SVG carries its styles inline`);
  }
  if (saved.png) {
    const png = readPng(saved.png.bytes);
    t.equal([png.width, png.height], [2000, 1020], `${name}: PNG at twice the figure's size`);
    // Figure points (scaled by 2): inside the top plate bar, away from its
    // caption; the white margin left of the plot area.
    t.equal(png.pixel(2 * 600, 2 * 40), [255, 185, 15], `${name}: PNG has the top plate bar`);
    t.equal(png.pixel(2 * 20, 2 * 300), [255, 255, 255], `${name}: PNG background white`);
  }
  if (saved.csv) {
    const expected = native.csv(fluid, gap, hundredths);
    const actual = saved.csv.bytes;
    if (!t.check(actual.equals(expected), `${name}: CSV equals the desktop's --csv byte for byte ` +
                 `(${actual.length} vs ${expected.length} bytes)`)) {
      const a = actual.toString().split('\r\n');
      const b = expected.toString().split('\r\n');
      const row = a.findIndex((line, i) => line !== b[i]);
      console.log(`  first difference, row ${row}: page ${a[row]}, desktop ${b[row]}`);
    }
  }
}

// Screens many students have, width x height in CSS pixels at so many
// device pixels each: laptops at 1366 x 768 and 1280 x 720, a 2560 x 1440
// laptop at 200 % (1280 x 720 CSS pixels), and a projector's 1920 x 1080.
const SCREENS = [[1366, 768, 1], [1280, 720, 1], [1280, 720, 2], [1920, 1080, 1]];

// With a result shown, the page fits each screen without sideways
// scrolling and cuts nothing off at the side (the figure shrinks or moves
// below the inputs), and at a projector's 1920 x 1080 the figure grows with
// the page. Where an engine cannot emulate a device pixel ratio, the
// 200 % screen is checked at its CSS size, and the session says so.
async function checkScreenSizes(t, { s }) {
  const widths = {};
  for (const [width, height, ratio] of SCREENS) {
    const where = `${width} x ${height} at ${ratio} device px per CSS px`;
    await s.setViewport(width, height, { ratio });
    const size = await s.evaluate(() => {
      const e = document.documentElement;
      const box = (element) => {
        const r = element.getBoundingClientRect();
        return { left: r.left, right: r.right };
      };
      const svg = document.querySelector('#figure-box svg');
      return {
        scrollWidth: e.scrollWidth, clientWidth: e.clientWidth, ratio: devicePixelRatio,
        width: svg.getBoundingClientRect().width,
        parts: [['figure', svg], ...['inputs', 'description', 'banner']
          .map((id) => [id, document.getElementById(id)])]
          .map(([name, element]) => ({ name, ...box(element) })),
      };
    });
    if (s.emulatesPixelRatio) t.equal(size.ratio, ratio, `the device pixel ratio at ${where}`);
    t.check(size.scrollWidth <= size.clientWidth,
            `no sideways scrolling at ${where}: ${size.scrollWidth} > ${size.clientWidth}`);
    t.equal(size.parts.filter((p) => p.left < -0.5 || p.right > size.clientWidth + 0.5)
      .map((p) => `${p.name} ${p.left.toFixed(1)}..${p.right.toFixed(1)}`), [],
            `parts cut off at the side at ${where}`);
    widths[`${width}x${ratio}`] = size.width;
  }
  t.check(widths['1920x1'] >= widths['1366x1'],
          `the figure no smaller on a wider screen: ${JSON.stringify(widths)}`);
  await s.setViewport(WINDOW.width, WINDOW.height);
}

// The span menu: applied at once to the figure shown, without a new SOLVE,
// the figure the desktop's --span draws, and remembered for the next visit.
async function checkSpan(t, { s, native, nativeFluids }) {
  const [name, fluid, gap, hundredths] = CASES[0];
  await setInputs(s, nativeFluids, fluid, gap, hundredths);
  await solveByKeyboard(s);
  const labels = await s.evaluate(() => [...document.getElementById('span').options].map((o) => o.text));
  t.equal(labels, ['First 5 m', 'To where the layers meet', 'All 70 m'], 'the span menu\'s choices');
  for (const [index, key, lastTick] of [[1, 'meeting', '25'], [2, 'all', '70'], [0, 'first', '5']]) {
    await tabTo(s, 'span');
    await s.press('Home', ...times(index, 'ArrowDown'));
    await s.evaluate(() => 0);
    const state = await s.evaluate(pageState);
    const shown = sorted(await s.evaluate(svgTexts, state.figure));
    const desktop = sorted(await s.evaluate(svgTexts, native.figureSvg(fluid, gap, hundredths, '--span', key)));
    t.equal(shown, desktop, `${name} over ${key}: the desktop's --span ${key} figure`);
    t.check(state.figureTexts.includes(lastTick), `${name} over ${key}: the last tick ${lastTick}`);
    t.equal(await s.evaluate(() => localStorage.getItem('blgrowth.span')), key,
            `${name} over ${key}: remembered`);
  }
}

// The reading cursor, from the keyboard and the pointer, checked against
// readings worked out by hand for Air, 50 cm, 1.00 m/s (at 3.15 m Rex is
// exactly 200,000, where the transition begins).
function cursorState() {
  const cursor = document.querySelector('#figure-box svg g.cursor');
  return {
    shown: Boolean(cursor),
    lines: cursor ? [...cursor.querySelectorAll('text')].map((t) => t.textContent) : [],
    announced: document.getElementById('announcer').textContent,
    focused: document.activeElement?.id ?? null,
  };
}

// A pointer (a mouse, or a finger) at a point of the figure, in its pixels.
function pointAtFigure([x, y, pointerType]) {
  const box = document.getElementById('figure-box');
  const svg = box.querySelector('svg');
  const p = new DOMPoint(x, y).matrixTransform(svg.getScreenCTM());
  box.dispatchEvent(new PointerEvent('pointermove', { clientX: p.x, clientY: p.y, bubbles: true, pointerType }));
}

async function checkCursor(t, { s, nativeFluids }) {
  const [name, fluid, gap, hundredths] = CASES[0];
  await setInputs(s, nativeFluids, fluid, gap, hundredths);
  await solveByKeyboard(s);
  await tabTo(s, 'figure-box');
  let state = await s.evaluate(cursorState);
  t.equal(state.lines, ['x = 0.000 m', 'Rex = 0', 'laminar', 'layer 0.0 mm', 'core 500.0 mm'],
          `${name}: the cursor's box at the inlet`);
  t.equal(state.focused, 'figure-box', `${name}: the plot takes the focus after SOLVE`);
  await s.press('ArrowRight', 'Home');
  state = await s.evaluate(cursorState);
  t.equal(state.announced, '0.000 m: Reynolds number 0, laminar, layer 0.0 mm, core 500.0 mm',
          `${name}: Home reads the inlet`);
  await s.press('End');
  state = await s.evaluate(cursorState);
  t.equal(state.announced, '5.000 m: Reynolds number 317,460, transitional, layer 48.7 mm, core 402.7 mm',
          `${name}: End reads the end of the 5 m shown`);
  t.equal(state.lines, ['x = 5.000 m', 'Rex = 317,460', 'transitional', 'layer 48.7 mm', 'core 402.7 mm'],
          `${name}: the cursor's box`);
  await s.press('Home', ...times(3, 'PageDown'), ...times(3, 'ArrowLeft'));
  state = await s.evaluate(cursorState);
  t.check(state.announced.startsWith('1.470 m: '), `${name}: Home, Page Down and Left: ${state.announced}`);
  if (s.shiftReachesKeys) {
    await s.press('Shift+ArrowRight');
    state = await s.evaluate(cursorState);
    t.check(state.announced.startsWith('1.471 m: '), `${name}: Shift+Right: ${state.announced}`);
  }
  await s.press('Escape');
  t.equal((await s.evaluate(cursorState)).shown, false, `${name}: Escape hides the cursor`);
  // The pointer over 3.15 m (column 125 + 155 x 3.15, mid-height): the
  // sample under it, within the pixel a pointer's whole CSS pixels allow
  // (6.5 samples a pixel here).
  await s.evaluate(pointAtFigure, [125 + 155 * 3.15, 250, 'mouse']);
  state = await s.evaluate(cursorState);
  const read = Number(state.announced.split(' m:')[0]);
  t.check(Math.abs(read - 3.15) <= 0.007 && state.announced.endsWith('layer 35.2 mm, core 429.6 mm'),
          `${name}: the pointer reads the sample under it: ${state.announced}`);
  await s.evaluate(() => document.getElementById('figure-box')
    .dispatchEvent(new PointerEvent('pointerleave', { bubbles: false })));
  t.equal((await s.evaluate(cursorState)).shown, false, `${name}: the cursor leaves with the pointer`);
}

// Keep and Clear, from the keyboard: Air and Water at 50 cm kept, Air at
// 25 cm shown over them, the figure the desktop's --compare draws; the
// meeting points in the legend worked out by hand.
async function checkCompare(t, { s, native, nativeFluids }) {
  const status = () => document.getElementById('kept-status').textContent;
  const solveAndKeep = async (fluid, gap) => {
    await setInputs(s, nativeFluids, fluid, gap, 100);
    await solveByKeyboard(s);
    await tabTo(s, 'keep');
    await s.press('Enter');
    await s.evaluate(() => 0);
  };
  await solveAndKeep('Air', 50);
  t.equal(await s.evaluate(status), 'Kept 1 of 4 results to compare: Air, 50 cm, 1.00 m/s.',
          'Keep says what it kept');
  await solveAndKeep('Water', 50);
  await setInputs(s, nativeFluids, 'Air', 25, 100);
  await solveByKeyboard(s);
  const state = await s.evaluate(pageState);
  for (const entry of ['Air, 25 cm, 1.00 m/s: entry length 12.917 m',
                       'Air, 50 cm, 1.00 m/s: entry length 21.502 m',
                       'Water, 50 cm, 1.00 m/s: entry length 20.034 m'])
    t.check(state.figureTexts.includes(entry), `the legend names ${entry}`);
  const shown = sorted(await s.evaluate(svgTexts, state.figure));
  const desktop = sorted(await s.evaluate(svgTexts, native.figureSvg(
    'Air', 25, 100, '--compare', 'Air,50,1', '--compare', 'Water,50,1')));
  t.equal(shown, desktop, 'the figure the desktop\'s --compare draws');
  const described = await s.evaluate(() => {
    const svg = document.querySelector('#figure-box svg');
    return document.getElementById(svg.getAttribute('aria-describedby')).textContent;
  });
  t.check(described.includes('compared with 2 kept results: Air, gap 50 cm, 1.00 m/s, fully developed at ' +
                             '21.502 m, beyond the plotted 5 m, in orange, dashed'),
          `the description says what is compared: ${described}`);
  await tabTo(s, 'clear-kept');
  await s.press('Enter');
  await s.evaluate(() => 0);
  t.equal(await s.evaluate(status), 'Nothing kept.', 'Clear says so');
  t.check(!(await s.evaluate(pageState)).figureTexts.some((w) => w.includes('entry length')),
          'no legend once cleared');
}

// Solving while the sliders move: the figure follows each step, the
// readout is announced once the slider rests; remembered. Then F1: how
// blgrowth computes, as MathML, with Air's numbers worked out by hand.
async function checkLiveAndFormulas(t, { s, nativeFluids }) {
  await setInputs(s, nativeFluids, 'Air', 50, 100);
  await solveByKeyboard(s);
  await tabTo(s, 'live');
  await s.press(' ');
  t.equal(await s.evaluate(() => localStorage.getItem('blgrowth.live')), 'true', 'live: remembered');
  await tabTo(s, 'gap');
  await s.press('ArrowLeft', 'ArrowLeft', 'ArrowLeft', 'ArrowLeft', 'ArrowLeft',
                'ArrowLeft', 'ArrowLeft', 'ArrowLeft', 'ArrowLeft', 'ArrowLeft');
  let state = await s.evaluate(pageState);
  t.check(state.figureTexts.includes('18.422'), `live: 40 cm drawn without SOLVE: ${state.figureTexts}`);
  // The page announces 500 ms after the last step; a browser on a busy
  // machine may run that timer late, so the check waits for it (up to
  // ANNOUNCED_WITHIN) rather than for a fixed time.
  const announced = await waitFor(async () => {
    const live = (await s.evaluate(pageState)).live;
    return live.includes('18.422') && live;
  }, 'the live result to be announced', ANNOUNCED_WITHIN).catch(() => null);
  t.equal(announced ?? (await s.evaluate(pageState)).live, 'Entry length 18.422 metres',
          'live: announced once the slider rests');
  await tabTo(s, 'live');
  await s.press(' ');
  await tabTo(s, 'gap');
  await s.press('End');
  await solveByKeyboard(s);

  await s.press('F1');
  const formulas = await s.evaluate(() => {
    const dialog = document.getElementById('formulas-dialog');
    return { open: dialog.open, maths: dialog.querySelectorAll('math').length, text: dialog.textContent };
  });
  t.check(formulas.open && formulas.maths > 10, `F1 opens the formulas, as MathML: ${formulas.maths} formulas`);
  for (const number of ['1.575', '3.15', '47.25', '21.502', '0.25'])
    t.check(formulas.text.includes(number), `the formulas carry Air's ${number}`);
  await s.press('Escape');
  t.equal(await s.evaluate(() => document.getElementById('formulas-dialog').open), false,
          'Escape closes the formulas');
}

async function checkAnnouncedAgain(t, { s, shared }) {
  // The same SOLVE again is announced again: a new node in the live region.
  const before = await s.evaluate(pageState);
  await solveByKeyboard(s);
  const after = await s.evaluate(pageState);
  t.check(after.live === before.live && after.liveNode !== before.liveNode,
          'the same readout is announced again');
  shared.afterAgain = after;
}

async function checkVelocityZeroChangesNothing(t, { s, shared }) {
  await tabTo(s, 'velocity');
  await s.press('Home');
  await solveByKeyboard(s);
  await new Promise((resolve) => setTimeout(resolve, 200));
  const now = await s.evaluate(pageState);
  t.check(now.figure === shared.afterAgain.figure && now.liveNode === shared.afterAgain.liveNode,
          'SOLVE with velocity 0 leaves the figure and the announcement as they were');
}

// Sets the viewport; where that loads the page anew (Chromium when touch
// emulation comes or goes, WebKit when the page goes into or out of a
// phone-sized frame) the first case is solved again from the keyboard.
async function resize(t, { s, nativeFluids }, width, height, phone = false) {
  await s.evaluate(() => {
    window.blgrowthSameLoad = true;
  });
  const size = await s.setViewport(width, height, { phone });
  t.equal(size, { width, height }, `the page's viewport at ${width} x ${height}`);
  if (await s.evaluate(() => window.blgrowthSameLoad === true)) return;
  await s.whenReady();
  const [, fluid, gap, hundredths] = CASES[0];
  await setInputs(s, nativeFluids, fluid, gap, hundredths);
  await solveByKeyboard(s);
}

// What OCR reads in a screenshot of `box` (CSS pixels of the viewport):
// tesseract on that part of the picture, scaled up for it. Empty where the
// tools are missing, which fails the check that needs the words.
async function ocr(s, box, ratio, where) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'blgrowth-ocr-'));
  try {
    const whole = path.join(folder, 'screen.png');
    const part = path.join(folder, 'readout.png');
    await s.screenshot(whole);
    const crop = `${Math.ceil(box.width * ratio) + 8}x${Math.ceil(box.height * ratio) + 8}` +
      `+${Math.max(0, Math.floor(box.left * ratio) - 4)}+${Math.max(0, Math.floor(box.top * ratio) - 4)}`;
    execFileSync('convert', [whole, '-crop', crop, '+repage', '-resize', '300%', part]);
    return execFileSync('tesseract', [part, '-', '--psm', '7'], { stdio: ['ignore', 'pipe', 'ignore'] })
      .toString().trim();
  } catch (error) {
    console.log(`  ${where}: OCR could not run: ${error.message}`);
    return '';
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

function phoneLayout() {
  const e = document.documentElement;
  const box = (element) => {
    const r = element.getBoundingClientRect();
    return { left: r.left, right: r.right, top: r.top + scrollY, bottom: r.bottom + scrollY,
             width: r.width, height: r.height };
  };
  const svg = document.querySelector('#figure-box svg');
  const shown = svg.getBoundingClientRect();
  const viewBox = svg.viewBox.baseVal;
  // Turned a quarter or not, the figure's area gives its scale.
  const scale = Math.sqrt((shown.width * shown.height) / (viewBox.width * viewBox.height));
  const textSizes = [...svg.querySelectorAll('text')]
    .map((text) => parseFloat(getComputedStyle(text).fontSize) * scale);
  // Turned text: the figure or a box that holds it transformed, or a text of
  // the figure turned.
  const turned = [];
  for (let node = svg; node && node !== document.documentElement; node = node.parentElement) {
    if (getComputedStyle(node).transform !== 'none') turned.push(node.id || node.tagName);
  }
  for (const text of svg.querySelectorAll('text')) {
    if (/rotate/.test(text.getAttribute('transform') ?? '') ||
        /rotate/.test(text.parentElement.getAttribute('transform') ?? '')) turned.push(text.textContent);
  }
  const readout = [...svg.querySelectorAll('text')].find((t) => t.textContent.startsWith('Entry Length'));
  // Into view for the screenshot, if it is not (a framed page's screenshot,
  // in WebKit, shows the frame as it first stood).
  if (readout.getBoundingClientRect().bottom > innerHeight) readout.scrollIntoView({ block: 'center' });
  const readoutBox = readout.getBoundingClientRect();
  return {
    scrollWidth: e.scrollWidth,
    clientWidth: e.clientWidth,
    turned,
    readout: { left: readoutBox.left, top: readoutBox.top, width: readoutBox.width, height: readoutBox.height },
    ratio: devicePixelRatio,
    descriptionFlows: getComputedStyle(document.getElementById('description')).whiteSpace === 'normal',
    touch: matchMedia('(pointer: coarse)').matches,
    figure: box(svg),
    description: box(document.getElementById('description')),
    banner: box(document.getElementById('banner')),
    controls: [...document.querySelectorAll('#inputs input, #inputs select, #inputs button')]
      .map((control) => ({ id: control.id, ...box(control) })),
    smallestText: Math.min(...textSizes),
  };
}

// On phones held upright: nothing scrolls sideways, the figure fits the
// width and stays legible, every control is a big enough target, and the
// description and banner follow the controls and the figure.
async function checkPhones(t, context) {
  const { s } = context;
  for (const [width, height] of PHONES) {
    const where = `phone ${width} x ${height}`;
    await resize(t, context, width, height, true);
    const page = await s.evaluate(phoneLayout);
    if (s.touch) t.check(page.touch, `${where}: a touch screen`);
    t.check(page.scrollWidth <= page.clientWidth,
            `${where}: no sideways scrolling (${page.scrollWidth} > ${page.clientWidth})`);
    t.check(page.figure.left >= -0.5 && page.figure.right <= page.clientWidth + 0.5,
            `${where}: the figure within the width: ${JSON.stringify(page.figure)}`);
    t.check(page.smallestText >= SMALLEST_FIGURE_TEXT,
            `${where}: the figure's smallest text ${page.smallestText.toFixed(2)} px, ` +
            `at least ${SMALLEST_FIGURE_TEXT} px`);
    t.equal(page.controls.filter((c) => c.width < SMALLEST_TARGET || c.height < SMALLEST_TARGET)
      .map((c) => `${c.id} ${c.width.toFixed(1)} x ${c.height.toFixed(1)}`), [],
            `${where}: controls smaller than ${SMALLEST_TARGET} x ${SMALLEST_TARGET} px`);
    const lastControl = Math.max(...page.controls.map((c) => c.bottom));
    t.check(lastControl <= page.figure.top && page.figure.bottom <= page.description.top &&
            page.description.bottom <= page.banner.top,
            `${where}: controls, figure, description, banner, in that order down the page`);
    t.check(page.banner.right <= page.clientWidth + 0.5, `${where}: the banner within the width`);
    t.equal(page.turned, [], `${where}: no text turned`);
    t.check(page.descriptionFlows, `${where}: the description flows, without the window's line breaks`);
    const read = await ocr(s, page.readout, page.ratio, `${where}`);
    t.check(read.includes('21.502'), `${where}: "21.502" read upright from a screenshot: "${read}"`);
    // A touch on the upright plot reads the sample under the finger: 3.15 m
    // down the 5 m shown, in the middle of the gap.
    await s.evaluate(pointAtFigure, [190, 94 + 560 * 3.15 / 5, 'touch']);
    const announced = (await s.evaluate(cursorState)).announced;
    t.check(/^3\.1[45]\d m: /.test(announced), `${where}: a touch reads the plot: ${announced}`);
    // The phone with the cursor shown, kept beside the window's picture.
    if (context.screenshot && width === 390) {
      await s.evaluate(() => document.getElementById('figure-box').scrollIntoView({ block: 'start' }));
      await s.screenshot(context.screenshot.replace(/\.png$/, '-phone.png'));
      await s.evaluate(() => scrollTo(0, 0));
    }
    await s.evaluate(() => document.getElementById('figure-box')
      .dispatchEvent(new PointerEvent('pointerleave', { bubbles: false })));
    if (width === 390) await checkAccessibility(t, s, where);
  }
}

async function checkAccessibilityOnALaptop(t, context) {
  await resize(t, context, 1366, 768);
  await checkAccessibility(t, context.s, '1366 x 768');
  await resize(t, context, WINDOW.width, WINDOW.height);
}

async function checkRequests(t, { s, origin }) {
  const urls = await s.takeRequests();
  t.check(urls.length > 0, 'requests were seen');
  const strays = urls.filter((url) => !(url.startsWith(origin) ||
                                       ['file:', 'data:', 'blob:'].includes(new URL(url).protocol)));
  t.equal(strays, [], 'requests to other hosts');
}

async function checkErrors(t, { s }) {
  t.equal(await s.takeErrors(), [], "errors in the browser's console");
}

// The steps, in order. A case's step shows its result; the saved-files
// step after it saves what is shown.
export const PAGE_CHECKS = [
  ['texts and accessible names', checkTexts],
  ['look and slider ranges', checkLookAndRanges],
  ['sliders and banner drawn as the window draws them', checkSlidersAndBanner],
  ['SOLVE at start shows nothing', checkNothingAtStart],
  ...CASES.flatMap((c) => [
    [`${c[0]}: result`, (t, context) => checkResult(t, context, c)],
    ...(CSV_CASES.has(c[0]) ? [[`${c[0]}: saved files`, (t, context) => checkSaved(t, context, c)]] : []),
  ]),
  ['span of the plates shown', checkSpan],
  ['screen sizes', checkScreenSizes],
  ['the same SOLVE announced again', checkAnnouncedAgain],
  ['SOLVE at velocity 0 changes nothing', checkVelocityZeroChangesNothing],
  ['the reading cursor', checkCursor],
  ['comparing kept results', checkCompare],
  ['live solving and the formulas', checkLiveAndFormulas],
  ['phones', checkPhones],
  ['accessibility audit on a laptop', checkAccessibilityOnALaptop],
  ['every request local', checkRequests],
  ['no console errors', checkErrors],
];
