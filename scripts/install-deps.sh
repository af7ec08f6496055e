#!/usr/bin/env bash
# Installs the Debian packages of the groups asked for, and only those that
# are missing: a second run asks apt nothing and needs no network.
#
#   scripts/install-deps.sh [GROUP...]      (default: all of them)
#
#   build       the compiler, CMake and Ninja, and the {fmt} headers: what the
#               model and the results library need, without Qt
#   program     what building and running blgrowth needs (build, Qt, QCustomPlot)
#   tests       the quick loop's tests: GoogleTest and what the model, command
#               line and widget tests read their results back with
#   desktop     the tests on a real X server and accessibility bus
#   bench       Google Benchmark
#   fuzz        the fuzzers: clang++ with libFuzzer
#   static      clang-tidy, for the static checks
#   web         the browser edition: Emscripten and Node.js
#   browsers    the browser engines the browser edition's tests drive
#   windows     the Windows edition: cross compilers, Wine, the installer
#   packaging   the Debian package and its checks
#
# Before installing it says how many packages apt will add, and their size.
set -euo pipefail

build=(
  g++ cmake ninja-build
  # shortest and rounded decimals, header-only (also in the WebAssembly build)
  libfmt-dev
)
program=(
  "${build[@]}"
  qt6-base-dev libqcustomplot-dev libqcustomplot2.1-qt6
  # fonts: DejaVu Sans for the plot, "Times" (Nimbus Roman) for the labels
  fonts-dejavu-core fonts-urw-base35
)
tests=(
  libgtest-dev libgmock-dev
  # MPFR: the correctly rounded x^0.2 the model's power is tested against
  # (power_tests, bench/pow02_exhaustive.cpp); never linked into the program
  libmpfr-dev
  # reads the text back out of saved PDF figures
  poppler-utils
  # draws the SVG figure, to compare it with the PNG
  librsvg2-bin
  # a FUSE file system without unnamed temporary files (O_TMPFILE), for the
  # tests of writing through a named temporary
  bindfs fuse3
  # one decimal point in every locale: tests run the program under de_DE.UTF-8
  locales
  # Unicode's CaseFolding.txt, from which scripts/make_casefolding.py makes
  # the case folding of the command line's fluid suggestions
  unicode-data
)
desktop=(
  # the real-window check: an X server, and synthetic clicks
  xvfb xauth xdotool
  # small screens: a window manager that frames and places the window as a
  # desktop does, the frame read back (xprop, xwininfo), and screenshots of
  # the whole screen
  openbox x11-utils imagemagick
  # what a screen reader hears: a D-Bus session, the AT-SPI bus and registry,
  # and a client that reads the tree from outside
  dbus-daemon at-spi2-core python3-pyatspi
  # checks the installed desktop entry
  desktop-file-utils
)
bench=(libbenchmark-dev)
fuzz=(
  "${build[@]}"
  # clang++ with libFuzzer and the sanitizer runtimes
  clang libclang-rt-14-dev
)
static=(
  # run-clang-tidy, over the code that needs no Qt and the WebAssembly bindings
  clang-tidy
)
web=(
  "${build[@]}"
  # Emscripten (em++ with its libc++ and musl) and Node.js, which Emscripten
  # runs on and the WebAssembly tests run under; Python puts the site together
  emscripten nodejs python3
)
browsers=(
  # the page's tests, audit and lint, run from Node with npm packages pinned
  # by tests/web/package-lock.json: Chromium and Firefox ESR (driven by
  # puppeteer-core), and WebKit (Safari's engine) through its own WebDriver,
  # whose MiniBrowser needs an X server
  chromium firefox-esr webkit2gtk-driver npm xvfb
  # the slider's value as a screen reader hears it, through the AT-SPI bus
  dbus-daemon at-spi2-core python3-pyatspi
  # the phone's readout read from a screenshot: cropped by ImageMagick,
  # read by tesseract
  imagemagick tesseract-ocr
)
windows=(
  # the MinGW-w64 cross compilers with POSIX threads, as Qt needs them
  g++-mingw-w64-x86-64-posix
  # the MinGW runtime's licence texts the zip carries (the compilers bring
  # them; named because the licences are copied from them)
  gcc-mingw-w64-base mingw-w64-common
  # unpacking Debian's Qt and QCustomPlot sources with their patches
  dpkg-dev
  # the installer, and the zip
  nsis zip
  # the tests built for Windows beside the program, from Debian's GoogleTest
  # sources; the checks that run it under Wine are Python
  libgtest-dev python3
  # running the Windows program: Wine on an X server, driven like a window,
  # its clipboard read back
  wine wine64 xvfb xauth xdotool
  # reading the window's readout back from a screenshot, and comparing the
  # figure's pixels with the Linux program's
  tesseract-ocr imagemagick
)
packaging=(
  # the Debian package: shlibdeps, lintian, AppStream, the manual page
  dpkg-dev lintian appstream desktop-file-utils help2man man-db groff-base
)

groups=("$@")
all_groups=(build program tests desktop bench fuzz static web browsers windows packaging)
[ ${#groups[@]} -gt 0 ] || groups=("${all_groups[@]}")
packages=()
for group in "${groups[@]}"; do
  case $group in
    build | program | tests | desktop | bench | fuzz | static | web | browsers | windows | packaging) ;;
    *) echo "usage: $0 [GROUP...], the groups being: ${all_groups[*]}" >&2; exit 2 ;;
  esac
  declare -n list=$group
  packages+=("${list[@]}")
done

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [ "$status" = installed ] && continue
  # A Node.js from elsewhere (NodeSource's) brings its own npm.
  [ "$p" = npm ] && command -v npm >/dev/null && continue
  missing+=("$p")
done
# The tests write numbers under this locale too, besides C.UTF-8.
test_locale=de_DE.UTF-8
needs_locale() {
  [[ " ${groups[*]} " == *" tests "* ]] && ! locale -a 2>/dev/null | grep -qx 'de_DE.utf8'
}

[ ${#missing[@]} -eq 0 ] && ! needs_locale && exit 0

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  sudo=(sudo)
fi
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  readarray -t unique < <(printf '%s\n' "${missing[@]}" | sort -u)
  "${sudo[@]}" apt-get update -q >/dev/null
  # What apt would do, said before it does it.
  summary=$(apt-get install --no-install-recommends --assume-no "${unique[@]}" 2>/dev/null || true)
  count=$(sed -n 's/.* \([0-9]\+\) newly installed.*/\1/p' <<<"$summary")
  size=$(sed -n 's/^After this operation, \(.*\) of additional disk space will be used\./\1/p' <<<"$summary")
  echo "Installing ${count:-?} Debian packages (${size:-size unknown}) for: ${groups[*]}"
  "${sudo[@]}" apt-get install -y -q --no-install-recommends "${unique[@]}"
fi
if needs_locale; then
  echo "Generating the $test_locale locale"
  "${sudo[@]}" sed -i "s/^# *\($test_locale UTF-8\)/\1/" /etc/locale.gen
  grep -q "^$test_locale UTF-8" /etc/locale.gen ||
    echo "$test_locale UTF-8" | "${sudo[@]}" tee -a /etc/locale.gen >/dev/null
  "${sudo[@]}" locale-gen >/dev/null
fi
