#!/usr/bin/env bash
# Checks Windows programs without running them: each FILE is a PE program of the expected kind
# and imports only DLLs that ship with Windows itself, so it starts on a bare system (no DLL of
# the compiler's run-time, nothing to install beside it). Works on installers too.
#   tests/windows/check-pe-imports.sh [--pe32 | --pe32+] FILE...
#     --pe32    every FILE must be a 32-bit program (PE32, pei-i386)
#     --pe32+   every FILE must be a 64-bit program (PE32+, pei-x86-64)
# Prints one line per file; exits 1 when any check fails.
set -euo pipefail

# DLLs that every Windows from Vista on has in its system folder. Names compare ignoring case.
allowed_dlls=(
    KERNEL32.dll USER32.dll GDI32.dll ADVAPI32.dll SHELL32.dll ole32.dll OLEAUT32.dll
    COMCTL32.dll COMDLG32.dll msvcrt.dll SHLWAPI.dll VERSION.dll UxTheme.dll IMM32.dll
    WindowsCodecs.dll gdiplus.dll OLEACC.dll
)
# This objdump reads 32- and 64-bit PE files alike.
objdump=x86_64-w64-mingw32-objdump

want_format=
want_magic=
case ${1:-} in
    --pe32) want_format=pei-i386 want_magic=PE32; shift ;;
    --pe32+) want_format=pei-x86-64 want_magic=PE32+; shift ;;
esac
if [[ $# -eq 0 ]]; then
    echo "usage: tests/windows/check-pe-imports.sh [--pe32 | --pe32+] FILE..." >&2
    exit 2
fi

allowed=" ${allowed_dlls[*],,} "
failures=0
for file in "$@"; do
    if ! headers=$("$objdump" -p "$file" 2>&1); then
        echo "FAIL: $file: not a PE file ($headers)" >&2
        failures=$((failures + 1))
        continue
    fi
    format=$(sed -n 's/^.*file format \(.*\)$/\1/p' <<<"$headers" | head -n 1)
    magic=$(sed -n 's/^Magic[[:space:]]*[0-9a-f]*[[:space:]]*(\(.*\))$/\1/p' <<<"$headers")
    mapfile -t dlls < <(sed -n 's/^[[:space:]]*DLL Name: \(.*\)$/\1/p' <<<"$headers")
    problems=()
    if [[ -n $want_format && ($format != "$want_format" || $magic != "$want_magic") ]]; then
        problems+=("is $format ($magic), expected $want_format ($want_magic)")
    fi
    for dll in "${dlls[@]}"; do
        [[ $allowed == *" ${dll,,} "* ]] || problems+=("imports $dll, which Windows does not ship")
    done
    if [[ ${#problems[@]} -eq 0 ]]; then
        echo "ok: $file: $format ($magic), imports ${dlls[*]:-nothing}"
    else
        for problem in "${problems[@]}"; do
            echo "FAIL: $file: $problem" >&2
        done
        failures=$((failures + 1))
    fi
done
exit $((failures == 0 ? 0 : 1))
