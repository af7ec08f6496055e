// Draws a result as the desktop's figure, into an inline SVG: the plot with
// its edges, regime lines and texts, the readout above it and the plate bars
// framing it. Every number and word comes from the library (the PlotView,
// the texts, the figure's layout); this module only maps data coordinates
// onto the plot area and chooses the looks. Styles are attributes, so that a
// copy of the SVG stands alone as a file.

const SVG = "http://www.w3.org/2000/svg";

// The looks. The plot is drawn at 100 px per inch, the labels at 96, as on
// the desktop; sizes are whole pixels, as the desktop's fonts round them.
const PLOT_FONT = "DejaVu Sans, Verdana, sans-serif";
const LABEL_FONT = "Times New Roman, Times, Nimbus Roman, serif";
const PLOT_TEXT_PX = 21;       // 15 pt at 100 px/in
const TICK_LABEL_PX = 14;      // 10 pt
const AXIS_LABEL_PX = 22;      // 16 pt
const LABEL_PX = 20;           // Times 15 pt at 96 px/in: readout and plate bars
const LINE_WIDTH = 1.5 * 100 / 72;  // 1.5 pt
const DASH = [6, 2];           // on, off, in line widths
const TICK_LENGTH = 5;         // 3.5 pt, outwards
const TICK_LABEL_PADDING = 5;  // 3.5 pt
const AXIS_LABEL_PADDING = 6;  // 4 pt
const LABEL_PADDING = 3;       // around a label's text, as a classic label's
// The desktop lays its Times labels out with Nimbus Roman's tall line: at
// 20 px, 20 px above the baseline and 8 below. Baselines are placed with
// these, so that a browser's own choice of serif face lines up the same.
const LABEL_ASCENT = 20;
const LABEL_DESCENT = 8;
// DejaVu Sans's descent, in ems: a rotated text's lower end stands this far
// below its point.
const PLOT_FONT_DESCENT = 0.236;

const INK = "rgb(0,0,0)";
const EDGE = "rgb(255,0,0)";
const REGIME = "rgb(31,119,180)";
const GREEN = "rgb(0,128,0)";
const PLATE = "rgb(255,185,15)";   // DarkGoldenrod1
const WHITE = "rgb(255,255,255)";

function element(name, attributes = {}, text) {
  const e = document.createElementNS(SVG, name);
  for (const [key, value] of Object.entries(attributes)) e.setAttribute(key, String(value));
  if (text !== undefined) e.textContent = text;
  return e;
}

// Maps data coordinates (m) onto figure pixels.
function scales(view, layout) {
  const { area, plot } = layout;
  const x = view.xLimits;
  const y = view.yLimits;
  return {
    x: (v) => plot.x + area.left + ((v - x.lower) / (x.upper - x.lower)) * (area.right - area.left),
    y: (v) => plot.y + area.bottom - ((v - y.lower) / (y.upper - y.lower)) * (area.bottom - area.top),
  };
}

// A polyline as path data; a NaN point ends one run and the next starts anew.
function pathData(edge, map) {
  let d = "";
  let pen = "M";
  for (let i = 0; i < edge.x.length; ++i) {
    if (Number.isNaN(edge.x[i]) || Number.isNaN(edge.y[i])) {
      pen = "M";
      continue;
    }
    d += `${pen}${map.x(edge.x[i]).toFixed(2)},${map.y(edge.y[i]).toFixed(2)}`;
    pen = "L";
  }
  return d;
}

function clipRect(id, x, y, width, height) {
  const clip = element("clipPath", { id });
  clip.append(element("rect", { x, y, width, height }));
  return clip;
}

function drawPlot(svg, result, texts, layout) {
  const { view } = result;
  const { area, plot } = layout;
  const map = scales(view, layout);
  const left = plot.x + area.left;
  const right = plot.x + area.right;
  const top = plot.y + area.top;
  const bottom = plot.y + area.bottom;

  svg.append(element("rect", { x: plot.x, y: plot.y, width: plot.width, height: plot.height, fill: WHITE }));

  // Lines clipped to the plot area: the dashed regime lines, the red edges
  // above them.
  const lines = element("g", { "clip-path": "url(#plot-area)", fill: "none", "stroke-width": LINE_WIDTH.toFixed(3) });
  for (const x of view.regimeLines) {
    lines.append(element("line", {
      x1: map.x(x), y1: top, x2: map.x(x), y2: bottom, stroke: REGIME,
      "stroke-dasharray": DASH.map((n) => (n * LINE_WIDTH).toFixed(3)).join(" "),
      "stroke-linecap": "butt",
    }));
  }
  for (const edge of [view.lowerEdge, view.upperEdge]) {
    lines.append(element("path", { d: pathData(edge, map), stroke: EDGE, "stroke-linejoin": "round" }));
  }
  svg.append(lines);

  // Frame on four sides, ticks outwards on the bottom and left.
  const axes = element("g", { stroke: INK, "stroke-width": 1, fill: "none", "shape-rendering": "crispEdges" });
  axes.append(element("rect", { x: left, y: top, width: right - left, height: bottom - top }));
  for (const tick of view.xTicks) {
    const x = map.x(tick.value);
    axes.append(element("line", { x1: x, y1: bottom, x2: x, y2: bottom + TICK_LENGTH }));
  }
  for (const tick of view.yTicks) {
    const y = map.y(tick.value);
    axes.append(element("line", { x1: left - TICK_LENGTH, y1: y, x2: left, y2: y }));
  }
  svg.append(axes);

  const tickLabels = element("g", { "font-family": PLOT_FONT, "font-size": TICK_LABEL_PX, fill: INK });
  for (const tick of view.xTicks) {
    tickLabels.append(element("text", {
      x: map.x(tick.value), y: bottom + TICK_LENGTH + TICK_LABEL_PADDING,
      "text-anchor": "middle", "dominant-baseline": "text-before-edge",
    }, tick.label));
  }
  const yLabels = view.yTicks.map((tick) => element("text", {
    x: left - TICK_LENGTH - TICK_LABEL_PADDING, y: map.y(tick.value),
    "text-anchor": "end", "dominant-baseline": "central",
  }, tick.label));
  tickLabels.append(...yLabels);
  svg.append(tickLabels);

  // Texts above the lines, reading upwards; clipped to the plot, not to its
  // area. The turned box's left side at the point's x, its lower end one
  // descent below the point.
  const labels = element("g", {
    "clip-path": "url(#plot)", "font-family": PLOT_FONT, "font-size": PLOT_TEXT_PX, fill: INK,
  });
  for (const t of view.texts) {
    const x = map.x(t.x);
    const y = map.y(t.y) + PLOT_FONT_DESCENT * PLOT_TEXT_PX;
    if (!Number.isFinite(x) || !Number.isFinite(y)) continue;
    labels.append(element("text", {
      transform: `translate(${x.toFixed(2)},${y.toFixed(2)}) rotate(-90)`,
      "dominant-baseline": "text-before-edge",
    }, t.text));
  }
  svg.append(labels);

  // The axis label reads upwards, centred on the plot area's height, left
  // of the widest vertical tick label.
  const axisLabel = element("text", {
    "font-family": PLOT_FONT, "font-size": AXIS_LABEL_PX, fill: GREEN,
    "text-anchor": "middle", "dominant-baseline": "text-after-edge",
  }, texts.axisLabel);
  svg.append(axisLabel);
  return () => {
    const widest = Math.max(0, ...yLabels.map((label) => label.getComputedTextLength()));
    const x = left - TICK_LENGTH - TICK_LABEL_PADDING - widest - AXIS_LABEL_PADDING;
    axisLabel.setAttribute("transform", `translate(${x.toFixed(2)},${((top + bottom) / 2).toFixed(2)}) rotate(-90)`);
  };
}

// A label whose top-left corner is at the point: its text one padding in.
function label(point, text) {
  return element("text", { x: point.x + LABEL_PADDING, y: point.y + LABEL_PADDING + LABEL_ASCENT }, text);
}

function drawReadoutAndBars(svg, result, texts, layout) {
  const readout = element("g", { "font-family": LABEL_FONT, "font-size": LABEL_PX, "font-weight": "bold", fill: INK });
  const value = label(layout.readoutValue, result.entryLength);
  const unit = label(layout.readoutUnit, texts.readoutUnit);
  readout.append(label(layout.readoutCaption, texts.readoutCaption), value, unit);
  svg.append(readout);

  const bar = (box, captions) => {
    const g = element("g", { transform: `translate(${box.x},${box.y})`, "font-family": LABEL_FONT, "font-size": LABEL_PX });
    g.append(element("rect", { width: box.width, height: box.height, fill: PLATE }));
    for (const c of captions) {
      // Centred on the point: the middle of the line's height there.
      g.append(element("text", {
        x: c.at.x, y: c.at.y + (LABEL_ASCENT - LABEL_DESCENT) / 2, "text-anchor": "middle",
        "font-weight": c.bold ? "bold" : "normal", fill: c.colour,
      }, c.text));
    }
    return g;
  };
  const plateName = (text) => ({ text, at: layout.plateNameCentre, bold: true, colour: INK });
  svg.append(
    bar(layout.topPlateBar, [plateName(texts.topPlate)]),
    bar(layout.bottomPlateBar, [
      plateName(texts.bottomPlate),
      { text: texts.lengthCaption, at: layout.lengthCaptionCentre, bold: false, colour: GREEN },
    ]));

  // The unit moves right when a long value would reach under it.
  return () => {
    const valueEnd = layout.readoutValue.x + LABEL_PADDING + value.getComputedTextLength() + LABEL_PADDING;
    unit.setAttribute("x", Math.max(layout.readoutUnit.x, valueEnd) + LABEL_PADDING);
  };
}

// Replaces the contents of `box` with the figure of `result` (what the
// library's solve() returned) and returns the SVG element.
export function drawFigure(box, result, texts) {
  const layout = texts.layout;
  const svg = element("svg", {
    xmlns: SVG, viewBox: `0 0 ${layout.width} ${layout.height}`,
    width: layout.width, height: layout.height, role: "img",
    "aria-labelledby": "figure-title", "aria-describedby": "figure-description",
  });
  svg.append(element("title", { id: "figure-title" }, texts.accessible.plotName));
  svg.append(element("desc", { id: "figure-description" }, result.description));
  const { plot, area } = layout;
  const defs = element("defs");
  defs.append(
    clipRect("plot", plot.x, plot.y, plot.width, plot.height),
    clipRect("plot-area", plot.x + area.left, plot.y + area.top, area.right - area.left, area.bottom - area.top));
  svg.append(defs);
  svg.append(element("rect", { width: layout.width, height: layout.height, fill: WHITE }));

  const placeAxisLabel = drawPlot(svg, result, texts, layout);
  const placeUnit = drawReadoutAndBars(svg, result, texts, layout);
  box.replaceChildren(svg);
  // Text lengths are known once the figure is in the document.
  placeAxisLabel();
  placeUnit();
  return svg;
}
