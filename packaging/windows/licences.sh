#!/usr/bin/env bash
# Puts the licence of everything the Windows edition carries into one
# folder, with where the sources of the LGPL and GPL parts come from.
#
#   licences.sh REPOSITORY QT_PREFIX QCUSTOMPLOT_PREFIX OUT
#
# The prefixes are the cached Windows builds of Qt and QCustomPlot, which
# keep their sources' licence texts in licences/.
set -euo pipefail
root=$1 qt_prefix=$2 qcp_prefix=$3 out=$4
mkdir -p "$out"

qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
qcp_version=$(dpkg-query -W -f='${Version}' libqcustomplot-dev)

cp "$root/LICENSE" "$out/blgrowth-GPL-3.0-or-later.txt"
cp "$qcp_prefix/licences/GPL.txt" "$out/QCustomPlot-GPL-3.0.txt"
cp "$qt_prefix/licences/LGPL-3.0-only.txt" "$out/Qt-LGPL-3.0.txt"
cp "$qt_prefix/licences/GPL-3.0-only.txt" "$out/Qt-GPL-3.0.txt"
cp /usr/share/doc/gcc-mingw-w64-base/copyright "$out/MinGW-GCC-runtime-libstdc++-libgcc.txt"
cp /usr/share/doc/mingw-w64-common/copyright "$out/MinGW-w64-runtime-winpthreads.txt"
cp /usr/share/doc/fonts-dejavu-core/copyright "$out/Font-DejaVu-Sans.txt"
cp /usr/share/doc/fonts-urw-base35/copyright "$out/Font-Nimbus-Roman-URW-base35.txt"

cat >"$out/README.txt" <<TEXT
blgrowth is free software under the GNU General Public License, version 3
or later (blgrowth-GPL-3.0-or-later.txt). Its source is the repository it
was built from.

This folder holds the licences of what the Windows edition carries:

- Qt $qt_version (Qt6Core, Qt6Gui, Qt6Widgets, Qt6PrintSupport and the
  qwindows platform plugin), used under the GNU Lesser General Public
  License version 3 (Qt-LGPL-3.0.txt, with the GPL it refers to). It was
  built unmodified from Debian's source package qt6-base, version
  $qt_version, which any Debian mirror serves
  ("apt-get source qt6-base=$qt_version"), configured for Windows with
  scripts/build-windows.sh of blgrowth's repository. You may replace the Qt
  DLLs with your own build of the same Qt version.
- QCustomPlot $qcp_version, under the GNU General Public License version 3
  (QCustomPlot-GPL-3.0.txt), from Debian's source package qcustomplot,
  version $qcp_version, with Debian's patches.
- The MinGW-w64 runtime: libstdc++-6.dll and libgcc_s_seh-1.dll (GCC's
  runtime libraries, GPL with the GCC Runtime Library Exception) and
  libwinpthread-1.dll (MinGW-w64's, permissive licences), from Debian's
  MinGW-w64 packages (the MinGW-*.txt files).
- The fonts the figure is drawn in: DejaVu Sans (Font-DejaVu-Sans.txt) and
  Nimbus Roman from the URW base 35 fonts (Font-Nimbus-Roman-URW-base35.txt).
TEXT
