#!/usr/bin/env bash
# Signs the Windows packages with a throw-away certificate and checks the signatures.
#   tests/windows-package/run-signing-test.sh [BUILD_X86_64 BUILD_I686]
# Without build folders it builds build/windows-x86_64 and build/windows-i686 first.
#
# Makes a self-signed code-signing certificate with openssl in a scratch folder (its key is
# deleted with the folder), runs scripts/package with KVOR_SIGN_PKCS12 and
# KVOR_SIGN_PASSWORD_FILE, and checks with `osslsigncode verify -CAfile` of that certificate:
# the installers, the MSI packages, every program in the zips and in the MSI packages, and the
# uninstaller that the 64-bit installer writes (under Wine), signed with SHA-256 with the
# description and URL; a copy changed after signing fails; the password is on no command line
# that scripts/package runs. Last, scripts/package runs without a
# certificate: it says so in one line, and the packages it leaves are unsigned again.
set -euo pipefail
cd "$(dirname "$0")/../.."
# shellcheck source=../win32/wine-lib.sh
source tests/win32/wine-lib.sh
# shellcheck source=lib.sh
source tests/windows-package/lib.sh

say() { echo "signing test: $*" >&2; }
fail() {
    echo "signing test: FAIL: $*" >&2
    exit 1
}

windows_package_builds "$0" "$@"
build64=${1:-build/windows-x86_64}
build32=${2:-build/windows-i686}

scratch=$(mktemp -d)
wine_server_started=no
cleanup() {
    if [[ $wine_server_started == yes ]]; then wine_stop_server; fi
    rm -rf "$scratch"
}
trap cleanup EXIT
password="throw-away-$RANDOM$RANDOM"
printf '%s\n' "$password" >"$scratch/password"
openssl req -x509 -newkey rsa:3072 -sha256 -nodes -days 1 -subj "/CN=KVOR test signing" \
    -addext "keyUsage=critical,digitalSignature" -addext "extendedKeyUsage=codeSigning" \
    -keyout "$scratch/key.pem" -out "$scratch/certificate.pem" 2>/dev/null ||
    fail "openssl could not make a certificate"
openssl pkcs12 -export -inkey "$scratch/key.pem" -in "$scratch/certificate.pem" \
    -passout "file:$scratch/password" -out "$scratch/certificate.pfx" ||
    fail "openssl could not make the .pfx"

# scripts/package with the certificate, and a record of every command line of osslsigncode
# (a stand-in first on the PATH that notes its arguments and runs the real one).
mkdir "$scratch/bin"
cat >"$scratch/bin/osslsigncode" <<EOF
#!/bin/sh
printf '%s\n' "\$*" >>"$scratch/command-lines"
exec $(command -v osslsigncode) "\$@"
EOF
chmod +x "$scratch/bin/osslsigncode"
files=$(PATH=$scratch/bin:$PATH KVOR_SIGN_PKCS12=$scratch/certificate.pfx \
    KVOR_SIGN_PASSWORD_FILE=$scratch/password scripts/package "$build64" "$build32" 2>"$scratch/package.log") ||
    fail "scripts/package failed with a certificate: $(tail -n 20 "$scratch/package.log")"
grep -qx "scripts/package: signing the Windows files with $scratch/certificate.pfx" "$scratch/package.log" ||
    fail "scripts/package does not say that it signs"
! grep -qF "$password" "$scratch/command-lines" || fail "the password was on osslsigncode's command line"
grep -q -- '-readpass' "$scratch/command-lines" || fail "osslsigncode did not read the password from its file"

# verify FILE WHAT: a good signature of our certificate, SHA-256, with description and URL.
verify() {
    local out
    out=$(osslsigncode verify -CAfile "$scratch/certificate.pem" -in "$1" 2>&1) ||
        fail "$2 does not verify: $(tail -n 5 <<<"$out")"
    grep -q 'Message digest algorithm *: SHA256' <<<"$out" || fail "$2 is not signed with SHA-256"
    grep -qx $'\tText description: KVOR.*' <<<"$out" || fail "$2 carries no description"
    grep -qx $'\tURL description: https://.*' <<<"$out" || fail "$2 carries no URL"
}

for want in win64-setup.exe win32-setup.exe win64.msi win32.msi win64.zip win32.zip; do
    grep -q -- "-$want\$" <<<"$files" || fail "scripts/package made no *-$want: $files"
done
count=0
while IFS= read -r package; do
    name=$(basename "$package")
    case $name in
        *.zip)
            unzip -q -o "$package" -d "$scratch/zip"
            for program in "$scratch/zip/${name%.zip}"/*.exe; do
                verify "$program" "$(basename "$program") in $name"
                count=$((count + 1))
            done
            ;;
        *.msi)
            verify "$package" "$name"
            mkdir -p "$scratch/msi/$name"
            (cd "$scratch/msi/$name" && msiextract "$package" >/dev/null) ||
                fail "msiextract cannot unpack $name"
            while IFS= read -r program; do
                verify "$program" "$(basename "$program") in $name"
                count=$((count + 1))
            done < <(find "$scratch/msi/$name" -name '*.exe')
            count=$((count + 1))
            ;;
        *.exe)
            verify "$package" "$name"
            count=$((count + 1))
            ;;
    esac
done < <(grep -E '\.(exe|msi|zip)$' <<<"$files")
say "ok: $count installers, MSI packages and programs verify against the test certificate"

# The uninstaller is made and signed inside the installer; the 64-bit one is installed under
# Wine (a prefix of its own, no display) to see it.
setup64=$(grep -- '-win64-setup\.exe$' <<<"$files")
prefix=$build64/wine-signing-test
rm -rf "$prefix"
wine_use_prefix "$prefix" || fail "could not make the Wine prefix $prefix"
wine_start_server || fail "the Wine server did not start"
wine_server_started=yes
DISPLAY="" timeout 120 "$WINE_LOADER" "$setup64" /S >"$scratch/setup.log" 2>&1 ||
    fail "the signed installer failed: $(cat "$scratch/setup.log")"
uninstaller=$WINEPREFIX/drive_c/"Program Files"/KVOR/Uninstall.exe
[[ -f $uninstaller ]] || fail "the signed installer wrote no Uninstall.exe"
cp "$uninstaller" "$scratch/Uninstall.exe"
wine_stop_server
wine_server_started=no
rm -rf "$prefix" "$prefix.lock"
verify "$scratch/Uninstall.exe" "the installed Uninstall.exe"
say "ok: the installed uninstaller is signed as well"

# A signed file changed afterwards: a byte in the middle of an installer and of an MSI, its
# bits turned over (a fixed new value would leave the file as it was where the byte had it).
while IFS= read -r package; do
    changed=$scratch/changed-$(basename "$package")
    cp "$package" "$changed"
    middle=$(($(stat -c %s "$changed") / 2))
    byte=$(od -An -tu1 -j "$middle" -N1 "$changed" | tr -d ' ')
    printf "\\x$(printf '%02x' $((255 - byte)))" |
        dd of="$changed" bs=1 seek="$middle" conv=notrunc status=none
    ! cmp -s "$package" "$changed" || fail "$(basename "$package") could not be changed for the test"
    ! osslsigncode verify -CAfile "$scratch/certificate.pem" -in "$changed" >/dev/null 2>&1 ||
        fail "$(basename "$package") changed after signing still verifies"
done < <(grep -E '(setup\.exe|\.msi)$' <<<"$files")
say "ok: installers and MSI packages changed after signing fail the check"

# Without a certificate: one line says so, and no package is left signed with the test one.
files=$(scripts/package "$build64" "$build32" 2>"$scratch/package.log") ||
    fail "scripts/package failed without a certificate: $(tail -n 20 "$scratch/package.log")"
[[ $(grep -c 'not signed' "$scratch/package.log") -eq 1 ]] ||
    fail "scripts/package does not say in one line that it packs unsigned"
while IFS= read -r package; do
    ! osslsigncode verify -CAfile "$scratch/certificate.pem" -in "$package" >/dev/null 2>&1 ||
        fail "$(basename "$package") is still signed after packing without a certificate"
done < <(grep -E '(setup\.exe|\.msi)$' <<<"$files")
say "ok: without a certificate scripts/package says so and packs unsigned"
say "passed"
