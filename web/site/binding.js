// The one door to the compiled library: loads it and hands its functions
// on. Everything the page shows comes through here, as plain objects made
// by web/wasm/binding.cpp.
import createLibrary from "blgrowth-module";
import packedLibrary from "blgrowth-wasm";

// The library's WebAssembly travels gzipped, in base64 (a third of its
// size inside the loader): unpacked here, by the browser's own gzip.
async function libraryBinary() {
  const packed = Uint8Array.from(atob(packedLibrary), (c) => c.charCodeAt(0));
  const unpacked = new Blob([packed]).stream().pipeThrough(new DecompressionStream("gzip"));
  return new Uint8Array(await new Response(unpacked).arrayBuffer());
}

export async function loadBinding() {
  const library = await createLibrary({ wasmBinary: await libraryBinary() });
  return {
    // The core's tables, each whole: name -> text; custom property ->
    // value (the look, the controls); part -> box; slider -> range.
    texts: () => library.texts(),
    look: () => library.look(),
    windowControls: () => library.windowControls(),
    windowPlaces: () => library.windowPlaces(),
    sliderRanges: () => library.sliderRanges(),
    savedPictureScale: () => library.savedPictureScale(),
    spanChoices: () => library.spanChoices(),
    fluidNames: () => library.fluidNames(),
    defaultFluid: () => library.defaultFluid(),
    velocityText: (hundredths) => library.velocityText(hundredths),
    velocityValueText: (hundredths) => library.velocityValueText(hundredths),
    // null when there is no result (a velocity of 0); the plot over the
    // span of that key, { figureSvg (as saved), shownSvg (upright when
    // asked), ... }.
    solve: (inputs, span, upright) =>
      library.solve(inputs.fluid, inputs.gapCm, inputs.velocity, span, upright),
    // The reading cursor of the result shown: { sample, svg, text } or null.
    // At a point in the figure's pixels (null off the plot area), moved by a
    // key's name ("forward", "pageBack", "end", "show", ...), or hidden.
    cursorAtPoint: (x, y) => library.cursorAtPoint(x, y),
    cursorMove: (move) => library.cursorMove(move),
    cursorHide: () => library.cursorHide(),
    // Keeps the result shown to draw beneath the next ones, or forgets them
    // all; each says what it did, in words.
    keep: () => library.keep(),
    clearKept: () => library.clearKept(),
    // How blgrowth computes, with the numbers of the result shown over the
    // span of that key: { html (with MathML), note }.
    formulas: (span) => library.formulas(span),
    // The CSV as the bytes a download saves (a Uint8Array).
    seriesCsvBytes: (inputs) =>
      library.seriesCsvBytes(inputs.fluid, inputs.gapCm, inputs.velocity),
    suggestedFileName: (inputs) =>
      library.suggestedFileName(inputs.fluid, inputs.gapCm, inputs.velocity),
  };
}
