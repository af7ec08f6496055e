// Wires the page: lays it out and styles it as the window is, fills in the
// library's texts, keeps the slider readings up to date, and on SOLVE shows,
// announces and offers what the library returned. Nothing here computes a
// number or writes a text of its own: the texts, the look, the places and
// the sliders' ranges are the library's tables, each taken whole.
import { loadBinding } from "binding";
import { figurePoint, showCursor, showFigure } from "figure";
import { saveCsv, savePng, saveSvg } from "downloads";
import { keepForOffline } from "offline";

const byId = (id) => document.getElementById(id);
const kebab = (name) => name.replace(/[A-Z]/g, (c) => `-${c.toLowerCase()}`);
const style = document.documentElement.style;

const controls = {
  gap: byId("gap"),
  velocity: byId("velocity"),
  fluid: byId("fluid"),
  solve: byId("solve"),
  span: byId("span"),
  keep: byId("keep"),
  clearKept: byId("clear-kept"),
  live: byId("live"),
  formulas: byId("formulas"),
};
// What the page remembers from one visit to the next, by the library's keys.
// A browser may refuse storage (a private window, a page from file:// in
// some engines): the page then simply forgets.
const REMEMBERED_SPAN = "blgrowth.span";
const REMEMBERED_LIVE = "blgrowth.live";
// A slider's steps come in a stream while it is dragged; its result is
// announced once the stream has paused this long.
const RESTING_MS = 500;
// A phone held upright gets the figure drawn upright: every text reads as
// the phone is held.
const UPRIGHT = matchMedia("(max-width: 560px) and (orientation: portrait)");
function recall(key) {
  try {
    return localStorage.getItem(key);
  } catch {
    return null;
  }
}
function remember(key, value) {
  try {
    localStorage.setItem(key, value);
  } catch {
    // not kept: the choice still holds for this visit
  }
}
const downloads = {
  svg: byId("download-svg"),
  png: byId("download-png"),
  csv: byId("download-csv"),
};

// The window's look and its controls' measures as the style's custom
// properties, by the library's names: --heading-colour, --caption-size,
// --background, --slider-text-gap, --banner-image-x, ...
function lookLikeTheWindow(properties) {
  for (const [name, value] of Object.entries(properties)) style.setProperty(`--${name}`, value);
}

// The window's places as the style's custom properties, in pixels:
// --gap-caption-x, --gap-caption-y, --gap-caption-width and
// --gap-caption-height for the part gapCaption, and so on.
function placeLikeTheWindow(places) {
  for (const [name, box] of Object.entries(places)) {
    for (const [side, value] of Object.entries(box))
      style.setProperty(`--${kebab(name)}-${side}`, `${value}px`);
  }
}

// Where an element names a text of the library's table, the text goes in:
// data-text="gapCaption" as its content, data-aria-label="accessible.gapName"
// and data-alt="accessible.bannerName" as those attributes.
const TEXT_TARGETS = {
  text: (element, text) => {
    element.textContent = text;
  },
  ariaLabel: (element, text) => element.setAttribute("aria-label", text),
  alt: (element, text) => {
    element.alt = text;
  },
};

function fillTexts(texts) {
  for (const [target, put] of Object.entries(TEXT_TARGETS)) {
    for (const element of document.querySelectorAll(`[data-${kebab(target)}]`)) {
      const name = element.dataset[target];
      if (!(name in texts)) throw new Error(`the library has no text "${name}"`);
      put(element, texts[name]);
    }
  }
}

// Each range input that names a slider of the library's table
// (data-range="gap") takes its range and stands where the window's does at
// start.
function setRanges(ranges) {
  for (const input of document.querySelectorAll("input[data-range]")) {
    const range = ranges[input.dataset.range];
    if (!range) throw new Error(`the library has no slider "${input.dataset.range}"`);
    input.min = range.min;
    input.max = range.max;
    input.step = range.step;
    input.value = range.start;
  }
}

function fillFluids(names, chosen) {
  controls.fluid.replaceChildren(
    ...names.map((name) => new Option(name, name, name === chosen, name === chosen)));
}

// The span menu, at the span remembered (the first when none is, or the one
// remembered is no longer offered).
function fillSpans(choices) {
  const remembered = recall(REMEMBERED_SPAN);
  const chosen = choices.some((c) => c.key === remembered) ? remembered : choices[0].key;
  controls.span.replaceChildren(
    ...choices.map((c) => new Option(c.label, c.key, c.key === chosen, c.key === chosen)));
}

function currentInputs() {
  return {
    fluid: controls.fluid.value,
    gapCm: controls.gap.valueAsNumber,
    velocity: controls.velocity.valueAsNumber,
  };
}

function main(binding) {
  lookLikeTheWindow(binding.look());
  lookLikeTheWindow(binding.windowControls());
  placeLikeTheWindow(binding.windowPlaces());
  const texts = binding.texts();
  fillTexts(texts);
  fillFluids(binding.fluidNames(), binding.defaultFluid());
  setRanges(binding.sliderRanges());
  fillSpans(binding.spanChoices());

  const showReadings = () => {
    byId("gap-reading").textContent = controls.gap.value;
    const h = controls.velocity.valueAsNumber;
    byId("velocity-reading").textContent = binding.velocityText(h);
    controls.velocity.setAttribute("aria-valuetext", binding.velocityValueText(h));
  };
  controls.gap.addEventListener("input", showReadings);
  controls.velocity.addEventListener("input", showReadings);
  showReadings();

  // The inputs and the figure of the result shown: what the downloads save.
  let shown = null;
  const figureBox = byId("figure-box");
  const announcer = byId("announcer");
  // A new node each time, so that the words are announced even when they
  // are the same as the last ones.
  const announce = (words) => {
    const node = document.createElement("p");
    node.textContent = words;
    announcer.replaceChildren(node);
  };

  // Shows the result of `inputs` over the span chosen; false, and nothing
  // changed, when they have no result. Its readout is announced unless
  // `quietly` (a slider still moving).
  const show = (inputs, quietly = false) => {
    const solving = performance.now();
    const result = binding.solve(inputs, controls.span.value, UPRIGHT.matches);
    // Timings for bench/web_speed.mjs: the library's work and the drawing.
    performance.measure("blgrowth-solve", { start: solving });
    if (result === null) return false; // no result: the page keeps what it showed
    const drawing = performance.now();
    showFigure(figureBox, result.shownSvg);
    showCursor(figureBox, result.cursor?.svg);
    performance.measure("blgrowth-draw", { start: drawing });
    // From the first result on, the plot is read with the keys too.
    figureBox.tabIndex = 0;
    figureBox.setAttribute("role", "application");
    figureBox.setAttribute("aria-label", texts["accessible.plotReaderName"]);
    figureBox.setAttribute("aria-describedby", "plot-reader-hint");
    shown = { inputs, figureSvg: result.figureSvg, readoutPhrase: result.readoutPhrase };
    if (!quietly) announce(result.readoutPhrase);
    for (const button of Object.values(downloads)) button.disabled = false;
    return true;
  };

  // Keep and Clear: results drawn beneath the next ones, the figure shown
  // again with them at once; what was done is said in the status line.
  const keptStatus = byId("kept-status");
  const sayKept = (words) => {
    keptStatus.textContent = words;
  };
  controls.keep.addEventListener("click", () => {
    if (!shown) return;
    sayKept(binding.keep());
    show(shown.inputs);
  });
  controls.clearKept.addEventListener("click", () => {
    sayKept(binding.clearKept());
    if (shown) show(shown.inputs);
  });
  controls.solve.addEventListener("click", () => show(currentInputs()));
  // Turned, or narrowed past a phone's width: the result shown drawn anew.
  UPRIGHT.addEventListener("change", () => {
    if (shown) show(shown.inputs, true);
  });

  // Solving while the sliders move, remembered: every step draws at once,
  // the readout is announced once the slider rests; a fluid chosen at once.
  controls.live.checked = recall(REMEMBERED_LIVE) === "true";
  let resting = null;
  const solveLive = (quietly) => {
    if (!controls.live.checked || !show(currentInputs(), quietly)) return;
    clearTimeout(resting);
    if (quietly) resting = setTimeout(() => announce(shown.readoutPhrase), RESTING_MS);
  };
  controls.gap.addEventListener("input", () => solveLive(true));
  controls.velocity.addEventListener("input", () => solveLive(true));
  controls.fluid.addEventListener("change", () => solveLive(false));
  controls.live.addEventListener("change", () => {
    remember(REMEMBERED_LIVE, String(controls.live.checked));
    solveLive(false);
  });

  // How blgrowth computes: F1 or its button opens it, with the numbers of
  // the result shown.
  const formulasDialog = byId("formulas-dialog");
  const openFormulas = () => {
    const formulas = binding.formulas(controls.span.value);
    byId("formulas-note").textContent = formulas.note;
    // The library's own HTML and MathML, every text in it escaped there.
    byId("formulas-body").innerHTML = formulas.html;
    if (!formulasDialog.open) formulasDialog.showModal();
  };
  controls.formulas.addEventListener("click", openFormulas);
  document.addEventListener("keydown", (event) => {
    if (event.key !== "F1") return;
    event.preventDefault();
    openFormulas();
  });

  // The reading cursor: under the pointer or a finger on the plot area, or
  // moved by the keys once the plot has the focus; each reading announced.
  let cursorByPointer = false;
  const showReading = (cursor) => {
    showCursor(figureBox, cursor?.svg);
    if (cursor) announce(cursor.text);
  };
  const hideCursor = () => {
    binding.cursorHide();
    showCursor(figureBox, null);
  };
  figureBox.addEventListener("pointermove", (event) => {
    if (!shown) return;
    const at = figurePoint(figureBox, event.clientX, event.clientY);
    const cursor = at && binding.cursorAtPoint(at.x, at.y);
    if (cursor) cursorByPointer = true;
    if (cursor || cursorByPointer) showReading(cursor);
  });
  figureBox.addEventListener("pointerleave", () => {
    if (cursorByPointer) hideCursor();
    cursorByPointer = false;
  });
  const KEY_MOVES = {
    ArrowLeft: ["back", "fineBack"], ArrowRight: ["forward", "fineForward"],
    PageUp: ["pageBack", "pageBack"], PageDown: ["pageForward", "pageForward"],
    Home: ["start", "start"], End: ["end", "end"],
  };
  figureBox.addEventListener("keydown", (event) => {
    if (!shown) return;
    if (event.key === "Escape") {
      hideCursor();
      event.preventDefault();
      return;
    }
    const move = KEY_MOVES[event.key]?.[event.shiftKey ? 1 : 0];
    if (!move) return;
    cursorByPointer = false;
    showReading(binding.cursorMove(move));
    event.preventDefault();
  });
  // The focus shows the cursor where it stands, or at the inlet; a screen
  // reader announces the plot's name and how to read it, the moves their
  // readings.
  figureBox.addEventListener("focus", () => {
    if (!shown) return;
    cursorByPointer = false;
    showCursor(figureBox, binding.cursorMove("show")?.svg);
  });
  // The keys' cursor belongs to the plot with the focus; the pointer's stays
  // while the pointer is over the plot.
  figureBox.addEventListener("blur", () => {
    if (!cursorByPointer) hideCursor();
  });
  // A new span applies at once to the result shown, and is remembered.
  controls.span.addEventListener("change", () => {
    remember(REMEMBERED_SPAN, controls.span.value);
    if (shown) show(shown.inputs);
  });

  const fileName = (extension) => binding.suggestedFileName(shown.inputs) + extension;
  downloads.svg.addEventListener("click", () => saveSvg(shown.figureSvg, fileName(".svg")));
  downloads.png.addEventListener("click", () =>
    savePng(shown.figureSvg, fileName(".png"), binding.savedPictureScale()));
  downloads.csv.addEventListener("click", () =>
    saveCsv(binding.seriesCsvBytes(shown.inputs), fileName(".csv")));

  for (const control of Object.values(controls)) control.disabled = false;
  document.documentElement.dataset.ready = "true";
  performance.mark("blgrowth-ready");
}

keepForOffline();
loadBinding().then(main);
