#!/usr/bin/env bash
# Makes the MSI packages and checks them the way an IT department deploys them.
#   tests/windows-package/run-msi-test.sh [BUILD_X86_64 BUILD_I686]
# Without build folders it builds build/windows-x86_64 and build/windows-i686 first.
#
# Both architectures, read with msitools: the package installs for all users into the
# architecture's Program Files folder, holds exactly the zip's files with their sizes (which
# Windows adds up for the programs list), puts the shortcuts "KVOR" and "KVOR liste" (with
# kvor-lists.exe) into the Start menu, shows
# KVOR's icon in the programs list, replaces lower versions, and stops over an installation by
# the installer (setup.exe); a version's product code is the same on every build.
# 64-bit only, under Wine (the 32-bit programs are run by tests/windows/i686/, not installed),
# with msiexec as an administrator runs it: a package of a lower version (made here from the same programs)
# installs silently; the current one replaces it, leaving one programs-list entry with the
# publisher, version and icon; the files and the shortcuts are there and the installed
# kvor-batch.exe writes the worked example's report; the same version installed again stays
# one entry; the silent removal leaves nothing of KVOR behind.
set -euo pipefail
cd "$(dirname "$0")/../.."
# shellcheck source=../e2e/lib.sh
source tests/e2e/lib.sh
# shellcheck source=../win32/wine-lib.sh
source tests/win32/wine-lib.sh
# shellcheck source=lib.sh
source tests/windows-package/lib.sh

say() { echo "msi test: $*" >&2; }
fail() {
    echo "msi test: FAIL: $*" >&2
    e2e_keep_artifacts
    exit 1
}

windows_package_builds "$0" "$@"
build64=${1:-build/windows-x86_64}
build32=${2:-build/windows-i686}

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build64/CMakeCache.txt")
[[ -n $version ]] || fail "no project version in $build64/CMakeCache.txt"
# A lower version than the project's, for the upgrade.
IFS=. read -r major minor patch <<<"$version"
if ((patch > 0)); then
    lower=$major.$minor.$((patch - 1))
elif ((minor > 0)); then
    lower=$major.$((minor - 1)).0
else
    lower=$((major - 1)).9.0
fi

E2E_WORK=$(mktemp -d)
E2E_ARTIFACTS=$PWD/$build64/msi-test
rm -rf "$E2E_ARTIFACTS"
mkdir -p "$E2E_ARTIFACTS"
wine_server_started=no
cleanup() {
    if [[ $wine_server_started == yes ]]; then wine_stop_server; fi
    e2e_cleanup
}
trap cleanup EXIT

# make_msi BUILD [VERSION]: the package's path.
make_msi() {
    local msi
    msi=$(cmake -DBUILD_DIR="$1" ${2:+-DVERSION="$2"} -P cmake/MakeMsi.cmake) ||
        fail "cmake/MakeMsi.cmake failed for $1"
    [[ -f $msi ]] || fail "cmake/MakeMsi.cmake named $msi, which is not there"
    echo "$msi"
}

# table MSI NAME: the rows of one table, tab-separated, without its three header lines. The
# export writes a table's binary values as files into the current folder: the scratch one.
table() { (cd "$E2E_WORK" && msiinfo export "$1" "$2") | tail -n +4 | tr -d '\r'; }

# --- both architectures: what the package holds --------------------------------------------

# check_package MSI BUILD ARCH: ARCH is x64 or x86.
check_package() {
    local msi=$1 build=$2 arch=$3 name
    name=$(basename "$msi")
    local -a programs
    mapfile -t programs < <(grep . "$build/packaging/installed-programs.txt")

    local program_files=ProgramFilesFolder components_64bit=0 platform=Intel
    [[ $arch == x64 ]] && program_files=ProgramFiles64Folder components_64bit=1 platform=x64
    msiinfo suminfo "$msi" | grep -qx "Template: $platform;1033" || fail "$name is not for $arch"
    table "$msi" Directory | grep -qxP "INSTALLDIR\t$program_files\tKVOR" ||
        fail "$name does not install into $program_files\\KVOR"

    # The files with their sizes, which Windows adds up for the programs list's size.
    local expected files
    expected=$(for file in README.txt "${programs[@]}"; do
        printf '%s\t%s\n' "$file" "$(stat -c %s "$build/packaging/msi/stage/$file")"
    done | sort)
    files=$(table "$msi" File | cut -f3,4 | sort)
    [[ $files == "$expected" ]] ||
        fail "$name holds other files or sizes:"$'\n'"$(diff <(echo "$expected") <(echo "$files"))"
    # Attribute 256 marks a component of 64-bit Windows (its files and registry view).
    table "$msi" Component | awk -F'\t' -v want="$components_64bit" 'int($4 / 256) % 2 != want { bad = 1 }
                                                                    END { exit bad }' ||
        fail "$name has components of another architecture than $arch"

    local properties
    properties=$(table "$msi" Property)
    for property in ProductName=KVOR "ProductVersion=$version" "Manufacturer=KVOR developers" \
        ALLUSERS=1 ARPPRODUCTICON=kvor.ico; do
        grep -qxF "${property%%=*}"$'\t'"${property#*=}" <<<"$properties" ||
            fail "$name has no property ${property%%=*} '${property#*=}'"
    done
    table "$msi" Icon | grep -q '^kvor\.ico' || fail "$name holds no icon kvor.ico"
    # A higher version finds the installed lower one and removes it first.
    table "$msi" Upgrade | grep -qP "\t\t$version\t\t1\t\tWIX_UPGRADE_DETECTED$" ||
        fail "$name does not replace lower versions"
    table "$msi" InstallExecuteSequence | grep -q '^RemoveExistingProducts' ||
        fail "$name does not remove the version it replaces"
    # The installer's installation (setup.exe) stops it, saying how to remove that first
    # (run-windows-package-test.sh installs one over the other under Wine).
    table "$msi" LaunchCondition | grep -q '^Installed OR NOT KVOR_SETUP_INSTALLED'$'\t''.*Uninstall.exe /S' ||
        fail "$name does not stop over the installer's installation"
    table "$msi" RegLocator | grep -qF 'Uninstall\KVOR' ||
        fail "$name does not look for the installer's programs-list entry"
    if printf '%s\n' "${programs[@]}" | grep -qx kvor.exe; then
        table "$msi" Shortcut | grep -qP "^\w+\tProgramMenuFolder\tKVOR\t\w+\t\[INSTALLDIR\]kvor\.exe\t" ||
            fail "$name has no Start-menu shortcut KVOR to kvor.exe"
    fi
    if printf '%s\n' "${programs[@]}" | grep -qx kvor-lists.exe; then
        table "$msi" Shortcut | grep -qP "^\w+\tProgramMenuFolder\t([^\t|]+\|)?KVOR liste\t\w+\t\[INSTALLDIR\]kvor-lists\.exe\t.*\tkvor\.ico\t" ||
            fail "$name has no Start-menu shortcut \"KVOR liste\" to kvor-lists.exe with KVOR's icon"
    fi
    say "ok: $name: ${programs[*]} and README.txt into $program_files\\KVOR, for all users"
}

msi64=$(make_msi "$build64")
msi32=$(make_msi "$build32")
[[ $(basename "$msi64") == "kvor-$version-win64.msi" && $(basename "$msi32") == "kvor-$version-win32.msi" ]] ||
    fail "the packages are named $(basename "$msi64") and $(basename "$msi32")"
check_package "$msi64" "$build64" x64
check_package "$msi32" "$build32" x86
code64=$(table "$msi64" Property | sed -n 's/^ProductCode\t//p')
[[ $(make_msi "$build64") == "$msi64" && $(table "$msi64" Property | sed -n 's/^ProductCode\t//p') == "$code64" ]] ||
    fail "two packages of the same version have different product codes"
lower_msi=$E2E_WORK/kvor-$lower-win64.msi
mv "$(make_msi "$build64" "$lower")" "$lower_msi"
lower_code=$(table "$lower_msi" Property | sed -n 's/^ProductCode\t//p')
[[ $lower_code != "$code64" ]] || fail "version $lower has the product code of version $version"
[[ $(table "$lower_msi" Property | sed -n 's/^UpgradeCode\t//p') == $(table "$msi64" Property | sed -n 's/^UpgradeCode\t//p') ]] ||
    fail "versions $lower and $version have different upgrade codes"

# --- 64-bit, under Wine: install, upgrade, use, remove --------------------------------------
# Two things Wine's installer service does otherwise than Windows': it keeps the Start menu
# (ProgramMenuFolder) of the user also for a package installed for all users, and it writes
# the programs list's size as 0.

mapfile -t programs < <(grep . "$build64/packaging/installed-programs.txt")
win() { timeout 180 "$WINE_LOADER" "$@"; }
# msiexec as an administrator runs it for a deployment: no window, no question.
msiexec() {
    local action=$1 msi=$2 log=$E2E_WORK/msiexec.log
    win msiexec "$action" "$(winepath_of "$msi")" /qn >"$log" 2>&1 ||
        fail "msiexec $action $(basename "$msi") /qn failed (exit $?): $(cat "$log")"
}

e2e_start_x wine
prefix=$build64/wine-msi-test
rm -rf "$prefix"
wine_use_prefix "$prefix" || fail "could not make the Wine prefix $prefix"
wine_start_server || fail "the Wine server did not start"
wine_server_started=yes

drive_c=$WINEPREFIX/drive_c
install_dir=$drive_c/"Program Files"/KVOR
# The shortcuts named KVOR or KVOR liste anywhere on drive C:.
shortcuts() { find "$drive_c" -iname 'KVOR.lnk'; }
lists_shortcuts() { find "$drive_c" -iname 'KVOR liste.lnk'; }
readonly UNINSTALL='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'

# The programs-list entries named KVOR, as the key of each (the product code).
kvor_entries() {
    win reg query "$UNINSTALL" /s /reg:64 2>/dev/null | tr -d '\r' |
        awk '/^HKEY/ { key = $0 } /^ +DisplayName +REG_SZ +KVOR$/ { print key }'
}
# entry_value PRODUCT_CODE NAME: one value of a product's programs-list entry.
entry_value() {
    win reg query "$UNINSTALL\\$1" /v "$2" /reg:64 2>/dev/null | tr -d '\r' |
        sed -n "s/^ \\+$2 \\+REG_[A-Z]\\+ \\+//p"
}

msiexec /i "$lower_msi"
[[ $(kvor_entries) == *"$lower_code" ]] || fail "after installing $lower the programs list shows: $(kvor_entries)"
[[ $(entry_value "$lower_code" DisplayVersion) == "$lower" ]] || fail "version $lower is not in the programs list"
say "ok: msiexec /i kvor-$lower-win64.msi /qn installs version $lower"

msiexec /i "$msi64"
entries=$(kvor_entries)
[[ $(grep -c . <<<"$entries") -eq 1 && $entries == *"$code64" ]] ||
    fail "after the upgrade to $version the programs list shows: $entries"
for value in DisplayName=KVOR "DisplayVersion=$version" "Publisher=KVOR developers"; do
    [[ $(entry_value "$code64" "${value%%=*}") == "${value#*=}" ]] ||
        fail "the programs-list entry has no ${value%%=*} '${value#*=}'"
done
icon_program=kvor-batch.exe
if printf '%s\n' "${programs[@]}" | grep -qx kvor.exe; then icon_program=kvor.exe; fi
[[ $(entry_value "$code64" DisplayIcon) == "C:\\Program Files\\KVOR\\$icon_program" ]] ||
    fail "the programs-list entry does not show the icon of $icon_program: $(entry_value "$code64" DisplayIcon)"
[[ $(entry_value "$code64" EstimatedSize) =~ ^0x[0-9a-f]+$ ]] || fail "the programs-list entry has no size"
# The product's icon, kept by the installer service for the programs list.
cmp "$drive_c/windows/Installer/$code64/kvor.ico" resources/icon/kvor.ico ||
    fail "the installer service keeps no copy of KVOR's icon for the product"
say "ok: upgraded to $version: one programs-list entry, KVOR $version by KVOR developers, with its icon"

# The programs list as a user opens it: Wine's Add/Remove Programs in Wine's desktop, at the
# desktop's top left, where the entry shows KVOR's 16-pixel icon on the list's white, pixel for
# pixel. Stopping the Wine server closes it.
wine_use_virtual_desktop KVOR 640x480 1 || fail "could not set up Wine's desktop"
win start uninstaller >"$E2E_WORK/start.log" 2>&1 || fail "start uninstaller failed"
desktop=$(e2e_one_window 'KVOR - Wine desktop' 30)
convert resources/icon/kvor-16.png -background white -flatten "png:$E2E_WORK/icon.png"
programs_list_shows_icon() {
    local found
    x import -window "$desktop" "png:$E2E_ARTIFACTS/programs-list.png" || return 1
    convert "$E2E_ARTIFACTS/programs-list.png" -crop 320x300+0+100 +repage "png:$E2E_WORK/list.png"
    # compare says "DISTANCE (NORMALISED) @ X,Y" for the best place, or fails when none is near.
    found=$(compare -metric RMSE -subimage-search "$E2E_WORK/list.png" "$E2E_WORK/icon.png" null: 2>&1 ||
        true)
    awk -v d="$(sed -n 's/^[^(]*(\([0-9.e+-]*\)).*/\1/p' <<<"$found")" 'BEGIN { exit !(d != "" && d < 0.05) }'
}
wait_until 30 "KVOR's icon in the programs list" programs_list_shows_icon ||
    fail "the programs list shows no KVOR icon (see $E2E_ARTIFACTS/programs-list.png)"
wine_stop_server
wine_start_server || fail "the Wine server did not start again"
say "ok: the programs list shows KVOR's icon (screenshot: $E2E_ARTIFACTS/programs-list.png)"

expected=$(printf '%s\n' README.txt "${programs[@]}" | sort)
installed=$(cd "$install_dir" 2>/dev/null && find . -type f | sed 's|^\./||' | sort) ||
    fail "the package made no Program Files\\KVOR"
[[ $installed == "$expected" ]] ||
    fail "Program Files\\KVOR holds other files:"$'\n'"$(diff <(echo "$expected") <(echo "$installed"))"
[[ ! -e $drive_c/"Program Files (x86)"/KVOR ]] || fail "the 64-bit package used Program Files (x86)"
if printf '%s\n' "${programs[@]}" | grep -qx kvor.exe; then
    shortcut=$(shortcuts)
    [[ $(grep -c . <<<"$shortcut") -eq 1 && $shortcut == */"Start Menu"/Programs/KVOR.lnk ]] ||
        fail "the package made not one Start-menu shortcut KVOR: $shortcut"
    strings -n 8 "$shortcut" | grep -qiF 'C:\Program Files\KVOR\kvor.exe' ||
        fail "the Start-menu shortcut KVOR does not point at C:\\Program Files\\KVOR\\kvor.exe"
fi
if printf '%s\n' "${programs[@]}" | grep -qx kvor-lists.exe; then
    shortcut=$(lists_shortcuts)
    [[ $(grep -c . <<<"$shortcut") -eq 1 && $shortcut == */"Start Menu/Programs/KVOR liste.lnk" ]] ||
        fail "the package made not one Start-menu shortcut \"KVOR liste\": $shortcut"
    strings -n 8 "$shortcut" | grep -qiF 'C:\Program Files\KVOR\kvor-lists.exe' ||
        fail "the Start-menu shortcut \"KVOR liste\" does not point at C:\\Program Files\\KVOR\\kvor-lists.exe"
fi
say "ok: ${programs[*]} and README.txt in C:\\Program Files\\KVOR, and the shortcuts"

check_installed_batch "$E2E_WORK/batch"

# The same version again is the same product: still one entry.
win msiexec /i "$(winepath_of "$msi64")" /qn >"$E2E_WORK/again.log" 2>&1 || true
entries=$(kvor_entries)
[[ $(grep -c . <<<"$entries") -eq 1 ]] || fail "installing $version twice gives the entries: $entries"
say "ok: installing version $version again leaves one entry"

msiexec /x "$msi64"
[[ -z $(kvor_entries) ]] || fail "after the removal the programs list shows: $(kvor_entries)"
left=$(find "$install_dir" "$drive_c/windows/Installer/$code64" \
    "$drive_c/windows/Installer/$lower_code" 2>/dev/null || true)$(shortcuts)$(lists_shortcuts)
[[ -z $left ]] || fail "after the removal these are left: $left"
say "ok: msiexec /x kvor-$version-win64.msi /qn removes every file, the shortcuts and the entry"
say "passed"
