#!/usr/bin/env bash
# Installs the Debian packages blgrowth needs to build, run and test, and only
# those that are missing: a second run asks apt nothing and needs no network.
set -euo pipefail

packages=(
  # build
  g++ cmake ninja-build
  qt6-base-dev libqcustomplot-dev libqcustomplot2.1-qt6
  # fonts: DejaVu Sans for the plot, "Times" (Nimbus Roman) for the labels
  fonts-dejavu-core fonts-urw-base35
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # the fuzzers: clang++ with libFuzzer and the sanitizer runtimes
  clang libclang-rt-14-dev
  # the real-window check: an X server, and synthetic clicks
  xvfb xauth xdotool
  # what a screen reader hears: a D-Bus session, the AT-SPI bus and registry,
  # and a client that reads the tree from outside
  dbus-daemon at-spi2-core python3-pyatspi
  # checks the installed desktop entry
  desktop-file-utils
  # reads the text back out of saved PDF figures
  poppler-utils
  # draws the SVG figure, to compare it with the PNG
  librsvg2-bin
  # a FUSE file system without unnamed temporary files (O_TMPFILE), for the
  # tests of writing through a named temporary
  bindfs fuse3
  # the Debian package: shlibdeps, lintian, AppStream, the manual page
  dpkg-dev lintian appstream help2man man-db groff-base
  # the browser edition: Emscripten (em++ with its libc++ and musl) and
  # Node.js, which Emscripten runs on and the WebAssembly tests run under
  emscripten nodejs
  # the browser edition's page test: headless Chromium driven by Selenium
  python3-selenium chromium chromium-driver
  # one decimal point in every locale: tests run the program under de_DE.UTF-8
  locales
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [ "$status" = installed ] || missing+=("$p")
done
# The locale the tests write numbers under, besides C.UTF-8.
test_locale=de_DE.UTF-8
locale_missing() { ! locale -a 2>/dev/null | grep -qx 'de_DE.utf8'; }

[ ${#missing[@]} -eq 0 ] && ! locale_missing && exit 0

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  sudo=(sudo)
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -q
  "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
if locale_missing; then
  echo "Generating the $test_locale locale"
  "${sudo[@]}" sed -i "s/^# *\($test_locale UTF-8\)/\1/" /etc/locale.gen
  grep -q "^$test_locale UTF-8" /etc/locale.gen ||
    echo "$test_locale UTF-8" | "${sudo[@]}" tee -a /etc/locale.gen >/dev/null
  "${sudo[@]}" locale-gen >/dev/null
fi
