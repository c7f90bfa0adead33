#!/usr/bin/env bash
# Makes the Windows zips and installers and checks them the way a Windows user gets them.
#   tests/windows-package/run-windows-package-test.sh [BUILD_X86_64 BUILD_I686]
# Without build folders it builds build/windows-x86_64 and build/windows-i686 first.
#
# Both architectures: each zip holds exactly its programs and README.txt (Windows line ends);
# every .exe, the installers included, has the right PE format and imports only DLLs that come
# with Windows (tests/windows/check-pe-imports.sh); the programs carry their version
# information, manifest and KVOR's icon; the window programs are Windows GUI programs (no
# console opens with them), the commands console programs.
# 64-bit only, under Wine (the 32-bit programs are run by tests/windows/i686/, not installed):
# the installer with /S installs into Program Files\KVOR with its programs-list entry and its icon; the Start-menu
# shortcuts "KVOR" and "KVOR liste" (when built) start the installed kvor.exe and kvor-lists.exe,
# whose windows show; the installed kvor-batch.exe writes the
# right report, the installed kvor-check.exe answers and kvor-list.exe (when built) finds a
# duplicate; the MSI package stops over it; the uninstaller with /S removes every file, the
# shortcuts and the entry, and its temporary copy is gone after a restart; the installer stops
# over the MSI package's installation.
# (kvor.exe at 144 dpi is judged by the Wine end-to-end test, tests/e2e/run-wine-e2e.sh.)
# Screenshots are kept in BUILD_X86_64/windows-package-test/.
set -euo pipefail
cd "$(dirname "$0")/../.."
# shellcheck source=../e2e/lib.sh
source tests/e2e/lib.sh
# shellcheck source=../win32/wine-lib.sh
source tests/win32/wine-lib.sh
# shellcheck source=lib.sh
source tests/windows-package/lib.sh

say() { echo "windows package test: $*" >&2; }
fail() {
    echo "windows package test: FAIL: $*" >&2
    e2e_keep_artifacts
    exit 1
}

windows_package_builds "$0" "$@"
build64=${1:-build/windows-x86_64}
build32=${2:-build/windows-i686}
files=$(scripts/package "$build64" "$build32")

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build64/CMakeCache.txt")
[[ -n $version ]] || fail "no project version in $build64/CMakeCache.txt"
package_file() {
    grep -x ".*/kvor-$version-$1" <<<"$files" ||
        fail "scripts/package made no kvor-$version-$1; it made: $files"
}

# The programs a build installs, one a line (kvor-batch.exe, kvor-check.exe, and kvor.exe when
# it is built).
programs_of() {
    local list=$1/packaging/installed-programs.txt
    [[ -f $list ]] || fail "no $list; is $1 a Windows build of this tree?"
    grep . "$list"
}

E2E_WORK=$(mktemp -d)
E2E_ARTIFACTS=$PWD/$build64/windows-package-test
rm -rf "$E2E_ARTIFACTS"
mkdir -p "$E2E_ARTIFACTS"
wine_server_started=no
cleanup() {
    if [[ $wine_server_started == yes ]]; then wine_stop_server; fi
    e2e_cleanup
}
trap cleanup EXIT

# --- both architectures: what is shipped ----------------------------------------------------

# check_resources FILE PROGRAM: version information and manifest, read back with windres.
check_resources() {
    local file=$1 program=$2 rc
    rc=$(x86_64-w64-mingw32-windres -i "$file" -O rc 2>&1) || fail "windres cannot read $file: $rc"
    local field want
    for field in "ProductName=KVOR" "FileVersion=$version" "ProductVersion=$version" \
        "OriginalFilename=$program" "CompanyName=KVOR developers"; do
        want="VALUE \"${field%%=*}\", \"${field#*=}\""
        grep -qF "$want" <<<"$rc" || fail "$program has no $want in its version information"
    done
    grep -q 'VALUE "FileDescription", "KVOR .' <<<"$rc" || fail "$program has no file description"
    grep -qF 'requestedExecutionLevel level=""asInvoker""' <<<"$rc" ||
        fail "$program has no manifest asking for the user's own rights"
    {
        grep -qF '>PerMonitorV2, System</dpiAwareness>' <<<"$rc" &&
            grep -qF '<dpiAware xmlns=""http://schemas.microsoft.com/SMI/2005/WindowsSettings"">true<' <<<"$rc"
    } || fail "$program's manifest does not declare its DPI awareness"
    grep -qF '<longPathAware xmlns=""http://schemas.microsoft.com/SMI/2016/WindowsSettings"">true<' <<<"$rc" ||
        fail "$program's manifest does not declare it aware of long paths"
    # KVOR's icon, as the first icon group, in its eight sizes.
    if ! grep -qx '1 14 /\* RT_GROUP_ICON \*/' <<<"$rc" ||
        [[ $(grep -c ' 3 /\* RT_ICON \*/$' <<<"$rc") -ne 8 ]]; then
        fail "$program does not carry KVOR's icon in its eight sizes"
    fi
    # A window program starts without a console window; a command runs in one.
    local subsystem="Windows CUI"
    if [[ $program == kvor.exe || $program == kvor-lists.exe ]]; then
        grep -qF 'name=""Microsoft.Windows.Common-Controls"" version=""6.0.0.0""' <<<"$rc" ||
            fail "$program's manifest does not ask for common controls 6"
        subsystem="Windows GUI"
    fi
    local headers
    headers=$(x86_64-w64-mingw32-objdump -p "$file") || fail "objdump cannot read $file"
    grep -qE "^Subsystem[[:space:]]+[0-9a-f]+[[:space:]]+\($subsystem\)$" <<<"$headers" ||
        fail "$program is not a $subsystem program"
}

check_architecture() {
    local arch=$1 build=$2
    local zip setup top program
    zip=$(package_file "$arch.zip")
    setup=$(package_file "$arch-setup.exe")
    top=kvor-$version-$arch
    local -a programs
    mapfile -t programs < <(programs_of "$build")
    # A command that the build makes is shipped: none is left out of the install rules.
    for program in kvor-list.exe kvor-lists.exe; do
        if [[ -f $build/bin/$program ]] && ! printf '%s\n' "${programs[@]}" | grep -qx "$program"; then
            fail "$build built $program, but the packages leave it out"
        fi
    done

    local expected listed
    expected=$(printf "$top/%s\n" README.txt "${programs[@]}" | sort)
    listed=$(unzip -Z1 "$zip" | grep -v '/$' | sort)
    [[ $listed == "$expected" ]] ||
        fail "$(basename "$zip") holds other files:"$'\n'"$(diff <(echo "$expected") <(echo "$listed"))"

    local unpacked=$E2E_WORK/zip-$arch kind=--pe32
    [[ $arch == win64 ]] && kind=--pe32+
    unzip -q "$zip" -d "$unpacked"
    local readme=$unpacked/$top/README.txt
    ! grep -qv $'\r$' "$readme" || fail "README.txt in $(basename "$zip") has lines without CR LF"
    for program in "${programs[@]}"; do
        grep -qF "$program" "$readme" || fail "README.txt in $(basename "$zip") does not name $program"
        check_resources "$unpacked/$top/$program" "$program"
    done
    tests/windows/check-pe-imports.sh "$kind" "${programs[@]/#/$unpacked/$top/}" "$setup" >&2 ||
        fail "a $arch program is of the wrong kind or needs a DLL that Windows does not have"
    say "ok: $arch: $(basename "$zip") holds ${programs[*]} and README.txt; the programs and $(basename "$setup") import only Windows' own DLLs"
}

check_architecture win64 "$build64"
check_architecture win32 "$build32"

# --- 64-bit, under Wine: install, use, remove -----------------------------------------------

mapfile -t programs < <(programs_of "$build64")
installs() { printf '%s\n' "${programs[@]}" | grep -qx "$1"; }
setup=$(package_file win64-setup.exe)

# wine64 under a time limit; a hung Windows program fails the test instead of hanging it.
win() { timeout 120 "$WINE_LOADER" "$@"; }

e2e_start_x wine
e2e_start_wm wine
# A fresh prefix each time, so that the install starts from a clean Windows.
prefix=$build64/wine-package-test
rm -rf "$prefix"
wine_use_prefix "$prefix" || fail "could not make the Wine prefix $prefix"
wine_start_server || fail "the Wine server did not start"
wine_server_started=yes

drive_c=$WINEPREFIX/drive_c
install_dir=$drive_c/"Program Files"/KVOR
start_menu=$drive_c/ProgramData/Microsoft/Windows/"Start Menu"/Programs
shortcut=$start_menu/KVOR.lnk
lists_shortcut="$start_menu/KVOR liste.lnk"
readonly SHORTCUT_WIN='C:\ProgramData\Microsoft\Windows\Start Menu\Programs\KVOR.lnk'
readonly LISTS_SHORTCUT_WIN='C:\ProgramData\Microsoft\Windows\Start Menu\Programs\KVOR liste.lnk'
readonly UNINSTALL_KEY='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\KVOR'

win "$setup" /S >"$E2E_WORK/setup.log" 2>&1 || fail "the installer failed: $(cat "$E2E_WORK/setup.log")"
expected=$(printf '%s\n' README.txt Uninstall.exe "${programs[@]}" | sort)
installed=$(cd "$install_dir" 2>/dev/null && find . -type f | sed 's|^\./||' | sort) ||
    fail "the installer made no Program Files\\KVOR"
[[ $installed == "$expected" ]] ||
    fail "Program Files\\KVOR holds other files:"$'\n'"$(diff <(echo "$expected") <(echo "$installed"))"
[[ ! -e $drive_c/"Program Files (x86)"/KVOR ]] || fail "the 64-bit installer used Program Files (x86)"
desktop_icons=$(find "$drive_c/users" -iname '*KVOR*.lnk')
[[ -z $desktop_icons ]] || fail "the installer made shortcuts besides the Start menu's: $desktop_icons"
tests/windows/check-pe-imports.sh --pe32+ "$install_dir/Uninstall.exe" >&2 ||
    fail "the installed uninstaller is of the wrong kind or needs a DLL that Windows does not have"
say "ok: the installer with /S installs ${programs[*]} into C:\\Program Files\\KVOR"

# The programs-list entry, in the 64-bit view of the registry.
# reg ends its lines with CR LF.
entry=$(win reg query "$UNINSTALL_KEY" /reg:64 2>/dev/null | tr -d '\r') ||
    fail "no programs-list entry $UNINSTALL_KEY"
for value in "DisplayName=KVOR" "DisplayVersion=$version" "Publisher=KVOR developers" \
    'UninstallString="C:\Program Files\KVOR\Uninstall.exe"' \
    'QuietUninstallString="C:\Program Files\KVOR\Uninstall.exe" /S'; do
    grep -qxF "    ${value%%=*}    REG_SZ    ${value#*=}" <<<"$entry" ||
        fail "the programs-list entry has no ${value%%=*} '${value#*=}':"$'\n'"$entry"
done
icon_program=kvor-batch.exe
if installs kvor.exe; then icon_program=kvor.exe; fi
grep -qxF "    DisplayIcon    REG_SZ    C:\\Program Files\\KVOR\\$icon_program" <<<"$entry" ||
    fail "the programs-list entry does not show the icon of $icon_program:"$'\n'"$entry"
grep -qE '^ +EstimatedSize +REG_DWORD +0x0*[1-9a-f]' <<<"$entry" ||
    fail "the programs-list entry gives no size:"$'\n'"$entry"
! win reg query "$UNINSTALL_KEY" /reg:32 >/dev/null 2>&1 ||
    fail "the 64-bit installer wrote its entry into the 32-bit registry view"
say "ok: the programs list shows KVOR $version by KVOR developers, with the icon of $icon_program"

# The installed kvor-batch.exe in a folder of the user's, on the worked example.
work=$E2E_WORK/batch
check_installed_batch "$work"

if installs kvor-check.exe; then
    answer=$(cd "$work" && win 'C:\Program Files\KVOR\kvor-check.exe' 0101990000000 2>&1 | tr -d '\r') ||
        fail "the installed kvor-check.exe failed on a valid number: $answer"
    [[ $answer == "0101990000000: valid, born 1990-01-01, region 00, serial 000 (male)" ]] ||
        fail "the installed kvor-check.exe answers: $answer"
    say "ok: the installed kvor-check.exe says 0101990000000 is valid"
fi

if installs kvor-list.exe; then
    # A list with one number twice, on lines 1 and 3: its one duplicate, as --json states it.
    printf '0101990710006\r\n1501985710013\r\n0101990710006\r\n' >"$work/spisak.txt"
    status=0
    answer=$(cd "$work" && win 'C:\Program Files\KVOR\kvor-list.exe' duplicates --json 'spisak.txt' \
        2>"$work/list.log" | tr -d '\r ') || status=$?
    [[ $status -eq 1 && $answer == *'"number":"0101990710006","count":2,"lines":[1,3]'* ]] ||
        fail "the installed kvor-list.exe (exit $status) finds in a list with a duplicate: $answer $(cat "$work/list.log")"
    say "ok: the installed kvor-list.exe finds the duplicate in a list"
fi

# The list window, started the way a user starts it: Wine's start on its Start-menu shortcut.
# Stopping the Wine server closes it.
if installs kvor-lists.exe; then
    [[ -f $lists_shortcut ]] || fail "the installer made no Start-menu shortcut \"KVOR liste\""
    strings -n 8 "$lists_shortcut" | grep -qxF 'C:\Program Files\KVOR\kvor-lists.exe' ||
        fail "the Start-menu shortcut \"KVOR liste\" does not point at C:\\Program Files\\KVOR\\kvor-lists.exe"
    win start "$LISTS_SHORTCUT_WIN" >"$E2E_WORK/start.log" 2>&1 || fail "start $LISTS_SHORTCUT_WIN failed"
    e2e_one_window 'KVOR liste' 60 >/dev/null
    sleep 1 # the first paint
    e2e_shot "$E2E_ARTIFACTS/start-menu-lists.png"
    say "ok: the Start-menu shortcut \"KVOR liste\" starts the installed kvor-lists.exe (screenshot: $E2E_ARTIFACTS/start-menu-lists.png)"
    wine_stop_server
    wine_start_server || fail "the Wine server did not start again"
else
    [[ ! -e $lists_shortcut ]] || fail "a Start-menu shortcut \"KVOR liste\" without kvor-lists.exe"
fi

# The window program, started the way a user starts it: Wine's start on the Start-menu
# shortcut. openbox frames the window, so the X window is the client area.
readonly CLIENT_W=286 CLIENT_H=197
# The visible windows named exactly KVOR. xdotool matches names ignoring case, and the
# program's own application window, named "kvor" after the executable, is visible too.
main_windows() {
    local id
    for id in $(x xdotool search --onlyvisible --name '^KVOR$' 2>/dev/null); do
        [[ $(x xdotool getwindowname "$id") == KVOR ]] && echo "$id"
    done
    return 0
}
main_windows_are() { [[ $(main_windows | grep -c .) -eq $1 ]]; }
start_from_menu() {
    win start "$SHORTCUT_WIN" >"$E2E_WORK/start.log" 2>&1 || fail "start $SHORTCUT_WIN failed"
    wait_until 60 "the KVOR window" main_windows_are 1 ||
        fail "started from the menu, kvor.exe shows $(main_windows | grep -c .) windows named KVOR, not one"
    main_win=$(main_windows)
    e2e_client_geometry "$main_win"
    sleep 1 # the first paint
}
# Closes the program with its "Izlaz" button (16,136 80x30) and waits for the window to go.
click_exit() {
    e2e_click_at "$((GEO_X + 56))" "$((GEO_Y + 151))"
    wait_until 20 "the KVOR window to close" main_windows_are 0 || fail "Izlaz did not close kvor.exe"
}

if installs kvor.exe; then
    [[ -f $shortcut ]] || fail "the installer made no Start-menu shortcut KVOR"
    strings -n 8 "$shortcut" | grep -qxF 'C:\Program Files\KVOR\kvor.exe' ||
        fail "the Start-menu shortcut KVOR does not point at C:\\Program Files\\KVOR\\kvor.exe"

    start_from_menu
    ((GEO_W == CLIENT_W && GEO_H == CLIENT_H)) ||
        fail "started from the menu, the window's client area is ${GEO_W}x$GEO_H, not ${CLIENT_W}x$CLIENT_H"
    e2e_shot "$E2E_ARTIFACTS/start-menu.png"
    say "ok: the Start-menu shortcut starts the installed kvor.exe (screenshot: $E2E_ARTIFACTS/start-menu.png)"
    click_exit

    # The same start in Wine's virtual desktop with its task bar, where Wine draws the frame as
    # Windows does: a picture of what a Windows user sees. Stopping the Wine server ends it.
    wine_use_virtual_desktop KVOR 640x480 1 || fail "could not set up Wine's desktop"
    win start "$SHORTCUT_WIN" >"$E2E_WORK/start.log" 2>&1 || fail "start $SHORTCUT_WIN failed"
    wait_until 60 "the KVOR window in Wine's desktop" main_windows_are 1 ||
        fail "in Wine's desktop, kvor.exe shows $(main_windows | grep -c .) windows named KVOR, not one"
    sleep 1 # the first paint
    desktop=$(e2e_one_window 'KVOR - Wine desktop' 10)
    x import -window "$desktop" "png:$E2E_ARTIFACTS/start-menu-windows-frame.png" ||
        fail "no screenshot of Wine's desktop"
    say "the installed kvor.exe in Wine's desktop: $E2E_ARTIFACTS/start-menu-windows-frame.png"

    wine_stop_server
    wine_start_server || fail "the Wine server did not start again"
else
    [[ ! -e $shortcut ]] || fail "a Start-menu shortcut KVOR without kvor.exe"
    say "this build has no kvor.exe; the shortcut and window checks are skipped"
fi

# The MSI package finds the installer's installation and stops, leaving it alone: no second
# entry, no second shortcut.
msi=$(package_file win64.msi)
code=0
win msiexec /i "$(winepath_of "$msi")" /qn >"$E2E_WORK/msi.log" 2>&1 || code=$?
[[ $code -ne 0 ]] || fail "the MSI package installed over the installer's installation"
entries=$(win reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s /reg:64 |
    tr -d '\r' | grep -c '^ \+DisplayName \+REG_SZ \+KVOR$' || true)
[[ $entries -eq 1 ]] || fail "after the MSI package over the installer the programs list has $entries KVOR entries"
[[ $(find "$drive_c" -iname KVOR.lnk | grep -c .) -le 1 &&
    $(find "$drive_c" -iname 'KVOR liste.lnk' | grep -c .) -le 1 ]] || fail "two KVOR shortcuts"
say "ok: the MSI package stops over the installer's installation"

# The uninstaller copies itself away and returns at once; the removal ends a little later.
win 'C:\Program Files\KVOR\Uninstall.exe' /S >"$E2E_WORK/uninstall.log" 2>&1 ||
    fail "the uninstaller failed: $(cat "$E2E_WORK/uninstall.log")"
gone() { [[ ! -e $install_dir && ! -e $shortcut && ! -e $lists_shortcut ]]; }
wait_until 60 "the uninstaller to finish" gone ||
    fail "after the uninstaller these are left: $(find "$install_dir" "$shortcut" "$lists_shortcut" 2>/dev/null)"
! win reg query "$UNINSTALL_KEY" /reg:64 >/dev/null 2>&1 || fail "the programs-list entry is still there"
say "ok: the uninstaller with /S removes every file, the shortcuts and the programs-list entry"
# Its copy in the temporary folder cannot delete itself while it runs: it is removed, with its
# folder, at the next restart (Wine's: a restart of the session, then of its server).
temp_copies() { find "$drive_c/users" -maxdepth 3 -iname '~nsu*.tmp'; }
win wineboot -r >/dev/null 2>&1 || fail "wineboot -r failed"
wine_stop_server
wine_start_server || fail "the Wine server did not start again"
win cmd /c exit >/dev/null 2>&1 || true
[[ -z $(temp_copies) ]] || fail "after a restart the uninstaller's copy is left: $(temp_copies)"
say "ok: the uninstaller's temporary copy and its folder are gone after a restart"

# The installer finds the MSI package's installation and stops (exit 2, also silent).
win msiexec /i "$(winepath_of "$msi")" /qn >"$E2E_WORK/msi.log" 2>&1 ||
    fail "the MSI package failed: $(cat "$E2E_WORK/msi.log")"
code=0
win "$setup" /S >"$E2E_WORK/setup.log" 2>&1 || code=$?
[[ $code -eq 2 ]] || fail "the installer over the MSI package's installation: exit $code, not 2"
[[ ! -e $install_dir/Uninstall.exe ]] || fail "the installer installed over the MSI package's installation"
! win reg query "$UNINSTALL_KEY" /reg:64 >/dev/null 2>&1 || fail "the installer wrote its entry beside the MSI package's"
win msiexec /x "$(winepath_of "$msi")" /qn >"$E2E_WORK/msi.log" 2>&1 ||
    fail "the MSI package's removal failed: $(cat "$E2E_WORK/msi.log")"
say "ok: the installer stops over the MSI package's installation"
say "passed"
