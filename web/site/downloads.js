// Saving what a SOLVE showed: the figure as SVG or PNG, the samples as CSV.
// The page writes no format of its own: the SVG is the figure as drawn
// (every style in attributes, so the file stands alone), the PNG that SVG
// rasterised, the CSV the library's text.

const SVG_TYPE = "image/svg+xml";
const XML_DECLARATION = '<?xml version="1.0" encoding="UTF-8"?>\n';

// Hands a blob to the browser as a download named `fileName`.
function offer(blob, fileName) {
  const url = URL.createObjectURL(blob);
  const link = document.createElement("a");
  link.href = url;
  link.download = fileName;
  link.hidden = true;
  document.body.append(link);
  link.click();
  link.remove();
  // The download has its own reference to the blob once it has started.
  setTimeout(() => URL.revokeObjectURL(url), 10_000);
}

export function svgText(svg) {
  return XML_DECLARATION + new XMLSerializer().serializeToString(svg);
}

export function saveSvg(svg, fileName) {
  offer(new Blob([svgText(svg)], { type: SVG_TYPE }), fileName);
}

// The figure rasterised at `scale` pixels per figure pixel. A data: URL
// keeps the canvas clean (readable) even on a page opened from a file.
export async function savePng(svg, fileName, scale) {
  const { width, height } = svg.viewBox.baseVal;
  const image = new Image();
  image.src = `data:${SVG_TYPE};charset=utf-8,` + encodeURIComponent(svgText(svg));
  await image.decode();
  const canvas = document.createElement("canvas");
  canvas.width = Math.round(width * scale);
  canvas.height = Math.round(height * scale);
  canvas.getContext("2d").drawImage(image, 0, 0, canvas.width, canvas.height);
  const blob = await new Promise((resolve, reject) =>
    canvas.toBlob((b) => (b ? resolve(b) : reject(new Error("no PNG from canvas"))), "image/png"));
  offer(blob, fileName);
}

export function saveCsv(csv, fileName) {
  offer(new Blob([csv], { type: "text/csv;charset=utf-8" }), fileName);
}
