#!/usr/bin/env bash
# Signs Windows files (.exe, .msi) in place with Authenticode (osslsigncode, SHA-256), when a
# certificate is given; does nothing otherwise.
#   packaging/windows/sign-files.sh DESCRIPTION URL FILE...
# KVOR_SIGN_PKCS12 names the certificate with its private key (a .pfx file), and
# KVOR_SIGN_PASSWORD_FILE a file that holds its password: osslsigncode reads it from there,
# so it shows on no command line. Both or neither must be set.
# Used by cpack (the programs before they are packed, the installers and their uninstallers)
# and by cmake/MakeMsi.cmake (the programs and the MSI package).
set -euo pipefail

if [[ $# -lt 2 ]]; then
    echo "usage: $0 DESCRIPTION URL FILE..." >&2
    exit 2
fi
description=$1
url=$2
shift 2

pkcs12=${KVOR_SIGN_PKCS12:-}
password_file=${KVOR_SIGN_PASSWORD_FILE:-}
if [[ -z $pkcs12 && -z $password_file ]]; then
    exit 0
fi
if [[ -z $pkcs12 || -z $password_file ]]; then
    echo "sign-files.sh: set both KVOR_SIGN_PKCS12 and KVOR_SIGN_PASSWORD_FILE, or neither" >&2
    exit 2
fi
for given in "$pkcs12" "$password_file"; do
    [[ -r $given ]] || { echo "sign-files.sh: cannot read $given" >&2; exit 1; }
done

for file in "$@"; do
    # A file signed before (cpack packs the same programs twice) gets a fresh signature.
    signed=$file.signed
    rm -f "$signed"
    if ! log=$(osslsigncode sign -pkcs12 "$pkcs12" -readpass "$password_file" -h sha256 \
        -n "$description" -i "$url" -in "$file" -out "$signed" 2>&1); then
        rm -f "$signed"
        echo "sign-files.sh: osslsigncode could not sign $file: $log" >&2
        exit 1
    fi
    mv "$signed" "$file"
done
