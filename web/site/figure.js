// Puts the library's figure in place: the SVG text that every saved figure
// is, parsed as a document and moved into the page as it is. Its <title>
// and <desc>, which the <svg> names as its label and description, make it
// an image that assistive technology names and describes.

const SVG_TYPE = "image/svg+xml";

const SVG_NS = "http://www.w3.org/2000/svg";

// Replaces the contents of `box` with the figure and returns its <svg>.
export function showFigure(box, svgText) {
  const parsed = new DOMParser().parseFromString(svgText, SVG_TYPE);
  const error = parsed.querySelector("parsererror");
  if (error) throw new Error(`the library's figure is not SVG: ${error.textContent}`);
  const svg = document.importNode(parsed.documentElement, true);
  box.replaceChildren(svg);
  return svg;
}

// Lays the library's cursor (an SVG group in the figure's pixels) over the
// figure in `box`, in place of the one before; null takes it away.
export function showCursor(box, cursorSvg) {
  const svg = box.querySelector("svg");
  if (!svg) return;
  svg.querySelector("g.cursor")?.remove();
  if (!cursorSvg) return;
  const parsed = new DOMParser().parseFromString(
    `<svg xmlns="${SVG_NS}">${cursorSvg}</svg>`, SVG_TYPE);
  svg.append(document.importNode(parsed.documentElement.firstElementChild, true));
}

// Where a pointer at (clientX, clientY) lies in the figure's own pixels,
// through the figure's transform on the screen.
export function figurePoint(box, clientX, clientY) {
  const svg = box.querySelector("svg");
  const toFigure = svg?.getScreenCTM()?.inverse();
  if (!toFigure) return null;
  const p = new DOMPoint(clientX, clientY).matrixTransform(toFigure);
  return { x: p.x, y: p.y };
}
