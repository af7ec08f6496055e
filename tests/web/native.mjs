// What the desktop program says for an input: the page must show and save
// the same.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import process from 'node:process';

const MAX_OUTPUT = 64 * 1024 * 1024; // bytes; a CSV of samples is about 5 MB

// A slider's hundredths as the program's --velocity reads them: "0.35".
export function velocityText(hundredths) {
  return `${Math.floor(hundredths / 100)}.${String(hundredths % 100).padStart(2, '0')}`;
}

export class Native {
  constructor(program) {
    this.program = program;
  }

  run(...args) {
    return execFileSync(this.program, args, {
      maxBuffer: MAX_OUTPUT,
      env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' },
      stdio: ['ignore', 'pipe', 'inherit'],
    });
  }

  inputs(fluid, gap, hundredths) {
    return ['--fluid', fluid, '--gap', String(gap), '--velocity', velocityText(hundredths)];
  }

  fluids() {
    return this.run('--list-fluids').toString().trim().split('\n').map((line) => line.split('\t')[0]);
  }

  // The text summary as { "Entry length": "21.502 m", ... }.
  summary(fluid, gap, hundredths) {
    const text = this.run(...this.inputs(fluid, gap, hundredths)).toString();
    return Object.fromEntries([...text.matchAll(/^([^:\n]+): (.*)$/gm)].map((m) => [m[1], m[2]]));
  }

  csv(fluid, gap, hundredths) {
    return this.run(...this.inputs(fluid, gap, hundredths), '--csv', '-');
  }

  // The desktop's figure saved as SVG, as text; `more` adds options (a span).
  figureSvg(fluid, gap, hundredths, ...more) {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'blgrowth-figure-'));
    try {
      const file = path.join(folder, 'figure.svg');
      this.run(...this.inputs(fluid, gap, hundredths), '--figure', file, ...more);
      return fs.readFileSync(file, 'utf8');
    } finally {
      fs.rmSync(folder, { recursive: true, force: true });
    }
  }
}
