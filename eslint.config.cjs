// ESLint, with its recommended rules, over the browser edition's
// JavaScript: the page's modules (in a browser), its service worker, and
// the Node scripts that test and time it. CTest runs it as Web.Lint, with
// the packages installed by tests/web/install_node_packages.sh on NODE_PATH
// (they live in the build, not beside this file).
const js = require("@eslint/js");
const globals = require("globals");

module.exports = [
  js.configs.recommended,
  {
    files: ["web/site/**/*.js"],
    languageOptions: { sourceType: "module", globals: globals.browser },
  },
  {
    files: ["web/site/service-worker.js"],
    languageOptions: { sourceType: "script", globals: globals.serviceworker },
  },
  {
    // Placed by Emscripten before its loader, as a plain script.
    files: ["web/wasm/node_dirname.js"],
    languageOptions: { sourceType: "script" },
    rules: { "no-unused-vars": "off", "no-var": "off" },
  },
  {
    // Node scripts; the functions they hand to a page run in the browser.
    files: ["tests/web/**/*.mjs", "bench/**/*.mjs", "web/wasm/tests/**/*.mjs"],
    languageOptions: { sourceType: "module", globals: { ...globals.node, ...globals.browser } },
  },
];
