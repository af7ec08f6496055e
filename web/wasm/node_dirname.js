// Put before Emscripten's loader, outside it. The 3.1 loader built as an ES
// module still takes its folder from CommonJS's __dirname when it runs under
// Node, where an ES module has none, and stops with a ReferenceError. It
// never reads anything from that folder (the WebAssembly travels inside the
// module), so an empty name will do; in a browser this is an unused variable.
var __dirname = "";
