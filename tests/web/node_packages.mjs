// The npm packages the browser tests run on (puppeteer-core, selenium-
// webdriver, axe-core), pinned by tests/web/package-lock.json and installed
// by install_node_packages.sh into a folder of the build rather than beside
// these scripts. BLGROWTH_NODE_MODULES names that node_modules folder.
import { createRequire } from 'node:module';
import path from 'node:path';
import process from 'node:process';

function modulesFolder() {
  const folder = process.env.BLGROWTH_NODE_MODULES;
  if (!folder) {
    throw new Error('BLGROWTH_NODE_MODULES is not set: run tests/web/install_node_packages.sh ' +
                    'DIR and point it at DIR/node_modules');
  }
  return path.resolve(folder);
}

// Loads a package from that folder by name, as `require` would from there.
export function requirePackage(name) {
  return createRequire(path.join(modulesFolder(), 'index.js'))(name);
}

// The path of a file inside an installed package.
export function packageFile(name, file) {
  return path.join(modulesFolder(), name, file);
}
