#!/usr/bin/env bash
# The kvor-check command end to end: its lines, exit statuses, standard input and errors.
#   kvor_check_test.sh PATH/TO/kvor-check
#   kvor_check_test.sh --windows RUNNER HOLD_OPEN PATH/TO/kvor-check.exe
# The second form runs the Windows program through RUNNER (Wine); HOLD_OPEN is the Windows
# program that redirects a file the way a Windows parent does. The answer lines are the same
# bytes there, LF-ended: scripts read one output on both systems. Help and messages come from
# the C library and end with CR LF on Windows; they are matched by words, not whole lines.
set -euo pipefail

source "$(dirname "$0")/../support/command_checks.sh" "$@"
kvor_check=${arguments[0]}
check=("${runner[@]}" "$kvor_check")

# The system's reasons are Windows' own words there, and Wine's differ from Windows'.
if $windows; then
    folder_input_message='kvor-check: Cannot read from "standard input": .* (error 1)'
    full_output_message='Cannot write to "standard output": .* (error 112)'
else
    folder_input_message='kvor-check: Cannot read from "standard input": Is a directory (error 21)'
    full_output_message='Cannot write to "standard output": No space left on device'
fi

# same_output DESCRIPTION EXPECTED: compares out.txt with EXPECTED byte for byte.
same_output() {
    printf '%s' "$2" >expected.txt
    cmp -s out.txt expected.txt ||
        fail "$1: output differs:"$'\n'"$(diff expected.txt out.txt || true)"
}

expect 0 "--help" "${check[@]}" --help
for word in --json length "check digit" date year region region_name male female "standard input"; do
    grep -q -- "$word" out.txt || fail "--help does not mention $word"
done

expect 0 "-h" "${check[@]}" -h
grep -q -- "--json" out.txt || fail "-h is --help: $(cat out.txt err.txt)"
expect 0 "--version" "${check[@]}" --version
grep -q "^kvor-check [0-9]*\.[0-9]*\.[0-9]*.\?$" out.txt || fail "--version's first line: $(cat out.txt)"
grep -q "^Copyright [0-9]\{4\} KVOR developers.\?$" out.txt || fail "--version's copyright: $(cat out.txt)"

expect 0 "valid numbers" "${check[@]}" 0101990000000 1505985710501
same_output "valid numbers" "0101990000000: valid, born 1990-01-01, region 00, serial 000 (male)
1505985710501: valid, born 1985-05-15, region 71, serial 050 (male)
"
[[ ! -s err.txt ]] || fail "nothing on standard error on success"

expect 1 "one invalid number among valid ones" "${check[@]}" 0101990000000 1234567890123
same_output "invalid number" "0101990000000: valid, born 1990-01-01, region 00, serial 000 (male)
1234567890123: invalid (check digit)
"

expect 0 "a number that starts with - after --" "${check[@]}" --json -- -101990000000
same_output "day -1" '{"number":"-101990000000","valid":true,"reason":null,"day":-1,"month":1,"year":1990,"region":"00","region_name":"naturalised citizens with no citizenship of a republic","serial":"000","sex":"male"}
'

# A day below 0 passes the check but is no date: the fields as read, never "born 1990-01--1".
expect 0 "day -1, plain" "${check[@]}" -- -101990000000
same_output "day -1, plain" "-101990000000: valid, day -1, month 1, year 1990, region 00, serial 000 (male)
"

# Bytes that a terminal would take for commands, or not show, come out as \xhh, in the number
# and in the region: an escape byte, control bytes, DEL, bytes that are not UTF-8. A backslash is
# doubled; printable ASCII and UTF-8 letters stay.
expect 0 "an escape byte in a valid number" "${check[@]}" $'01019900\x1b0000'
same_output "an escape byte in a valid number" '01019900\x1b0000: valid, born 1990-01-01, region 0\x1b, serial 000 (male)
'
printf 'a\x7f\x01\x9b\xff\\\xc4\x8d\xe8\x9a\r\x1b]0;title\x07\n' >hostile.txt
expect 1 "hostile bytes from standard input" "${check[@]}" - <hostile.txt
same_output "hostile bytes from standard input" 'a\x7f\x01\x9b\xff\\č\xe8\x9a: invalid (length)
\x1b]0;title\x07: invalid (length)
'
expect 2 "an escape byte in an unknown option" "${check[@]}" $'--x\x1b[2J'
tr -d '\r' <err.txt | grep -qF 'unknown option "--x\x1b[2J"' ||
    fail "the option is shown escaped: $(cat -v err.txt)"

# Standard input: every kind of line end, an empty line, high bytes, no end after the last line.
printf '0101990000000\r\n3104990000000\n0101879000000\r0101990600008\n\n\xe8\x9a\r\n2902900000007' >numbers.txt
expect 1 "--json from standard input" "${check[@]}" --json - <numbers.txt
same_output "--json from standard input" '{"number":"0101990000000","valid":true,"reason":null,"day":1,"month":1,"year":1990,"region":"00","region_name":"naturalised citizens with no citizenship of a republic","serial":"000","sex":"male"}
{"number":"3104990000000","valid":false,"reason":"date"}
{"number":"0101879000000","valid":false,"reason":"year"}
{"number":"0101990600008","valid":false,"reason":"region"}
{"number":"","valid":false,"reason":"length"}
{"number":"\u00e8\u009a","valid":false,"reason":"length"}
{"number":"2902900000007","valid":true,"reason":null,"day":29,"month":2,"year":1900,"region":"00","region_name":"naturalised citizens with no citizenship of a republic","serial":"000","sex":"male"}
'
if command -v jq >/dev/null; then
    jq -e . out.txt >/dev/null || fail "the --json lines are not JSON"
fi

printf '0101990000000\n0301990000000\n' | "${check[@]}" - >out.txt || fail "all valid from a pipe"
[[ $(wc -l <out.txt) -eq 2 ]] || fail "two lines in, two answers out"

# Typed one line at a time (named pipes, on Linux): each answer comes while the input stays
# open, and a failed write is told before the next line is typed. `timeout` ends a run that waits
# instead.
if ! $windows; then
    mkfifo in.fifo out.fifo
    timeout 20 "$kvor_check" - <in.fifo >out.fifo 2>err.txt &
    checker=$!
    exec 3>in.fifo 4<out.fifo
    printf '0101990000000\r\n' >&3
    read -r -t 20 answer <&4 || answer="(none)"
    [[ $answer == "0101990000000: valid, born 1990-01-01, region 00, serial 000 (male)" ]] ||
        fail "typed line: answer $answer"
    printf '1234567890123\n' >&3
    read -r -t 20 answer <&4 || answer="(none)"
    [[ $answer == "1234567890123: invalid (check digit)" ]] ||
        fail "second typed line: answer $answer"
    exec 3>&- 4<&-
    code=0
    wait "$checker" || code=$?
    [[ $code -eq 1 ]] || fail "typed lines: exit $code, expected 1"
    if [[ -w /dev/full ]]; then
        timeout 20 "$kvor_check" - <in.fifo >/dev/full 2>err.txt &
        checker=$!
        exec 3>in.fifo
        printf '0101990000000\n' >&3
        code=0
        wait "$checker" || code=$?
        exec 3>&-
        [[ $code -eq 2 ]] || fail "write error while the input stays open: exit $code, expected 2"
        grep -q "No space left on device" err.txt || fail "write error message: $(cat err.txt)"
    fi
fi

: | "${check[@]}" - >out.txt || fail "empty input: no number fails"
[[ ! -s out.txt ]] || fail "empty input: no output"

# A file that a Windows program redirects to standard input, letting others write it as cmd.exe
# does, is read all the same. (kvor-batch's test has the run that writes to its own input: one
# here would, if it failed, write answers to its input until the disk is full.)
if $windows; then
    printf '0101990000000\r\n1234567890123\r\n' >numbers.txt
    expect 1 "standard input redirected by a Windows program" \
        "${runner[@]}" "$hold_open" --stdin numbers.txt "Z:${kvor_check//\//\\}" -
    same_output "standard input redirected by a Windows program" "0101990000000: valid, born 1990-01-01, region 00, serial 000 (male)
1234567890123: invalid (check digit)
"
fi

# Usage errors: exit 2, a message, nothing on standard output.
expect 2 "no number" "${check[@]}"
grep -q "no number given" err.txt || fail "no number message: $(cat err.txt)"
expect 2 "unknown option" "${check[@]}" --xml 0101990000000
grep -q -- '--xml' err.txt || fail "the usage error names the option"
expect 2 "- together with numbers" "${check[@]}" - 0101990000000 </dev/null
[[ ! -s out.txt ]] || fail "a usage error checks nothing"
expect 2 "- twice" "${check[@]}" - - <numbers.txt
grep -q 'standard input can be read only once' err.txt || fail "- twice message: $(cat err.txt)"
[[ ! -s out.txt ]] || fail "- twice checks nothing"
expect 2 "a Cyrillic option" "${check[@]}" --ћирилица
tr -d '\r' <err.txt | grep -q '^kvor-check: unknown option "--ћирилица"' ||
    fail "Cyrillic usage message: $(cat err.txt)"

# Full-width digits are no digits, whatever a code page would make of them.
expect 1 "full-width digits" "${check[@]}" ０１０１９９００００００
grep -q 'invalid' out.txt || fail "full-width digits: $(cat out.txt)"

# A line of any length goes through in bounded memory, its bytes passed on unchanged: a 30 MB
# line under a data limit of 60 MB, which holding the line whole would pass. A leading byte
# puts the two-byte letters across the reader's block boundaries.
if ! $windows; then
    letters=15000000
    # repeat TEXT: TEXT, $letters times (yes ends on SIGPIPE, which is no failure here).
    repeat() { (set +o pipefail && yes "$1" | head -n $letters | tr -d '\n'); }
    { printf 'x'; repeat $'\xc3\xa9'; printf '\n0101990000000\n'; } >long.txt
    for form in plain json; do
        if [[ $form == json ]]; then
            flags=(--json)
            { printf '{"number":"x'; repeat '\u00c3\u00a9'
              printf '","valid":false,"reason":"length"}\n'
              printf '{"number":"0101990000000","valid":true,%s\n' \
                  '"reason":null,"day":1,"month":1,"year":1990,"region":"00","region_name":"naturalised citizens with no citizenship of a republic","serial":"000","sex":"male"}'
            } >expected.txt
        else
            flags=()
            { head -n 1 long.txt | tr -d '\n'; printf ': invalid (length)\n'
              printf '0101990000000: valid, born 1990-01-01, region 00, serial 000 (male)\n'; } >expected.txt
        fi
        code=0
        # The sanitizers' runtime reserves far more than the limit: there only the bytes count.
        limit='ulimit -d 60000 &&'
        [[ -z ${KVOR_TEST_UNDER_SANITIZERS:-} ]] || limit=
        bash -c "$limit"' exec "$0" "$@" - <long.txt' "$kvor_check" "${flags[@]}" \
            >out.txt 2>err.txt || code=$?
        [[ $code -eq 1 ]] || fail "a 30 MB line ($form): exit $code, expected 1: $(cat err.txt)"
        cmp -s out.txt expected.txt || fail "a 30 MB line ($form): the answers differ"
    done
fi

# A read error: exit 2 with the system's reason.
expect 2 "standard input is a folder" "${check[@]}" - <.
tr -d '\r' <err.txt | grep -qx "$folder_input_message" ||
    fail "read error message: $(cat err.txt)"

# A write error: exit 2 as well.
if [[ -w /dev/full ]]; then
    code=0
    "${check[@]}" 0101990000000 >/dev/full 2>err.txt || code=$?
    [[ $code -eq 2 ]] || fail "write error: exit $code, expected 2"
    grep -q "$full_output_message" err.txt || fail "write error message: $(cat err.txt)"
fi

# Past the file-size limit, a write error too, with every whole block of answers kept. Windows
# has no such limit.
if ! $windows && env --default-signal=SIGXFSZ true 2>/dev/null; then
    for ((line = 0; line < 5000; ++line)); do printf '0101990000000\n'; done >many.txt
    code=0
    bash -c 'ulimit -f 100 && exec env --default-signal=SIGXFSZ "$0" - <many.txt >answers.txt' \
        "$kvor_check" 2>err.txt || code=$?
    [[ $code -eq 2 ]] || fail "file-size limit: exit $code, expected 2"
    grep -q 'File too large' err.txt || fail "file-size limit message: $(cat err.txt)"
    [[ $(stat -c %s answers.txt) -eq $((100 * 1024)) ]] || fail "the answers fill what the limit allows"
fi

finish kvor-check
