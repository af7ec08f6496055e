// Saving what a SOLVE showed: the figure as SVG or PNG, the samples as CSV.
// The page writes no format of its own: the SVG is the library's figure as
// it is, the PNG that SVG rasterised, the CSV the library's text.

const SVG_TYPE = "image/svg+xml";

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

export function saveSvg(svgText, fileName) {
  offer(new Blob([svgText], { type: SVG_TYPE }), fileName);
}

// The figure rasterised at `scale` pixels per figure pixel. A data: URL
// keeps the canvas clean (readable) even on a page opened from a file.
export async function savePng(svgText, fileName, scale) {
  const image = new Image();
  image.src = `data:${SVG_TYPE};charset=utf-8,` + encodeURIComponent(svgText);
  await image.decode();
  const canvas = document.createElement("canvas");
  canvas.width = image.naturalWidth * scale;
  canvas.height = image.naturalHeight * scale;
  canvas.getContext("2d").drawImage(image, 0, 0, canvas.width, canvas.height);
  const blob = await new Promise((resolve, reject) =>
    canvas.toBlob((b) => (b ? resolve(b) : reject(new Error("no PNG from canvas"))), "image/png"));
  offer(blob, fileName);
}

export function saveCsv(csv, fileName) {
  offer(new Blob([csv], { type: "text/csv;charset=utf-8" }), fileName);
}
