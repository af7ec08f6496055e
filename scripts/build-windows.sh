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

# Qt for Windows is built with only what blgrowth loads: Core, Gui, Widgets
# and PrintSupport (QCustomPlot links it; QPrinter needs Gui's PDF writer,
# which the figure's PDF uses too), the Windows and offscreen platform
# plugins (the window; the command line's figures, drawn with FreeType), the
# Vista style, PNG (built into Gui), HarfBuzz (text shaping) and
# accessibility (UI Automation, what a screen reader reads). Everything else
# is switched off, so that it is not compiled:
qt_options=(
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DCMAKE_BUILD_TYPE=Release
  # modules blgrowth does not link
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_testlib=OFF
  -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF
  # no OpenGL: and without it the Windows plugin's choice between OpenGL
  # libraries at run time (dynamicgl) does not compile, so it goes as well
  -DFEATURE_opengl=OFF -DFEATURE_dynamicgl=OFF
  # Debian's repacked source has no src/3rdparty/wintab: no tablet events
  -DFEATURE_tabletevent=OFF
  # plugins nothing loads: the Direct2D platform (Gui keeps its DirectWrite
  # font engine, which the Windows plugin uses on scaled screens), the GIF,
  # ICO and JPEG image formats (and the bundled libjpeg)
  -DFEATURE_direct2d1_1=OFF -DFEATURE_gif=OFF -DFEATURE_ico=OFF -DFEATURE_jpeg=OFF
  # Gui: text formats, animations, undo, tray and session support
  -DFEATURE_textodfwriter=OFF -DFEATURE_textmarkdownreader=OFF
  -DFEATURE_textmarkdownwriter=OFF -DFEATURE_movie=OFF -DFEATURE_undocommand=OFF
  -DFEATURE_systemtrayicon=OFF -DFEATURE_sessionmanager=OFF
  # Core: calendars other than the Gregorian
  -DFEATURE_jalalicalendar=OFF -DFEATURE_hijricalendar=OFF -DFEATURE_islamiccivilcalendar=OFF
  # Widgets nobody shows: the window is labels, sliders, a menu and a button,
  # the dialogs are the file dialog and message boxes; the Fusion style is
  # never chosen where the Vista style is present
  -DFEATURE_graphicsview=OFF -DFEATURE_style_fusion=OFF -DFEATURE_mdiarea=OFF
  -DFEATURE_dockwidget=OFF -DFEATURE_calendarwidget=OFF -DFEATURE_datetimeedit=OFF
  -DFEATURE_dial=OFF -DFEATURE_lcdnumber=OFF -DFEATURE_fontcombobox=OFF -DFEATURE_fontdialog=OFF
  -DFEATURE_colordialog=OFF -DFEATURE_wizard=OFF -DFEATURE_splashscreen=OFF -DFEATURE_toolbox=OFF
  -DFEATURE_keysequenceedit=OFF -DFEATURE_commandlinkbutton=OFF -DFEATURE_syntaxhighlighter=OFF
  -DFEATURE_textbrowser=OFF -DFEATURE_columnview=OFF -DFEATURE_datawidgetmapper=OFF
  # (the input dialog stays: the Vista style's plugin includes its header)
  -DFEATURE_progressdialog=OFF -DFEATURE_errormessage=OFF
  -DFEATURE_tablewidget=OFF -DFEATURE_treewidget=OFF -DFEATURE_listwidget=OFF
  # PrintSupport: QPrinter only, no print or preview dialogs
  -DFEATURE_printdialog=OFF -DFEATURE_printpreviewwidget=OFF -DFEATURE_printpreviewdialog=OFF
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
  local apt=(apt-get -q -o APT::Sandbox::User=root -o Dir::Etc::SourceList=/dev/null
             -o Dir::Etc::SourceParts="$apt_dir/sources" -o Dir::State::Lists="$apt_dir/lists"
             -o Dir::Cache::Archives="$apt_dir/archives" -o Debug::NoLocking=1)
  [ -n "$(ls "$apt_dir/lists" | grep -i sources || true)" ] || "${apt[@]}" update >/dev/null
  rm -rf "$into" && mkdir -p "$into"
  # Unpacked with Debian's patches applied (dpkg-source, from dpkg-dev).
  (cd "$into" && "${apt[@]}" source "$package=$version" >/dev/null)
  find "$into" -mindepth 1 -maxdepth 1 -type d | head -n 1
}

build_qt() {
  [ -f "$qt_prefix/.complete" ] && return
  echo "Building Qt $qt_release for Windows into $qt_prefix (once; about 28 minutes on 2 cores)"
  local source work=$build/qt6-base-build started=$SECONDS
  source=$(fetch_source qt6-base "$qt_version" "$build/src/qt6-base")
  rm -rf "$work" "$qt_prefix"
  mkdir -p "$qt_prefix"
  # Qt's installed CMake files name the toolchain file they were built with:
  # a copy inside the prefix lives as long as the prefix does.
  cp "$toolchain" "$qt_prefix/mingw-w64-x86_64.cmake"
  cmake -S "$source" -B "$work" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$qt_prefix/mingw-w64-x86_64.cmake" \
        -DCMAKE_INSTALL_PREFIX="$qt_prefix" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        "${qt_options[@]}" >"$build/qt6-base-configure.log"
  cmake --build "$work" --parallel "$jobs" >"$build/qt6-base-build.log"
  cmake --install "$work" >/dev/null
  local steps seconds=$((SECONDS - started))
  steps=$(grep -vc '^#' "$work/.ninja_log")
  printf 'Built Qt for Windows in %d:%02d (%d build steps)\n' $((seconds / 60)) $((seconds % 60)) "$steps"
  # Qt's licences travel with every zip made from this Qt: kept beside it.
  mkdir -p "$qt_prefix/licences"
  cp "$source/LICENSES/LGPL-3.0-only.txt" "$source/LICENSES/GPL-3.0-only.txt" "$qt_prefix/licences/"
  # Marked finished only when whole: an interrupted build leaves no
  # half-made Qt that a later run would take for a finished one.
  touch "$qt_prefix/.complete"
  rm -rf "$work"
}

# QCustomPlot, as Debian builds it (its CMake files come with Debian's
# patches, and 02_fix_header_build.patch is what lets moc's output compile
# with Qt 6), against the Windows Qt; cached beside it.
qcp_version=$(dpkg-query -W -f='${Version}' libqcustomplot-dev)
qcp_prefix=$qt_prefix-qcustomplot-${qcp_version%%[+-]*}

build_qcustomplot() {
  [ -f "$qcp_prefix/.complete" ] && return
  echo "Building QCustomPlot for Windows into $qcp_prefix"
  local source work=$build/qcustomplot-build
  source=$(fetch_source qcustomplot "$qcp_version" "$build/src/qcustomplot")
  rm -rf "$work" "$qcp_prefix"
  "$qt_prefix/bin/qt-cmake" -S "$source" -B "$work" -G Ninja -DUSE_QT_VERSION=6 \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$qcp_prefix" >"$build/qcustomplot.log"
  cmake --build "$work" --parallel "$jobs" >>"$build/qcustomplot.log"
  cmake --install "$work" >/dev/null
  mkdir -p "$qcp_prefix/licences"
  cp "$source/GPL.txt" "$qcp_prefix/licences/"
  touch "$qcp_prefix/.complete"
  rm -rf "$work"
}

# blgrowth.exe (the window) and blgrowth.com (the command line), with the
# same flags as on Linux for the model: no contraction into fused
# multiply-adds, SSE2 doubles (x86-64's own), the same correctly rounded Rex^0.2.
build_blgrowth() {
  "$qt_prefix/bin/qt-cmake" -S "$root" -B "$build/blgrowth" -G Ninja \
        -DCMAKE_BUILD_TYPE=Release \
        -DQCustomPlotQt6_DIR="$qcp_prefix/lib/cmake/QCustomPlotQt6" \
        -DBLGROWTH_WINDOWS_TESTS=ON >"$build/blgrowth-configure.log"
  cmake --build "$build/blgrowth" --parallel "$jobs"
}

# What a Windows user unzips: the programs, the DLLs they load (Qt, its
# Windows platform plugin, QCustomPlot, the MinGW runtime), the fonts the
# figure is drawn in, and the licences of everything in it.
assemble() {
  local folder=$build/blgrowth-$version-windows-x64
  rm -rf "$folder" && mkdir -p "$folder/platforms" "$folder/fonts" "$folder/licences"
  # (Qt's project set-up puts every program in the build's top folder.)
  cp "$build/blgrowth/blgrowth.exe" "$build/blgrowth/blgrowth.com" "$folder/"
  for dll in Qt6Core Qt6Gui Qt6Widgets Qt6PrintSupport; do
    cp "$qt_prefix/bin/$dll.dll" "$folder/"
  done
  # The window's platform and native style; the command line draws its
  # figures offscreen.
  mkdir -p "$folder/styles"
  cp "$qt_prefix/plugins/platforms/qwindows.dll" "$qt_prefix/plugins/platforms/qoffscreen.dll" \
     "$folder/platforms/"
  cp "$qt_prefix/plugins/styles/qwindowsvistastyle.dll" "$folder/styles/"
  cp "$qcp_prefix/bin/"libQCustomPlotQt6*.dll "$folder/"
  local runtime
  runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")
  cp "$runtime/libstdc++-6.dll" "$runtime/libgcc_s_seh-1.dll" \
     /usr/x86_64-w64-mingw32/lib/libwinpthread-1.dll "$folder/"
  x86_64-w64-mingw32-strip --strip-unneeded "$folder"/*.dll "$folder"/*.exe "$folder"/*.com \
                                             "$folder"/platforms/*.dll "$folder"/styles/*.dll
  cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf \
     /usr/share/fonts/opentype/urw-base35/NimbusRoman-Regular.otf \
     /usr/share/fonts/opentype/urw-base35/NimbusRoman-Bold.otf "$folder/fonts/"
  "$root/packaging/windows/licences.sh" "$root" "$qt_prefix" "$qcp_prefix" "$folder/licences"

  # The tests that run under Wine, beside a copy of the same folder, so
  # that they load the same DLLs, plugins and fonts; not in the zip.
  rm -rf "$build/tests"
  cp -al "$folder" "$build/tests"
  cp "$build/blgrowth/"*_windows_tests.exe "$build/blgrowth/clipboard_picture.exe" \
     "$build/blgrowth/window_report.exe" "$build/tests/"
  (cd "$build" && rm -f "$zip" && zip -qr -9 "$zip" "$(basename "$folder")")
  # The uninstaller removes exactly the files and folders the installer wrote.
  local list=$build/installed-files.nsh
  (cd "$folder" &&
     find . -type f | sort | sed 's#^\./##; s#/#\\#g; s#.*#  Delete "$INSTDIR\\&"#' &&
     find . -mindepth 1 -type d | sort -r | sed 's#^\./##; s#/#\\#g; s#.*#  RMDir "$INSTDIR\\&"#') >"$list"
  makensis -V2 -DVERSION="$version" -DSOURCE="$folder" -DOUTFILE="$build/$setup" \
           -DICON="$build/blgrowth/app/blgrowth.ico" -DFILELIST="$list" \
           "$root/packaging/windows/blgrowth.nsi"
}

version=$(sed -n 's/^project(blgrowth VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
zip=blgrowth-$version-windows-x64.zip
setup=blgrowth-$version-setup.exe

mkdir -p "$build" "$cache"
# One build of the cache at a time, whichever clone asks for it.
exec 9>"$cache/.lock"
flock 9
build_qt
build_qcustomplot
build_blgrowth
assemble
echo "$build/$setup"
echo "$build/$zip"
