#!/usr/bin/env bash
# The browser edition's test set-up: installs the npm packages pinned by
# package-lock.json (the browser drivers, the accessibility audit, the
# linter) into a folder of the build, with `npm ci`. Asks the npm registry
# only when that folder does not already hold exactly the committed lock.
# No browser is downloaded: the tests drive Debian's own.
#
#   install_node_packages.sh DEST_DIR
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 DEST_DIR" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$1"
dest=$(cd "$1" && pwd)
installed_lock=$dest/node_modules/.blgrowth-package-lock.json

if cmp -s "$here/package-lock.json" "$installed_lock"; then
  exit 0
fi
cp "$here/package.json" "$here/package-lock.json" "$dest/"
cd "$dest"
PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --prefer-offline
cp package-lock.json "$installed_lock"
