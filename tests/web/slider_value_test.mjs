// The velocity slider's value as a screen reader hears it, in each browser
// engine: "0.35 m/s" (the page's aria-valuetext), not the slider's raw
// hundredths ("35"). Read from outside, through the AT-SPI accessibility
// bus, as Orca reads it, after the slider has been set from the keyboard.
//
//   with_accessibility_bus.sh node slider_value_test.mjs SITE_DIR
//
// Needs the bus that with_accessibility_bus.sh starts (a private X server,
// D-Bus session and AT-SPI bus) and BLGROWTH_NODE_MODULES. The browsers
// run with their windows shown there, not headless: a headless browser is
// on no accessibility bus. Exits 1 on any failure.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import process from 'node:process';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { ENGINES, launch } from './engines.mjs';
import { Tally, tabTo } from './page_checks.mjs';

const SLIDER = 'Inlet fluid velocity, metres per second';
const HUNDREDTHS = 35;
const SPOKEN = '0.35 m/s';
// Each engine's name on the accessibility bus.
const APPLICATION = { chromium: 'Chromium', firefox: 'Firefox', webkit: 'MiniBrowser' };
const READER = path.join(path.dirname(fileURLToPath(import.meta.url)), 'read_slider_value.py');

const [siteArg] = process.argv.slice(2);
if (!siteArg) {
  console.error('usage: with_accessibility_bus.sh node slider_value_test.mjs SITE_DIR');
  process.exit(2);
}
const page = pathToFileURL(path.join(path.resolve(siteArg), 'index.html')).href;
const t = new Tally();
for (const engine of ENGINES) {
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), `blgrowth-slider-${engine}-`));
  let session = null;
  try {
    session = await launch(engine, scratch, { visible: true });
    await session.open(page);
    await tabTo(session, 'velocity');
    await session.press('Home', ...Array(HUNDREDTHS).fill('ArrowRight'));
    t.equal(await session.evaluate(() => document.getElementById('velocity').value),
            String(HUNDREDTHS), `${engine}: slider set from the keyboard`);
    const read = JSON.parse(execFileSync('/usr/bin/python3', [READER, APPLICATION[engine], SLIDER],
                                         { encoding: 'utf8' }));
    console.log(`${engine}: on the accessibility bus: ${JSON.stringify(read)}`);
    t.equal(read.attributes?.valuetext, SPOKEN, `${engine}: the slider's value text`);
    t.equal(read.value, HUNDREDTHS, `${engine}: the slider's number`);
    if (engine === 'chromium') {
      // What the DevTools protocol's own tree says, for comparison: it
      // gives the raw number as the value text, whatever the page says.
      const cdp = await session.page.createCDPSession();
      const { nodes } = await cdp.send('Accessibility.getFullAXTree');
      const slider = nodes.find((n) => n.role?.value === 'slider' && n.name?.value === SLIDER);
      const valuetext = slider?.properties?.find((p) => p.name === 'valuetext')?.value.value;
      console.log(`${engine}: the DevTools protocol's tree gives the value text ${JSON.stringify(valuetext)}`);
    }
  } catch (error) {
    t.check(false, `${engine}: ${error.stack ?? error}`);
  } finally {
    if (session) await session.close().catch(() => {});
    fs.rmSync(scratch, { recursive: true, force: true });
  }
}
console.log(`slider_value_test: ${t.checks} checks, ${t.failed} failed`);
process.exit(t.failed ? 1 : 0);
