// The accessibility audit of the page with a result shown: axe-core (npm,
// pinned) run inside the page against the WCAG 2.2 A and AA rules and its
// best practices. What axe leaves undecided must be the contrast of some
// text, and is decided here from the colours the page paints.
import fs from 'node:fs';
import { packageFile } from './node_packages.mjs';

export const AXE_TAGS = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa', 'best-practice'];

// WCAG 1.4.3: 4.5 : 1 for text, 3 : 1 for large text (24 px, or 18.66 px
// bold, as it is rendered).
const MINIMUM_CONTRAST = 4.5;
const MINIMUM_CONTRAST_LARGE = 3;
const LARGE_TEXT = 24; // px
const LARGE_BOLD_TEXT = 18.66; // px

// Where the page keeps the desktop window's look against a rule, with why.
export const CONTRAST_EXCEPTIONS = {
  // Green (#008000) on the bottom plate bar's DarkGoldenrod1 (#ffb90f),
  // 2.98 : 1. The figure is the desktop window's, colours included: the
  // students' handouts and the saved figures show it so. The caption only
  // names the axis that its tick labels (black on white, 21 : 1) number,
  // and the figure's text alternative says in words what lies how far down
  // the plates.
  'length down plate (m)': { background: 'rgb(255, 185, 15)', why: "the window's green caption on the plate bar" },
};
// (The figure drawn upright for a phone has the caption on white, where it
// has contrast enough: the exception is for the plate bar's ground alone.)
const excepted = (text) => CONTRAST_EXCEPTIONS[text.text]?.background === text.background;

let axeSource = null;

// Runs axe in the page: every violation, and every node it could not
// decide, with whether it lies inside the figure.
function auditPage(tags) {
  const figure = document.querySelector('#figure-box svg');
  const nodes = (rules) => rules.flatMap((rule) => rule.nodes.map((node) => {
    const element = document.querySelector(node.target.join(' '));
    return {
      rule: rule.id,
      target: node.target.join(' '),
      inFigure: Boolean(figure && element && figure.contains(element)),
      message: [...node.any, ...node.all, ...node.none].map((check) => check.message).join('; '),
    };
  }));
  // axe's own stylesheet fetches fail on a page opened from a file.
  return window.axe.run(document, {
    runOnly: { type: 'tag', values: tags },
    preload: location.protocol !== 'file:',
    resultTypes: ['violations', 'incomplete'],
  }).then((result) => ({ violations: nodes(result.violations), undecided: nodes(result.incomplete) }));
}

// Every text of the figure: its colour, the colour of the shape painted
// last beneath its middle (the figure's white ground where there is none),
// and its size as rendered. axe cannot tell these: SVG reports the boxes
// of the plot's groups with their clipped-away parts (the lines run on to
// 70 m), so every text seems to lie over something else.
function figureTexts() {
  const svg = document.querySelector('#figure-box svg');
  const shown = svg.getBoundingClientRect();
  const viewBox = svg.viewBox.baseVal;
  // Turned a quarter or not, the figure's area gives its scale.
  const scale = Math.sqrt((shown.width * shown.height) / (viewBox.width * viewBox.height));
  const filledShapes = [...svg.querySelectorAll('rect, path, polygon, circle')]
    .filter((shape) => !shape.closest('defs, clipPath') &&
                       !['none', 'transparent'].includes(getComputedStyle(shape).fill) &&
                       getComputedStyle(shape).fillOpacity !== '0');
  return [...svg.querySelectorAll('text')].map((text) => {
    const box = text.getBoundingClientRect();
    const x = box.x + box.width / 2;
    const y = box.y + box.height / 2;
    const beneath = filledShapes.filter((shape) => {
      const s = shape.getBoundingClientRect();
      return shape.compareDocumentPosition(text) & Node.DOCUMENT_POSITION_FOLLOWING &&
        x >= s.left && x <= s.right && y >= s.top && y <= s.bottom;
    }).pop();
    const style = getComputedStyle(text);
    return {
      text: text.textContent,
      foreground: style.fill,
      background: beneath ? getComputedStyle(beneath).fill : 'rgb(255, 255, 255)',
      size: parseFloat(style.fontSize) * scale,
      bold: Number(style.fontWeight) >= 700,
    };
  });
}

// A page text outside the figure that axe left undecided (on a phone the
// turned figure's clipped-away lines reach down over the description):
// its colour, the background of the nearest box that has one, its size,
// and whether the page shows it on top wherever it has text.
function pageText(target) {
  const element = document.querySelector(target);
  element.scrollIntoView({ block: 'center' });
  let ground = element;
  while (ground && getComputedStyle(ground).backgroundColor.replace(/\s/g, '').match(/rgba\(.*,0\)|transparent/)) {
    ground = ground.parentElement;
  }
  const range = document.createRange();
  range.selectNodeContents(element);
  const lines = [...range.getClientRects()].filter((r) => r.width > 0 && r.height > 0 &&
    r.bottom > 0 && r.top < innerHeight);
  const style = getComputedStyle(element);
  return {
    text: element.textContent.slice(0, 40),
    foreground: style.color,
    background: ground ? getComputedStyle(ground).backgroundColor : 'rgb(255, 255, 255)',
    size: parseFloat(style.fontSize),
    bold: Number(style.fontWeight) >= 700,
    onTop: lines.length > 0 && lines.every((r) => {
      const top = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
      return top !== null && element.contains(top);
    }),
  };
}

// WCAG's contrast ratio of two CSS colours "rgb(r, g, b)".
export function contrast(foreground, background) {
  const luminance = (colour) => {
    const [r, g, b] = colour.match(/[\d.]+/g).slice(0, 3).map((v) => {
      const c = Number(v) / 255;
      return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  };
  const [light, dark] = [luminance(foreground), luminance(background)].sort((a, b) => b - a);
  return (light + 0.05) / (dark + 0.05);
}

function enoughContrast(text) {
  const large = text.size >= LARGE_TEXT || (text.bold && text.size >= LARGE_BOLD_TEXT);
  return contrast(text.foreground, text.background) >=
    (large ? MINIMUM_CONTRAST_LARGE : MINIMUM_CONTRAST);
}

const described = (where, text) => `${where}: text "${text.text}" (${text.foreground} on ` +
  `${text.background}, ${contrast(text.foreground, text.background).toFixed(2)} : 1, ` +
  `${text.size.toFixed(1)} px)`;

// The audit, with a result shown, at the page's present size.
export async function checkAccessibility(t, s, where) {
  axeSource ??= fs.readFileSync(packageFile('axe-core', 'axe.min.js'), 'utf8');
  await s.evaluate((source) => {
    if (!window.axe) (0, eval)(source);
  }, axeSource);
  const { violations, undecided } = await s.evaluate(auditPage, AXE_TAGS);
  t.equal(violations, [], `${where}: axe finds no violation`);
  t.equal(undecided.filter((node) => node.rule !== 'color-contrast'), [],
          `${where}: axe leaves nothing undecided but text contrast`);

  // The figure's texts, all of them.
  const texts = await s.evaluate(figureTexts);
  t.check(texts.length > 0, `${where}: the figure has texts`);
  for (const text of texts) {
    if (excepted(text)) {
      // An exception stands only while it is needed.
      t.check(!enoughContrast(text), `${described(where, text)} no longer needs its exception`);
    } else {
      t.check(enoughContrast(text), `${described(where, text)} has enough contrast`);
    }
  }
  for (const text of Object.keys(CONTRAST_EXCEPTIONS)) {
    t.check(texts.some((shown) => shown.text === text), `${where}: the figure has the text "${text}"`);
  }

  // The page's texts axe left undecided.
  for (const node of undecided.filter((n) => n.rule === 'color-contrast' && !n.inFigure)) {
    const text = await s.evaluate(pageText, node.target);
    t.check(text.onTop, `${where}: ${node.target} shown on top of everything where it has text`);
    t.check(enoughContrast(text), `${described(where, text)} has enough contrast`);
  }
}
