#!/usr/bin/env bash
# The Windows installer under Wine: installs silently (/S) for the user,
# without administrator rights, into the user's own programs folder, with a
# Start-menu entry and an entry in the list of installed apps; the
# installed program answers --version; the uninstaller (/S) removes all of
# it. Runs in a copy of the shared prefix, so that the other tests never
# see an installed blgrowth.
#
#   installer_check.sh SETUP_EXE VERSION
set -euo pipefail
setup=$1 version=$2
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=C.UTF-8
unset DISPLAY

scratch=$(mktemp -d)
trap 'WINEPREFIX=$scratch/prefix wineserver -k 2>/dev/null || true; rm -rf "$scratch"' EXIT
cp -a "$WINEPREFIX" "$scratch/prefix"
export WINEPREFIX=$scratch/prefix

user_folder=$(find "$WINEPREFIX/drive_c/users" -mindepth 1 -maxdepth 1 -type d ! -name Public | head -n 1)
installed=$user_folder/AppData/Local/Programs/blgrowth
shortcut="$user_folder/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/blgrowth.lnk"
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\blgrowth'

status=0
fail() { echo "FAIL: $*"; status=1; }
wine_files() { (cd "$WINEPREFIX/drive_c" && find . | sort); }

before=$(wine_files)
wine "$setup" /S
wineserver --wait
[ -f "$installed/blgrowth.exe" ] || fail "no $installed/blgrowth.exe"
[ -f "$installed/platforms/qwindows.dll" ] || fail "no Windows platform plugin installed"
[ -f "$shortcut" ] || fail "no Start-menu entry"
name=$(wine reg query "$key" /v DisplayName 2>/dev/null | tr -d '\r' | awk '/DisplayName/ {print $3}')
[ "$name" = blgrowth ] || fail "no entry in the list of installed apps ('$name')"
answer=$(wine "$installed/blgrowth.com" --version | head -n 1 | tr -d '\r')
echo "installed: $answer"
[ "$answer" = "blgrowth $version" ] || fail "--version says '$answer'"

# NSIS's uninstaller copies itself away and runs from there: wait for it.
wine "$installed/uninstall.exe" /S
wineserver --wait
sleep 1
wineserver --wait
[ ! -e "$installed" ] || fail "$installed is still there: $(ls -R "$installed" | head)"
[ ! -e "$shortcut" ] || fail "the Start-menu entry is still there"
wine reg query "$key" >/dev/null 2>&1 && fail "the uninstall entry is still in the registry"
after=$(wine_files)
left=$(comm -13 <(echo "$before") <(echo "$after") | grep -v -i -E '/(temp|windows)/|\.log$|/Start Menu/Programs$' || true)
[ -z "$left" ] || fail "files left behind: $left"
[ $status -eq 0 ] && echo "installer: installed, ran, removed"
exit $status
