#!/usr/bin/env bash
# The kvor-list command end to end: each verb's output, summary, exit status and JSON shape,
# its refusals, and that a result file appears whole or not at all; check's answers against
# kvor-check's, a result read back by kvor-batch, and Excel workbooks read and written.
#   kvor_list_test.sh PATH/TO/kvor-list PATH/TO/kvor-check PATH/TO/kvor-batch WORKBOOKS PYTHON
#   kvor_list_test.sh --windows RUNNER HOLD_OPEN PATH/TO/kvor-list.exe ... WORKBOOKS PYTHON
# WORKBOOKS is the folder of the Excel reader's test workbooks (tests/xlsx/make_workbooks.py),
# PYTHON the Python whose openpyxl reads a written workbook back (tests/xlsx/read_back.py); where
# it has none, as in the 32-bit Windows run's machine, that check is skipped.
# Messages end with CR LF on Windows; the checks compare them with LF ends.
set -euo pipefail

source "$(dirname "$0")/../support/command_checks.sh" "$@"
list=("${runner[@]}" "${arguments[0]}")
check=("${runner[@]}" "${arguments[1]}")
batch=("${runner[@]}" "${arguments[2]}")
workbooks=${arguments[3]}
python=${arguments[4]}
plain_line_ends=true

# same_output DESCRIPTION EXPECTED: compares out.txt with EXPECTED byte for byte.
same_output() {
    printf '%s' "$2" >expected.txt
    cmp -s out.txt expected.txt ||
        fail "$1: output differs:"$'\n'"$(diff expected.txt out.txt || true)"
}
# same_summary DESCRIPTION EXPECTED: err.txt is the one line EXPECTED.
same_summary() {
    [[ "$(cat err.txt)" == "$2" ]] || fail "$1: summary \"$(cat err.txt)\", expected \"$2\""
}
# no_result DESCRIPTION NAME: err.txt is one message about the result NAME, by that name (never
# its temporary file's), and neither NAME nor a part of it is left.
no_result() {
    [[ $(wc -l <err.txt) -eq 1 ]] && grep -q "^kvor-list: cannot write \"$2\": " err.txt ||
        fail "$1: $(cat err.txt)"
    [[ ! -e $2 && -z "$(ls ./*.part "$(dirname "$2")"/*.part 2>/dev/null)" ]] || fail "$1 leaves a file"
}

printf '0101990000000\r\n1505985710501\r\n\r\n1234567890123\r\n0101990000000\r\n101990000000\r\n' >A.txt
printf 'Ime;JMBG\r\nAna;1505985710501\r\n"B;x";2902900000007\r\nC;0101990000000\r\n' >B.csv

expect 0 "--help" "${list[@]}" --help
for verb in check duplicates compare union intersection difference stats; do
    grep -q "  $verb" out.txt || fail "--help does not name $verb"
done
expect 0 "-h" "${list[@]}" -h
grep -q "^Usage: kvor-list" out.txt || fail "-h gives no usage line"
expect 0 "--version" "${list[@]}" --version
grep -qx "kvor-list [0-9]*\.[0-9]*\.[0-9]*" out.txt || fail "--version's first line: $(cat out.txt)"
for verb in check duplicates compare union intersection difference stats; do
    expect 0 "$verb -h" "${list[@]}" "$verb" -h
    expect 0 "$verb --help" "${list[@]}" "$verb" --help
    grep -q "Usage: kvor-list $verb" out.txt || fail "$verb --help has no usage line"
    grep -q -- "--column" out.txt || fail "$verb --help does not tell the shared options"
done

expect 1 "check" "${list[@]}" check A.txt
same_output "check" "line 1: 0101990000000: valid, born 1990-01-01, region 00, serial 000 (male)
line 2: 1505985710501: valid, born 1985-05-15, region 71, serial 050 (male)
line 4: 1234567890123: invalid (check digit)
line 5: 0101990000000: valid, born 1990-01-01, region 00, serial 000 (male)
line 6: 101990000000: invalid (length), leading zero lost
"
same_summary "check" '"A.txt": 5 entries, 2 invalid, 1 leading zero lost, 1 empty line skipped; 3 valid'

# check says of each entry what kvor-check says of it, after its line: every reason, a day
# below 0, a region that is no code, bytes shown as \xhh, a serial that is not digits.
printf '0101990000000\n1505985710501\n1234567890123\n3104990000000\n0101879000000\n0101990600008\n-101990000000\n01019900\x1b0000\n1505985710ab5\nx\n' >answers.txt
expect 1 "kvor-check's answers" "${check[@]}" - <answers.txt
mv out.txt expected.txt
expect 1 "check's answers" "${list[@]}" check answers.txt
sed 's/^line [0-9]*: //' out.txt >answers-out.txt
cmp -s answers-out.txt expected.txt ||
    fail "check differs from kvor-check:"$'\n'"$(diff expected.txt answers-out.txt || true)"

# A name of no known kind is read as what its content shows, which the one summary line says.
cp B.csv B.dat
expect 0 "check a list of no known kind" "${list[@]}" check B.dat
same_summary "check a list of no known kind" '"B.dat" read as CSV (by its content): 3 entries; 3 valid'

expect 0 "check --json with the zero restored" "${list[@]}" check --json --restore-leading-zero - <<<"101990000000"
same_output "check --json" '{"number":"0101990000000","valid":true,"reason":null,"day":1,"month":1,"year":1990,"region":"00","region_name":"naturalised citizens with no citizenship of a republic","serial":"000","sex":"male","line":1,"leading_zero":"restored"}
'
same_summary "check --json" '"standard input": 1 entry, 1 leading zero lost (1 restored); 1 valid'
# Each form says which entry lost its zero, and which had it restored.
expect 1 "check --json with a zero lost" "${list[@]}" check --json A.txt
tail -n 1 out.txt >last.txt && mv last.txt out.txt
same_output "check --json with a zero lost" '{"number":"101990000000","valid":false,"reason":"length","line":6,"leading_zero":"lost"}
'
expect 1 "check with the zero restored" "${list[@]}" check --restore-leading-zero A.txt
tail -n 1 out.txt >last.txt && mv last.txt out.txt
same_output "check with the zero restored" "line 6: 0101990000000: valid, born 1990-01-01, region 00, serial 000 (male), leading zero restored
"
expect 1 "check as CSV with the zero restored" "${list[@]}" check --format csv --restore-leading-zero A.txt
sed -n '1p;6p' out.txt >rows.txt && mv rows.txt out.txt
same_output "check as CSV with the zero restored" "line;number;valid;reason;born;sex;region;region name;note
6;0101990000000;yes;;1990-01-01;male;00;naturalised citizens with no citizenship of a republic;leading zero restored
"

expect 1 "duplicates" "${list[@]}" duplicates A.txt
same_output "duplicates" "0101990000000: 2 times, lines 1, 5
"
same_summary "duplicates" '"A.txt": 5 entries, 1 repeat, 2 invalid, 1 leading zero lost, 1 empty line skipped; 1 entry occurs more than once'
expect 1 "duplicates --json" "${list[@]}" duplicates --json A.txt
same_output "duplicates --json" '{"number":"0101990000000","count":2,"lines":[1,5]}
'
expect 0 "no duplicates" "${list[@]}" duplicates B.csv
same_output "no duplicates" ""

expect 1 "union" "${list[@]}" union A.txt B.csv
same_output "union" "0101990000000
1505985710501
1234567890123
101990000000
2902900000007
"
same_summary "union" 'A "A.txt": 5 entries, 1 repeat, 2 invalid, 1 leading zero lost, 1 empty line skipped; B "B.csv": 3 entries; union: 5 entries'
expect 1 "intersection --json" "${list[@]}" intersection --json A.txt B.csv
same_output "intersection --json" '{"number":"0101990000000","list":"A","line":1}
{"number":"1505985710501","list":"A","line":2}
'
expect 1 "difference" "${list[@]}" difference A.txt B.csv
same_output "difference" "1234567890123
101990000000
"

# The plain result is a list for kvor-batch: CR LF ends, and kvor-list reads it back.
plain_line_ends=false
expect 1 "union -o" "${list[@]}" union A.txt B.csv -o U.txt
[[ "$(od -An -c U.txt | tr -d ' \n' | head -c 30)" == '0101990000000\r\n1505985710501' ]] ||
    fail "a plain result ends its lines with CR LF"
plain_line_ends=true
expect 0 "the union read by kvor-batch" "${batch[@]}" U.txt R.txt
grep -qx "5 lines read, 2 failing" out.txt || fail "kvor-batch's summary of the union: $(cat out.txt)"
printf '    1. 0101990000000\r\n    2. 1505985710501\r\n    3. 1234567890123 (?) ( 1)\r\n    4. 101990000000 (?) ( 2)\r\n    5. 2902900000007\r\n' >expected.txt
cmp -s R.txt expected.txt || fail "kvor-batch's report of the union:"$'\n'"$(cat -A R.txt)"
expect 1 "a result read back" "${list[@]}" difference U.txt A.txt
same_output "a result read back" "2902900000007
"
expect 0 "an empty difference" "${list[@]}" difference B.csv U.txt
same_output "an empty difference" ""

printf '0101990000000\n1505985710501\n1234567890123\n2902900000007\n' >first.txt
printf '0101990000000\n1234567890124\n2902900000007\n3104990000001\n' >second.txt
expect 1 "compare" "${list[@]}" compare first.txt second.txt
same_output "compare" "missing: first line 2: 1505985710501 (valid)
changed: first line 3: 1234567890123 (invalid); second line 2: 1234567890124 (invalid); position 13
added: second line 4: 3104990000001 (invalid)
"
same_summary "compare" 'first "first.txt": 4 entries, 1 invalid; second "second.txt": 4 entries, 2 invalid; 3 differences: 1 changed, 1 missing, 1 added'
expect 1 "compare --json" "${list[@]}" compare --json first.txt second.txt
same_output "compare --json" '{"kind":"missing","first_line":2,"second_line":null,"first":"1505985710501","second":null,"positions":[],"first_valid":true,"second_valid":null}
{"kind":"changed","first_line":3,"second_line":2,"first":"1234567890123","second":"1234567890124","positions":[13],"first_valid":false,"second_valid":false}
{"kind":"added","first_line":null,"second_line":4,"first":null,"second":"3104990000001","positions":[],"first_valid":null,"second_valid":false}
'
expect 0 "compare, the same list" "${list[@]}" compare first.txt first.txt

# stats: its JSON in every key, its exit status, its summary, its pages and their refusals.
printf 'Ime;JMBG\r\nAna;0101990000000\r\nBora;1505985710501\r\nCeca;1234567890123\r\nAna;0101990000000\r\nDuda;503985710122\r\n' >S.csv
expect 1 "stats --json" "${list[@]}" stats --as-of 2025-01-01 --json S.csv
same_output "stats --json" '{"entries":5,"distinct":4,"valid":2,"invalid":{"length":1,"check digit":1},"duplicates":1,"leading_zero_lost":1,"sex":{"male":2,"female":0},"age":{"0-4":0,"5-9":0,"10-14":0,"15-19":0,"20-24":0,"25-29":0,"30-34":0,"35-39":2,"40-44":0,"45-49":0,"50-54":0,"55-59":0,"60-64":0,"65-69":0,"70-74":0,"75-79":0,"80-84":0,"85-89":0,"90-94":0,"95-99":0,"100+":0},"decade":{"1980":1,"1990":1},"region":{"00":1,"71":1},"born_after_as_of":0}
'
same_summary "stats" '"S.csv": 5 entries, 1 repeat, 2 invalid, 1 leading zero lost; 2 different valid numbers'
expect 1 "stats before the births" "${list[@]}" stats --as-of 1985-05-14 --json S.csv
grep -q '"35-39":0,.*"born_after_as_of":2}$' out.txt || fail "born after the day: $(cat out.txt)"
expect 0 "stats of valid numbers only" "${list[@]}" stats --as-of 2025-01-01 B.csv
same_summary "stats of valid numbers only" '"B.csv": 3 entries; 3 different valid numbers'
for date in 2025-02-29 2025-1-01 yesterday; do
    expect 2 "stats --as-of $date" "${list[@]}" stats --as-of $date S.csv
    grep -q "^kvor-list stats: --as-of wants a date as YYYY-MM-DD, not \"$date\"" err.txt ||
        fail "stats --as-of $date: $(cat err.txt)"
done
expect 1 "stats as a page" "${list[@]}" stats S.csv -o S.html
[[ $(head -n 1 S.html) == '<!DOCTYPE html>' ]] && grep -q '<svg' S.html || fail "stats page: $(head -c 200 S.html)"
expect 1 "stats as a workbook" "${list[@]}" stats S.csv -o S.xlsx
[[ $(head -c 2 S.xlsx) == PK ]] || fail "stats workbook: $(head -c 20 S.xlsx | od -c)"
for name in nowhere/S.html nowhere/S.xlsx; do
    expect 2 "stats to a missing folder" "${list[@]}" stats S.csv -o $name
    no_result "stats to a missing folder" $name
done
# Ages on the day of the run by default: one born today is 0, one born 40 years ago today 40,
# one born 40 years ago tomorrow still 39 (a run across midnight is tried again).
# with_check DIGITS: the 12 digits and the check digit that they call for.
with_check() {
    local weights=(7 6 5 4 3 2 7 6 5 4 3 2) sum=0 i
    for ((i = 0; i < 12; ++i)); do sum=$((sum + ${1:i:1} * weights[i])); done
    echo "$1$((sum % 11 <= 1 ? 0 : 11 - sum % 11))"
}
# born DATE SERIAL: a number of region 71 born on DATE (as GNU date reads it).
born() {
    local day
    day=$(date -d "$1" +%d%m%Y)
    with_check "${day:0:4}${day:5:3}71$2"
}
for attempt in 1 2; do
    today=$(date +%F)
    { born today 050; born '40 years ago' 550; born 'tomorrow 40 years ago' 051; } >ages.txt
    expect 0 "stats on the day of the run" "${list[@]}" stats --json ages.txt
    [[ $(date +%F) != "$today" ]] || break
done
grep -q '"sex":{"male":2,"female":1},"age":{"0-4":1,.*"35-39":1,"40-44":1,' out.txt ||
    fail "ages on the day of the run ($(cat ages.txt | tr '\n' ' ')): $(cat out.txt)"

expect 1 "duplicates to CSV" "${list[@]}" duplicates A.txt -o D.csv
same_output "nothing on standard output with -o" ""
printf 'number;count;lines\r\n0101990000000;2;1, 5\r\n' >expected.txt
cmp -s D.csv expected.txt || fail "duplicates as CSV: $(cat D.csv)"

# Excel workbooks: a sheet's column of numbers (a number cell's digits, a text cell as it is),
# another sheet, a sheet or a workbook that is not there or is damaged; the command's own
# workbook, read back by the command and by openpyxl.
cp "$workbooks"/two-lists.xlsx "$workbooks"/truncated.xlsx "$workbooks"/not-a-zip.xlsx .
expect 1 "an Excel list" "${list[@]}" check two-lists.xlsx
same_output "an Excel list" "line 2: 0101990000000: valid, born 1990-01-01, region 00, serial 000 (male)
line 3: 1505985710501: valid, born 1985-05-15, region 71, serial 050 (male)
line 4:  2902900000007 : invalid (length)
line 5: 101990000000: invalid (length), leading zero lost
"
expect 1 "an Excel list's second sheet" "${list[@]}" check --sheet Jun two-lists.xlsx
same_output "an Excel list's second sheet" "line 2: 1234567890123: invalid (check digit)
line 3: 0101990000000: valid, born 1990-01-01, region 00, serial 000 (male)
"
expect 2 "a sheet that is not there" "${list[@]}" check --sheet Jul two-lists.xlsx
same_summary "a sheet that is not there" 'kvor-list: cannot read "two-lists.xlsx": no sheet named "Jul" (sheets: "Maj", "Jun")'
expect 2 "a damaged workbook" "${list[@]}" check truncated.xlsx
grep -q '^kvor-list: cannot read "truncated.xlsx": the workbook is damaged' err.txt ||
    fail "a damaged workbook: $(cat err.txt)"
expect 2 "a workbook that is none" "${list[@]}" check not-a-zip.xlsx
same_summary "a workbook that is none" 'kvor-list: "not-a-zip.xlsx" is not an Excel workbook (.xlsx)'
expect 1 "a union to a workbook" "${list[@]}" union A.txt B.csv -o U.xlsx
expect 1 "the union's workbook read back" "${list[@]}" difference U.xlsx A.txt
same_output "the union's workbook read back" "2902900000007
"
if "$python" -c 'import openpyxl' 2>/dev/null; then
    "$python" "$(dirname "$0")/../xlsx/read_back.py" U.xlsx >out.txt ||
        fail "openpyxl does not read the union's workbook"
    same_output "the union's workbook read by openpyxl" "sheet KVOR
frozen A2
width A 15.7109
width B 9.14062
width C 9.14062
cell A1 s @ 'number'
cell B1 s @ 'list'
cell C1 s @ 'line'
cell A2 s @ '0101990000000'
cell B2 s @ 'A'
cell C2 n General 1
cell A3 s @ '1505985710501'
cell B3 s @ 'A'
cell C3 n General 2
cell A4 s @ '1234567890123'
cell B4 s @ 'A'
cell C4 n General 4
cell A5 s @ '101990000000'
cell B5 s @ 'A'
cell C5 n General 6
cell A6 s @ '2902900000007'
cell B6 s @ 'B'
cell C6 n General 3
"
else
    echo "skipped: a workbook read back by openpyxl ($python has no openpyxl)"
fi

# Names in Serbian Latin and Cyrillic name exactly their files, read and written, and the
# summary and messages give them as typed; a name without the diacritics is another file.
cp B.csv "Spisak đaka.csv"
printf 'an unrelated file\r\n' >"Spisak daka.csv"
cp A.txt Радници.txt
expect 1 "lists named in Serbian Latin and Cyrillic" "${list[@]}" union "Spisak đaka.csv" Радници.txt -o "Унија đaka.txt"
same_summary "Serbian Latin and Cyrillic names" 'A "Spisak đaka.csv": 3 entries; B "Радници.txt": 5 entries, 1 repeat, 2 invalid, 1 leading zero lost, 1 empty line skipped; union: 5 entries'
printf '1505985710501\r\n2902900000007\r\n0101990000000\r\n1234567890123\r\n101990000000\r\n' >expected.txt
cmp -s "Унија đaka.txt" expected.txt || fail "the union named in Cyrillic and Serbian Latin"
[[ $(cat "Spisak daka.csv") == $'an unrelated file\r' ]] || fail "the list without diacritics was touched"
expect 1 "a workbook named in Cyrillic" "${list[@]}" check Радници.txt -o Провера.xlsx
expect 1 "a workbook named in Cyrillic read back" "${list[@]}" duplicates Провера.xlsx --column number
same_output "a workbook named in Cyrillic read back" "0101990000000: 2 times, lines 2, 5
"
expect 2 "a missing list named in Cyrillic" "${list[@]}" check Ниш.csv -o "Izveštaj.csv"
grep -q '^kvor-list: cannot read "Ниш.csv": ' err.txt || fail "a missing Cyrillic list: $(cat err.txt)"
[[ ! -e Izveštaj.csv ]] || fail "a failed run leaves its result named in Serbian Latin"

# Errors: the message names the file, exit 2, and no result is left behind.
expect 2 "a missing list" "${list[@]}" duplicates Radnici.csv -o R.csv
grep -q '^kvor-list: cannot read "Radnici.csv": ' err.txt || fail "missing list: $(cat err.txt)"
[[ ! -e R.csv ]] || fail "a failed run leaves its result"
[[ -z "$(ls ./*.part 2>/dev/null)" ]] || fail "a failed run leaves its temporary file"
# A line of more than 1 MiB is no list's: refused, by its line, before a result is written.
for name in long.txt long.csv; do
    { printf '0101990000000\r\n"'; head -c 2000000 /dev/zero | tr '\0' 7; printf '\r\n'; } >"$name"
    expect 2 "a line of 2 MB in $name" "${list[@]}" check "$name" -o R.csv
    grep -q "^kvor-list: cannot read \"$name\": line 2 is too long to be .* of a list (over 1 MiB)" err.txt ||
        fail "a line of 2 MB in $name: $(cat err.txt)"
    [[ ! -e R.csv && -z "$(ls ./*.part 2>/dev/null)" ]] || fail "a refused list leaves a result"
done
# A result that cannot be written is told of by the name given, in one line, and leaves nothing
# behind.
for name in nowhere/R.xlsx nowhere/R.csv; do
    expect 2 "a result in a missing folder" "${list[@]}" check A.txt -o $name
    no_result "a result in a missing folder" $name
done
if ! $windows; then
    # Past the rows of a sheet (a header and 1,048,576 entries: a minute under the sanitizers,
    # which the writer's own test covers there), and past the file-size limit, which fails the
    # workbook's own temporary file of rows.
    (set +o pipefail && yes 0101990000000 | head -n 1048576) >many.txt
    if [[ -z ${KVOR_TEST_UNDER_SANITIZERS:-} ]]; then
        expect 2 "more rows than a sheet holds" "${list[@]}" check many.txt -o many.xlsx
        no_result "more rows than a sheet holds" many.xlsx
        grep -q 'holds at most 1,048,576 rows' err.txt || fail "too many rows: $(cat err.txt)"
    fi
    head -n 20000 many.txt >some.txt
    code=0
    bash -c 'ulimit -f 100 && exec "$@"' - "${list[@]}" check some.txt -o some.xlsx >out.txt 2>err.txt ||
        code=$?
    [[ $code -eq 2 ]] || fail "a workbook past the file-size limit: exit $code"
    no_result "a workbook past the file-size limit" some.xlsx
fi
# A run ended by a signal while it writes its result leaves no part of it: a list still being
# typed into a pipe keeps the run going, its temporary file there, until the signal comes. (A
# shell starts a background job with SIGINT ignored, which the run then leaves ignored.)
if ! $windows; then
    mkfifo typed.fifo
    for signal in TERM INT HUP; do
        for name in typed.csv typed.xlsx; do
            env --default-signal=SIGINT "${list[@]}" check - -o $name <typed.fifo 2>err.txt &
            run=$!
            exec 3>typed.fifo
            printf '0101990000000\n' >&3
            for ((wait = 0; wait < 200; ++wait)); do
                [[ -z "$(ls $name.*.part 2>/dev/null)" ]] || break
                sleep 0.05
            done
            [[ -n "$(ls $name.*.part 2>/dev/null)" ]] || fail "SIG$signal: no temporary file"
            kill -$signal $run
            code=0
            wait $run 2>/dev/null || code=$?  # without the shell's word on how it ended
            exec 3>&-
            [[ $code -eq $((128 + $(kill -l $signal))) ]] || fail "SIG$signal: exit $code"
            [[ ! -e $name && -z "$(ls ./*.part 2>/dev/null)" ]] || fail "SIG$signal leaves $name"
        done
    done
fi
printf 'Ime;Grad\r\nAna;Beograd\r\n' >names.csv
expect 2 "a CSV without numbers" "${list[@]}" check names.csv
grep -q '"names.csv" has no column of numbers' err.txt || fail "no numbers: $(cat err.txt)"
expect 2 "a column that does not exist" "${list[@]}" check --column EMBG B.csv
grep -q '"B.csv" has no column "EMBG"' err.txt || fail "no column: $(cat err.txt)"
expect 0 "a column by name" "${list[@]}" check --column jmbg B.csv
printf 'PK\003\004junk' >zip.csv
expect 2 "a CSV that is a ZIP" "${list[@]}" check zip.csv
grep -q '"zip.csv" is not a CSV file' err.txt || fail "not CSV: $(cat err.txt)"
cp A.txt before.txt
expect 2 "a result over an input" "${list[@]}" union A.txt B.csv -o A.txt
grep -q 'cannot write the result to "A.txt": it is an input' err.txt || fail "over input: $(cat err.txt)"
cmp -s A.txt before.txt || fail "the input was changed"
expect 2 "an unknown verb" "${list[@]}" sort A.txt
expect 2 "one list too few" "${list[@]}" union A.txt
grep -q "Usage: kvor-list union" err.txt || fail "a usage error shows the usage line"
expect 2 "an output of no known kind" "${list[@]}" union A.txt B.csv -o U.doc
expect 2 "both lists from standard input" "${list[@]}" union - - </dev/null

finish kvor_list_command
