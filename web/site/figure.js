// Puts the library's figure in place: the SVG text that every saved figure
// is, parsed as a document and moved into the page as it is. Its <title>
// and <desc>, which the <svg> names as its label and description, make it
// an image that assistive technology names and describes.

const SVG_TYPE = "image/svg+xml";

// Replaces the contents of `box` with the figure and returns its <svg>.
export function showFigure(box, svgText) {
  const parsed = new DOMParser().parseFromString(svgText, SVG_TYPE);
  const error = parsed.querySelector("parsererror");
  if (error) throw new Error(`the library's figure is not SVG: ${error.textContent}`);
  const svg = document.importNode(parsed.documentElement, true);
  box.replaceChildren(svg);
  return svg;
}
