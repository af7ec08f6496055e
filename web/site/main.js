// Wires the page: lays it out where the window has its parts, fills in the
// library's texts, keeps the slider readings up to date, and on SOLVE shows,
// announces and offers what the library returned. Nothing here computes a
// number or writes a text of its own.
import { loadBinding } from "binding";
import { showFigure } from "figure";
import { saveCsv, savePng, saveSvg } from "downloads";

const byId = (id) => document.getElementById(id);

const controls = {
  gap: byId("gap"),
  velocity: byId("velocity"),
  fluid: byId("fluid"),
  solve: byId("solve"),
};
const downloads = {
  svg: byId("download-svg"),
  png: byId("download-png"),
  csv: byId("download-csv"),
};

// The window's places as the style's custom properties, in pixels:
// --gap-caption-x and --gap-caption-y for a point, and -width and -height
// besides for a box, named after the library's names.
function placeLikeTheWindow(places) {
  const style = document.documentElement.style;
  const kebab = (name) => name.replace(/[A-Z]/g, (c) => `-${c.toLowerCase()}`);
  for (const [name, place] of Object.entries(places)) {
    if (typeof place === "number") {
      style.setProperty(`--${kebab(name)}`, `${place}px`);
      continue;
    }
    for (const [part, value] of Object.entries(place))
      style.setProperty(`--${kebab(name)}-${part}`, `${value}px`);
  }
}

function fillTexts(texts) {
  document.title = texts.title;
  byId("heading").textContent = texts.heading;
  byId("gap-caption").textContent = texts.gapCaption;
  byId("velocity-caption").textContent = texts.velocityCaption;
  byId("fluid-caption").textContent = texts.fluidCaption;
  controls.solve.textContent = texts.solve;
  byId("description").textContent = texts.description;

  const a = texts.accessible;
  controls.gap.setAttribute("aria-label", a.gapName);
  byId("gap-description").textContent = a.gapDescription;
  controls.velocity.setAttribute("aria-label", a.velocityName);
  byId("velocity-description").textContent = a.velocityDescription;
  controls.fluid.setAttribute("aria-label", a.fluidName);
  byId("fluid-description").textContent = a.fluidDescription;
  byId("solve-description").textContent = a.solveDescription;
  byId("banner-image").alt = a.bannerName;

  byId("downloads").setAttribute("aria-label", a.saveGroup);
  for (const kind of ["svg", "png", "csv"]) {
    const suffix = kind.charAt(0).toUpperCase() + kind.slice(1);
    downloads[kind].textContent = texts[`save${suffix}`];
    downloads[kind].setAttribute("aria-label", a[`save${suffix}`]);
  }
}

function fillFluids(names, chosen) {
  controls.fluid.replaceChildren(
    ...names.map((name) => new Option(name, name, name === chosen, name === chosen)));
}

function currentInputs() {
  return {
    fluid: controls.fluid.value,
    gapCm: controls.gap.valueAsNumber,
    velocity: controls.velocity.valueAsNumber,
  };
}

function main(binding) {
  placeLikeTheWindow(binding.windowPlaces());
  const texts = binding.texts();
  fillTexts(texts);
  fillFluids(binding.fluidNames(), binding.defaultFluid());
  controls.gap.max = binding.gapMax();
  controls.velocity.max = binding.velocityMax();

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

  controls.solve.addEventListener("click", () => {
    const inputs = currentInputs();
    const solving = performance.now();
    const result = binding.solve(inputs);
    // Timings for bench/web_speed.py: the library's work and the drawing.
    performance.measure("blgrowth-solve", { start: solving });
    if (result === null) return; // no result: the page keeps what it showed
    const drawing = performance.now();
    showFigure(figureBox, result.figureSvg);
    performance.measure("blgrowth-draw", { start: drawing });
    // A new node each time, so that the phrase is announced even when it is
    // the same as the last one.
    const phrase = document.createElement("p");
    phrase.textContent = result.readoutPhrase;
    announcer.replaceChildren(phrase);
    shown = { inputs, figureSvg: result.figureSvg };
    for (const button of Object.values(downloads)) button.disabled = false;
  });

  const fileName = (extension) => binding.suggestedFileName(shown.inputs) + extension;
  downloads.svg.addEventListener("click", () => saveSvg(shown.figureSvg, fileName(".svg")));
  downloads.png.addEventListener("click", () =>
    savePng(shown.figureSvg, fileName(".png"), texts.savedPictureScale));
  downloads.csv.addEventListener("click", () =>
    saveCsv(binding.seriesCsv(shown.inputs), fileName(".csv")));

  for (const control of Object.values(controls)) control.disabled = false;
  document.documentElement.dataset.ready = "true";
  performance.mark("blgrowth-ready");
}

loadBinding().then(main);
