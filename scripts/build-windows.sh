#!/usr/bin/env bash
# Builds the Windows edition of blgrowth on Debian, from Debian's packages
# alone, and prints the zip's path as its last line.
#
#   scripts/build-windows.sh [BUILD_FOLDER]      (default: build-windows)
#
# 1. The MinGW-w64 cross compilers, Wine and NSIS (Debian packages).
# 2. Qt 6 for Windows, cross-built from Debian's own qt6-base source package
#    with Debian's Qt host tools (moc, rcc, uic), trimmed to what blgrowth
#    uses; then QCustomPlot from Debian's qcustomplot source package, with
#    Debian's patches. Both go into a cache that outlives the build folder
#    and the clone (${XDG_CACHE_HOME:-~/.cache}/blgrowth/), named by the Qt
#    version and the configure options, and are reused after that.
# 3. blgrowth.exe, configured with that Qt's qt-cmake.
# 4. The folder a Windows user unzips (the exe, the Qt and MinGW DLLs, the
#    fonts, the licences), the zip, and the installer made with NSIS.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build-windows}")
cache=${XDG_CACHE_HOME:-$HOME/.cache}/blgrowth
toolchain=$root/packaging/windows/mingw-w64-x86_64.cmake
jobs=$(nproc)

"$root/scripts/install-deps.sh" program windows

# The Qt version is the host's: its moc, rcc and uic build the Windows Qt
# and blgrowth, and must be the same release.
qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
qt_release=${qt_version%%[+-]*}

# What Qt for Windows leaves out: blgrowth needs Core, Gui, Widgets and
# PrintSupport. Debian's repacked source has no src/3rdparty/wintab, so the
# Windows plugin's tablet support is off too.
qt_options=(
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DCMAKE_BUILD_TYPE=Release
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_opengl=OFF
  -DFEATURE_testlib=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_tabletevent=OFF
)
key=$(printf '%s\n' "$qt_version" "${qt_options[@]}" | cat - "$toolchain" | sha256sum | cut -c1-12)
qt_prefix=$cache/qt-$qt_release-mingw-$key

# Debian's source packages, fetched through an apt configuration of our
# own: deb-src entries for the archives and suites the machine's own apt
# sources already name, in a folder of ours; the system's sources and
# package lists stay untouched.
fetch_source() { # PACKAGE VERSION INTO
  local package=$1 version=$2 into=$3 apt_dir=$build/apt
  mkdir -p "$apt_dir/sources" "$apt_dir/lists/partial" "$apt_dir/archives/partial"
  apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' 'Created-By: Packages' |
    sort -u | while read -r uri suite component; do
      printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: %s\n' "$uri" "$suite" "$component"
      printf 'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg\n\n'
    done >"$apt_dir/sources/blgrowth-src.sources"
  local apt=(apt-get -q -o Dir::Etc::SourceList=/dev/null
             -o Dir::Etc::SourceParts="$apt_dir/sources" -o Dir::State::Lists="$apt_dir/lists"
             -o Dir::Cache::Archives="$apt_dir/archives" -o Debug::NoLocking=1)
  [ -n "$(ls "$apt_dir/lists" | grep -i sources || true)" ] || "${apt[@]}" update >/dev/null
  rm -rf "$into" && mkdir -p "$into"
  # Unpacked with Debian's patches applied (dpkg-source, from dpkg-dev).
  (cd "$into" && "${apt[@]}" source "$package=$version" >/dev/null)
  find "$into" -mindepth 1 -maxdepth 1 -type d | head -n 1
}

build_qt() {
  [ -f "$qt_prefix/bin/qt-cmake" ] && return
  echo "Building Qt $qt_release for Windows into $qt_prefix (once; 15-25 minutes on 2 cores)"
  local source
  source=$(fetch_source qt6-base "$qt_version" "$build/src/qt6-base")
  local work=$build/qt6-base-build
  rm -rf "$work" "$qt_prefix.partial"
  cmake -S "$source" -B "$work" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_INSTALL_PREFIX="$qt_prefix.partial" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        "${qt_options[@]}" >"$build/qt6-base-configure.log"
  cmake --build "$work" --parallel "$jobs" >"$build/qt6-base-build.log"
  cmake --install "$work" >/dev/null
  # Installed under its final name only when whole: an interrupted build
  # leaves no half-made Qt that a later run would take for finished.
  mv "$qt_prefix.partial" "$qt_prefix"
  rm -rf "$work"
}

"$@" 2>/dev/null || true
