#!/usr/bin/env bash
# The kvor-batch command end to end: exit codes, its output, and the report it leaves.
#   kvor_batch_test.sh PATH/TO/kvor-batch PATH/TO/tests/data/batch
#   kvor_batch_test.sh --windows RUNNER HOLD_OPEN PATH/TO/kvor-batch.exe PATH/TO/tests/data/batch
# The second form runs the Windows program through RUNNER (Wine), and holds the report with the
# Windows program HOLD_OPEN where Linux uses flock, or redirects a file as a Windows parent does.
set -euo pipefail

source "$(dirname "$0")/../support/command_checks.sh" "$@"
kvor_batch=${arguments[0]}
data=${arguments[1]}
batch=("${runner[@]}" "$kvor_batch")

# The system's reasons are Windows' own words there, and Wine's differ from Windows'.
if $windows; then
    missing_input_message='kvor-batch: Cannot open "KVOR.txt" for reading: .* (error 2)'
    missing_named_input_message='kvor-batch: Cannot open "named/missing.txt" for reading: .* (error 2)'
    folder_input_message='Cannot read from "standard input": .* (error 1)'
    full_output_message='Cannot write to "standard output": .* (error 112)'
    report_folder_message='Cannot create "KVORr.txt": .* (error 5)'
    windows_batch="Z:${kvor_batch//\//\\}"  # the name a Windows program starts it by
    hold_input=("${runner[@]}" "$hold_open" KVOR.txt "$windows_batch")
    hold_report=("${runner[@]}" "$hold_open" KVORr.txt "$windows_batch")
else
    missing_input_message='kvor-batch: Cannot open "KVOR.txt" for reading: No such file or directory (error 2)'
    missing_named_input_message='kvor-batch: Cannot open "named/missing.txt" for reading: No such file or directory (error 2)'
    folder_input_message='Cannot read from "standard input": Is a directory'
    full_output_message='Cannot write to "standard output": No space left on device'
    report_folder_message='Cannot create "KVORr.txt": Is a directory (error 21)'
    hold_input=()
    hold_report=()
    if command -v flock >/dev/null; then
        hold_input=(flock --nonblock KVOR.txt "$kvor_batch")
        hold_report=(flock --nonblock KVORr.txt "$kvor_batch")
    fi
fi
report_is_input_message='kvor-batch: Cannot write the report to "named/numbers.txt": it is the input'
output_is_input_message='kvor-batch: Cannot write the report to "standard output": it is the input'
# Windows programs end their messages with CR LF: compare them as plain lines.
plain_line_ends=$windows

expect 0 "--help" "${batch[@]}" --help
grep -q "KVOR.txt" out.txt || fail "--help names the input"
grep -q "KVORr.txt" out.txt || fail "--help names the report"

expect 0 "-h" "${batch[@]}" -h
grep -q "KVORr.txt" out.txt || fail "-h is --help: $(cat out.txt err.txt)"
expect 0 "--version" "${batch[@]}" --version
grep -qx "kvor-batch [0-9]*\.[0-9]*\.[0-9]*" out.txt || fail "--version's first line: $(cat out.txt)"
grep -qx "Copyright $(sed -n 's/^Copyright: //p' "$data/../../../packaging/copyright")" out.txt ||
    fail "--version's copyright line: $(cat out.txt)"

expect 2 "an unknown argument" "${batch[@]}" --verbose
grep -q -- "--verbose" err.txt || fail "the usage error names the argument"
[[ ! -e KVORr.txt ]] || fail "a usage error writes no report"

expect 1 "no input" "${batch[@]}"
grep -qx "$missing_input_message" err.txt ||
    fail "missing input message: $(cat err.txt)"
[[ ! -e KVORr.txt ]] || fail "no report without an input"

cp "$data/worked_example/KVOR.txt" KVOR.txt
expect 0 "the worked example" "${batch[@]}"
grep -qx "4 lines read, 2 failing" out.txt || fail "summary line: $(cat out.txt)"
cmp -s KVORr.txt "$data/worked_example/KVORr.txt" || fail "the worked example's report differs"
[[ ! -s err.txt ]] || fail "nothing on standard error on success"

# "line" for one line only.
mkdir counts
for count in 0 1 2; do
    head -n "$count" "$data/worked_example/KVOR.txt" >counts/$count.txt
    expect 0 "$count lines" "${batch[@]}" counts/$count.txt counts/report.txt
    word=lines
    [[ $count -eq 1 ]] && word=line
    grep -q "^$count $word read, [01] failing$" out.txt || fail "summary of $count lines: $(cat out.txt)"
done

# Names in Serbian Latin and Cyrillic name exactly their files: a name that differs from another
# only by a diacritic leaves the other alone, and messages give the name as it was typed (UTF-8,
# to a file or a pipe).
mkdir names
cp "$data/worked_example/KVOR.txt" names/Čačak.txt
cp "$data/worked_example/KVOR.txt" names/Чачак.txt
printf '0301990000000\r\n' >names/Cacak.txt
printf 'an unrelated file\r\n' >names/Izvestaj.txt
expect 0 "Serbian Latin names" "${batch[@]}" names/Čačak.txt names/Izveštaj.txt
cmp -s names/Izveštaj.txt "$data/worked_example/KVORr.txt" || fail "the report named in Serbian Latin"
[[ $(cat names/Izvestaj.txt) == $'an unrelated file\r' ]] || fail "the report without diacritics was written"
[[ $(cat names/Cacak.txt) == $'0301990000000\r' ]] || fail "the input without diacritics was touched"
expect 0 "Cyrillic names" "${batch[@]}" names/Чачак.txt names/Извештај.txt
cmp -s names/Извештај.txt "$data/worked_example/KVORr.txt" || fail "the report named in Cyrillic"
expect 1 "a missing input whose name has diacritics" "${batch[@]}" names/Šabac.txt names/Izvestaj.txt
grep -q '^kvor-batch: Cannot open "names/Šabac.txt" for reading: .* (error 2)$' err.txt ||
    fail "missing Serbian Latin input message: $(cat err.txt)"
[[ $(cat names/Izvestaj.txt) == $'an unrelated file\r' ]] || fail "the report was touched"
expect 1 "a report in a missing Cyrillic folder" "${batch[@]}" names/Чачак.txt names/Ниш/извештај.txt
grep -q '^kvor-batch: Cannot create "names/Ниш/извештај.txt": ' err.txt ||
    fail "Cyrillic report message: $(cat err.txt)"
expect 2 "a Cyrillic option" "${batch[@]}" --ћирилица
grep -q '^kvor-batch: unexpected argument "--ћирилица"$' err.txt ||
    fail "Cyrillic usage message: $(cat err.txt)"
# In a console the letters show as they are, whatever its code page (under Wine, a console on a
# terminal, which shows them in UTF-8).
if $windows && command -v script >/dev/null; then
    code=0
    script -qec "$(printf '%q ' "${batch[@]}" names/Šabac.txt names/Ниш.txt)" /dev/null \
        >console.txt 2>&1 </dev/null || code=$?
    [[ $code -eq 1 ]] || fail "a missing input in a console: exit $code, expected 1"
    grep -q 'Cannot open "names/Šabac.txt" for reading' console.txt ||
        fail "message in a console: $(cat -A console.txt)"
fi

# A second run while another program holds the report fails and leaves the report alone.
if [[ ${#hold_report[@]} -gt 0 ]]; then
    expect 1 "a run while the report is held" "${hold_report[@]}"
    grep -q 'for writing while another program uses it' err.txt ||
        fail "held report message: $(cat err.txt)"
    cmp -s KVORr.txt "$data/worked_example/KVORr.txt" || fail "the held report was changed"
fi
# So does a run while another program writes to the input.
if [[ ${#hold_input[@]} -gt 0 ]]; then
    expect 1 "a run while the input is being written" "${hold_input[@]}"
    grep -q '"KVOR.txt" for reading while another program holds it' err.txt ||
        fail "held input message: $(cat err.txt)"
    cmp -s KVORr.txt "$data/worked_example/KVORr.txt" || fail "the report was changed"
    cmp -s KVOR.txt "$data/worked_example/KVOR.txt" || fail "the held input was changed"
fi

# An input named alone gets its report beside it, named as KVORr.txt is after KVOR.txt; standard
# input's report stays KVORr.txt in the current folder.
mkdir beside beside/folder.d
while read -r input report; do
    cp "$data/worked_example/KVOR.txt" "$input"
    expect 0 "the report beside $input" "${batch[@]}" "$input"
    cmp -s "$report" "$data/worked_example/KVORr.txt" || fail "$input: no report $report"
    rm "$report"
done <<'CASES'
beside/Radnici.txt beside/Radnicir.txt
beside/Radnici beside/Radnicir
beside/folder.d/Radnici beside/folder.d/Radnicir
beside/folder.d/Radnici.2026.csv beside/folder.d/Radnici.2026r.csv
beside/.numbers beside/.numbersr
CASES
cd beside
expect 0 "standard input alone" "${batch[@]}" - <Radnici.txt
cmp -s KVORr.txt "$data/worked_example/KVORr.txt" || fail "standard input's report is not KVORr.txt"
cd ..

# Named files, in another folder, and "-" for standard input and output.
mkdir named
cp "$data/worked_example/KVOR.txt" named/numbers.txt
printf 'an old report\r\n' >named/report.txt
expect 0 "named files" "${batch[@]}" named/numbers.txt named/report.txt
cmp -s named/report.txt "$data/worked_example/KVORr.txt" || fail "the named report differs"
cmp -s named/numbers.txt "$data/worked_example/KVOR.txt" || fail "the named input was changed"
grep -qx "4 lines read, 2 failing" out.txt || fail "summary line for named files: $(cat out.txt)"

# The report on standard output is the report's bytes, CR LF as in the file, nothing translated.
# (These runs redirect standard output themselves: expect would make its line ends plain.)
code=0
"${batch[@]}" - - <"$data/worked_example/KVOR.txt" >report-out.txt 2>err.txt || code=$?
[[ $code -eq 0 ]] || fail "standard input to standard output: exit $code ($(cat err.txt))"
cmp -s report-out.txt "$data/worked_example/KVORr.txt" || fail "the report on standard output differs"
tr -d '\r' <err.txt | grep -qx "4 lines read, 2 failing" || fail "summary on standard error: $(cat err.txt)"

expect 0 "standard input to a named report" "${batch[@]}" - named/from-input.txt \
    <"$data/worked_example/KVOR.txt"
cmp -s named/from-input.txt "$data/worked_example/KVORr.txt" || fail "report from standard input"

printf 'an old report\r\n' >named/report.txt
expect 1 "a missing named input" "${batch[@]}" named/missing.txt named/report.txt
grep -qx "$missing_named_input_message" err.txt ||
    fail "missing named input message: $(cat err.txt)"
[[ $(cat named/report.txt) == $'an old report\r' ]] || fail "the old report was touched"

expect 1 "standard input that cannot be read" "${batch[@]}" - named/report.txt <named
grep -q "$folder_input_message" err.txt ||
    fail "unreadable standard input message: $(cat err.txt)"
[[ $(cat named/report.txt) == $'an old report\r' ]] || fail "the old report was touched"

expect 1 "the report is the input" "${batch[@]}" named/numbers.txt named/numbers.txt
grep -qx 'kvor-batch: Cannot write the report to "named/numbers.txt": it is the input' err.txt ||
    fail "report is the input message: $(cat err.txt)"
cmp -s named/numbers.txt "$data/worked_example/KVOR.txt" || fail "an input named as report was changed"
# A redirected file is refused where the system can tell: Linux locks it; Windows does for a
# Windows parent's redirection, which Wine gives only to programs that a Windows program starts.
if $windows; then
    expect 1 "the report is the input on standard input" \
        "${runner[@]}" "$hold_open" --stdin named/numbers.txt "$windows_batch" - named/numbers.txt
    grep -qx "$report_is_input_message" err.txt || fail "report on the input message: $(cat err.txt)"
    cmp -s named/numbers.txt "$data/worked_example/KVOR.txt" || fail "standard input was written over"
    expect 1 "standard output appends to the input" \
        "${runner[@]}" "$hold_open" --append named/numbers.txt "$windows_batch" named/numbers.txt -
    grep -qx "$output_is_input_message" err.txt || fail "output on the input message: $(cat err.txt)"
    cmp -s named/numbers.txt "$data/worked_example/KVOR.txt" || fail "the input was appended to"
    expect 1 "standard input and output on one file" "${runner[@]}" "$hold_open" \
        --stdin named/numbers.txt --append named/numbers.txt "$windows_batch" - -
    grep -qx "$output_is_input_message" err.txt ||
        fail "standard input and output on one file message: $(cat err.txt)"
    cmp -s named/numbers.txt "$data/worked_example/KVOR.txt" || fail "the input was appended to"
    expect 0 "standard output redirected by a Windows program" \
        "${runner[@]}" "$hold_open" --stdout named/report.txt "$windows_batch" named/numbers.txt -
    cmp -s named/report.txt "$data/worked_example/KVORr.txt" || fail "the redirected report differs"
else
    expect 1 "the report is the input on standard input" "$kvor_batch" - named/numbers.txt \
        <named/numbers.txt
    grep -qx "$report_is_input_message" err.txt || fail "report on the input message: $(cat err.txt)"
    cmp -s named/numbers.txt "$data/worked_example/KVOR.txt" || fail "standard input was written over"
    code=0
    "$kvor_batch" named/numbers.txt - >>named/numbers.txt 2>err.txt || code=$?
    [[ $code -eq 1 ]] || fail "standard output appends to the input: exit $code, expected 1"
    grep -qx "$output_is_input_message" err.txt || fail "output on the input message: $(cat err.txt)"
    cmp -s named/numbers.txt "$data/worked_example/KVOR.txt" || fail "the input was appended to"
fi

if $windows; then
    # Names that Windows gives to devices name no file: refused before anything is touched (a
    # serial port would take the report with a success, and an input read from one waits).
    # NUL stays a report that keeps nothing, as /dev/null is on Linux.
    for device in COM1 AUX aux.txt CON named/lpt1.csv; do
        rm -f report.txt
        expect 1 "$device as the report" "${batch[@]}" named/numbers.txt "$device"
        grep -qx "kvor-batch: Cannot write the report to \"$device\": it is a device, not a file" err.txt ||
            fail "$device as the report: standard error \"$(cat err.txt)\", output \"$(cat out.txt)\""
        expect 1 "$device as the input" "${batch[@]}" "$device" report.txt </dev/null
        grep -qx "kvor-batch: Cannot open \"$device\" for reading: it is a device, not a file" err.txt ||
            fail "$device as the input: $(cat err.txt)"
        [[ ! -e report.txt ]] || fail "$device as the input: a report was written"
    done
    expect 0 "NUL as the report" "${batch[@]}" named/numbers.txt NUL
    grep -qx "4 lines read, 2 failing" out.txt || fail "NUL as the report: $(cat out.txt err.txt)"

    # Paths past the old limit of 260 characters, for the input and the report.
    deep=long
    for part in 1 2 3 4 5; do
        deep+=/$(printf "folder-$part-%.0s" {1..6})
    done
    mkdir -p "$deep"
    cp "$data/worked_example/KVOR.txt" "$deep/numbers.txt"
    windows_deep="Z:$(realpath "$deep")"
    windows_deep=${windows_deep//\//\\}
    [[ ${#windows_deep} -gt 300 ]] || fail "the long path is only ${#windows_deep} characters"
    expect 0 "a long relative path" "${batch[@]}" "$deep/numbers.txt" "$deep/report.txt"
    cmp -s "$deep/report.txt" "$data/worked_example/KVORr.txt" || fail "the report at a long relative path"
    expect 0 "a long full path" "${batch[@]}" "$windows_deep\\numbers.txt"
    cmp -s "$deep/numbersr.txt" "$data/worked_example/KVORr.txt" || fail "the report at a long full path"
fi

if [[ -w /dev/full ]]; then
    code=0
    "${batch[@]}" named/numbers.txt - >/dev/full 2>err.txt || code=$?
    [[ $code -eq 1 ]] || fail "standard output that cannot be written: exit $code, expected 1"
    grep -q "$full_output_message" err.txt || fail "write error message: $(cat err.txt)"
fi

# A summary or a help text that cannot be written is an error (exit 2, said on standard error);
# the report stays as written.
if [[ -w /dev/full ]]; then
    for arguments in "named/numbers.txt named/summary-report.txt" "--help"; do
        code=0
        "${batch[@]}" $arguments >/dev/full 2>err.txt || code=$?
        [[ $code -eq 2 ]] || fail "$arguments >/dev/full: exit $code, expected 2"
        grep -q "$full_output_message" err.txt || fail "$arguments >/dev/full message: $(cat err.txt)"
    done
    cmp -s named/summary-report.txt "$data/worked_example/KVORr.txt" ||
        fail "the report whose summary was lost differs"
fi
if ! $windows; then
    code=0
    "$kvor_batch" named/numbers.txt named/summary-report.txt >&- 2>err.txt || code=$?
    [[ $code -eq 2 ]] || fail "summary to a closed standard output: exit $code, expected 2"
    grep -qx 'kvor-batch: Cannot write to "standard output": it is closed' err.txt ||
        fail "closed standard output message: $(cat err.txt)"
    code=0
    "$kvor_batch" named/numbers.txt - >&- 2>err.txt || code=$?
    [[ $code -eq 1 ]] || fail "report to a closed standard output: exit $code, expected 1"
    grep -qx 'kvor-batch: Cannot write to "standard output": it is closed' err.txt ||
        fail "report to a closed standard output message: $(cat err.txt)"
    # The pause lets the reader end first; SIGPIPE stays ignored across exec.
    {
        trap '' PIPE
        sleep 0.5
        code=0
        "$kvor_batch" named/numbers.txt named/summary-report.txt 2>err.txt || code=$?
        echo $code >code.txt
    } | true
    code=$(cat code.txt)
    [[ $code -eq 2 ]] || fail "summary into a closed pipe: exit $code, expected 2"
    grep -q 'Cannot write to "standard output": Broken pipe' err.txt ||
        fail "closed pipe message: $(cat err.txt)"

    # Standard output that is the report or the input would take the summary into that file.
    printf 'an old report\r\n' >named/report.txt
    code=0
    "$kvor_batch" named/numbers.txt named/report.txt >>named/report.txt 2>err.txt || code=$?
    [[ $code -eq 1 ]] || fail "summary appended to the report: exit $code, expected 1"
    grep -qx 'kvor-batch: Cannot write the summary to standard output: it is the report "named/report.txt"' \
        err.txt || fail "summary over the report message: $(cat err.txt)"
    [[ $(cat named/report.txt) == $'an old report\r' ]] || fail "the report was touched"
    code=0
    "$kvor_batch" named/numbers.txt named/report.txt >named/report.txt 2>err.txt || code=$?
    [[ $code -eq 1 ]] || fail "summary over the report: exit $code, expected 1"
    code=0
    "$kvor_batch" named/numbers.txt named/report.txt >>named/numbers.txt 2>err.txt || code=$?
    [[ $code -eq 1 ]] || fail "summary appended to the input: exit $code, expected 1"
    grep -qx 'kvor-batch: Cannot write the summary to standard output: it is the input "named/numbers.txt"' \
        err.txt || fail "summary over the input message: $(cat err.txt)"
    cmp -s named/numbers.txt "$data/worked_example/KVOR.txt" || fail "the input was appended to"
fi

# Names show every byte that is no printable character escaped: nothing reaches the terminal.
# (Wine takes a program's arguments as UTF-8 and would turn a stray byte into a letter.)
stray_byte=$'\xff' stray_shown='\xff'
if $windows; then
    stray_byte= stray_shown=
fi
expect 1 "a name with control bytes" "${batch[@]}" $'named/\e]0;x\a\x7f'"$stray_byte.txt" named/report.txt
grep -qF 'Cannot open "named/\x1b]0;x\x07\x7f'"$stray_shown"'.txt" for reading' err.txt ||
    fail "escaped name message: $(cat -A err.txt)"
expect 2 "an argument with control bytes" "${batch[@]}" $'--\e[2J'
grep -qxF 'kvor-batch: unexpected argument "--\x1b[2J"' err.txt ||
    fail "escaped argument message: $(cat -A err.txt)"

expect 2 "three files" "${batch[@]}" a b c
grep -q '"c"' err.txt || fail "the usage error names the extra argument"
expect 2 "an empty name" "${batch[@]}" ""

# Past the file-size limit the command reports a write error and the report ends with the last
# whole line that the limit let in: never a part line, which could pass a failing number off as
# a passing one. The limits (in KiB) fall inside lines, the last beyond the first buffer. On
# Linux SIGXFSZ keeps its default action (which would end the command without a word); Windows
# has no such limit, but Wine is bound by it, and with SIGXFSZ ignored a write past it fails as
# on a full disk.
if $windows; then
    limited_run=(bash -c 'ulimit -f "$2" && trap "" XFSZ && exec "$0" "$1"' "${runner[0]}" "$kvor_batch")
    limit_message='Cannot write to "KVORr.txt": '
elif env --default-signal=SIGXFSZ true 2>/dev/null; then
    limited_run=(bash -c 'ulimit -f "$1" && exec env --default-signal=SIGXFSZ "$0"' "$kvor_batch")
    limit_message='Cannot write to "KVORr.txt": File too large'
else
    limited_run=()
fi
if [[ ${#limited_run[@]} -gt 0 ]]; then
    seq 50000 | awk '{ printf "0101990000000\r\n" }' >KVOR.txt
    seq 50000 | awk '{ printf "%5d. 0101990000000\r\n", $1 }' >full-report.txt
    for limit in 1 4 7 600; do
        expect 1 "a report past the file-size limit of $limit KiB" "${limited_run[@]}" "$limit"
        grep -q "$limit_message" err.txt || fail "file-size limit message: $(cat err.txt)"
        grep -q 'part line' err.txt && fail "the part line was cut off: $(cat err.txt)"
        whole=$((limit * 1024 / 22 * 22))
        [[ $(stat -c %s KVORr.txt) -eq $whole ]] ||
            fail "$limit KiB: the report holds $(stat -c %s KVORr.txt) bytes, not its $whole of whole lines"
        cmp -s KVORr.txt <(head -c "$whole" full-report.txt) ||
            fail "$limit KiB: the report under the limit is not the start of the full report"
    done
    cp "$data/worked_example/KVOR.txt" KVOR.txt
fi

mkdir folder && cd folder && mkdir KVORr.txt && cp "$data/worked_example/KVOR.txt" .
expect 1 "a report that cannot be created" "${batch[@]}"
grep -q "$report_folder_message" err.txt ||
    fail "report folder message: $(cat err.txt)"

finish kvor-batch
