// The one door to the compiled library: loads it and hands its functions
// on. Everything the page shows comes through here, as plain objects made
// by web/wasm/binding.cpp.
import createLibrary from "blgrowth-module";

export async function loadBinding() {
  const library = await createLibrary();
  return {
    texts: () => library.texts(),
    windowPlaces: () => library.windowPlaces(),
    fluidNames: () => library.fluidNames(),
    defaultFluid: () => library.defaultFluid(),
    gapMax: () => library.gapMax(),
    velocityMax: () => library.velocityMax(),
    velocityText: (hundredths) => library.velocityText(hundredths),
    velocityValueText: (hundredths) => library.velocityValueText(hundredths),
    // null when there is no result (a velocity of 0).
    solve: (inputs) => library.solve(inputs.fluid, inputs.gapCm, inputs.velocity),
    seriesCsv: (inputs) => library.seriesCsv(inputs.fluid, inputs.gapCm, inputs.velocity),
    suggestedFileName: (inputs) =>
      library.suggestedFileName(inputs.fluid, inputs.gapCm, inputs.velocity),
  };
}
