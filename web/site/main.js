// Wires the page: fills in the library's texts, keeps the slider readings
// up to date, and on SOLVE shows, announces and offers what the library
// returned. Nothing here computes a number or writes a text of its own.
import { loadBinding } from "binding";
import { drawFigure } from "plot";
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

  // The inputs of the result shown: what the downloads save.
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
    drawFigure(figureBox, result, texts);
    performance.measure("blgrowth-draw", { start: drawing });
    // A new node each time, so that the phrase is announced even when it is
    // the same as the last one.
    const phrase = document.createElement("p");
    phrase.textContent = result.readoutPhrase;
    announcer.replaceChildren(phrase);
    shown = inputs;
    for (const button of Object.values(downloads)) button.disabled = false;
  });

  const figure = () => figureBox.querySelector("svg");
  const fileName = (extension) => binding.suggestedFileName(shown) + extension;
  downloads.svg.addEventListener("click", () => saveSvg(figure(), fileName(".svg")));
  downloads.png.addEventListener("click", () =>
    savePng(figure(), fileName(".png"), texts.layout.savedPictureScale));
  downloads.csv.addEventListener("click", () =>
    saveCsv(binding.seriesCsv(shown), fileName(".csv")));

  for (const control of Object.values(controls)) control.disabled = false;
  document.documentElement.dataset.ready = "true";
  performance.mark("blgrowth-ready");
}

loadBinding().then(main);
