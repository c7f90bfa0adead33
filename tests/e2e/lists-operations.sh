# shellcheck shell=bash disable=SC2034  # the numbers are used by the scripts that source this
# The lists that the window program's end-to-end runs give to every operation, and what each
# operation makes of them. Sourced by run-lists-e2e.sh and run-wine-lists-e2e.sh.
#
# Operations by their row in the drop-down list (0: Provera); RESULT_WORDS name their
# workbooks, "<first list> - <word>.xlsx".

# Valid numbers: men born in 1990 and 1950, women in 1985 and 2001.
readonly MAN=0101990710016 WOMAN=1506985715011 OLD_MAN=0303950801002 GIRL=0202001715005
readonly BAD=0101990710017      # the man's number with a wrong check digit
readonly RETYPED=1506985715012  # the woman's number with its last digit mistyped
readonly RESULT_WORDS=(provera duplikati "dvostruki unos" unija presek razlika statistika)
readonly RETYPED_SUFFIX=" drugi unos" OTHER_LIST="Nova lista"

# Writes in DIR the first list NAME.txt (a repeated number, an invalid one), its second typing
# (one line changed, one left out) and the other list (two of its numbers and a new one).
lists_write_fixtures() {
    local dir=$1 name=$2
    printf '%s\r\n' "$MAN" "$WOMAN" "$MAN" "$BAD" "$OLD_MAN" >"$dir/$name.txt"
    printf '%s\r\n' "$MAN" "$RETYPED" "$MAN" "$OLD_MAN" >"$dir/$name$RETYPED_SUFFIX.txt"
    printf '%s\r\n' "$OLD_MAN" "$GIRL" "$WOMAN" >"$dir/$OTHER_LIST.txt"
}

# The second list that operation ROW takes, beside the first list NAME in DIR; none for the
# operations on one list.
lists_second_list() {
    local dir=$1 name=$2
    case $3 in
        2) echo "$dir/$name$RETYPED_SUFFIX.txt" ;;
        3 | 4 | 5) echo "$dir/$OTHER_LIST.txt" ;;
    esac
}

# The lines that the summary shows after operation ROW, one a line: its count and a result.
lists_summary_lines() {
    case $1 in
        0) printf '%s\n' "Neispravni: 1" "red 4: $BAD" ;;
        1) printf '%s\n' "Duplikati: 1" "$MAN: 2 puta" ;;
        2) printf '%s\n' "Razlike: 2" "nedostaje u drugoj: $BAD (red 4)" ;;
        3) printf '%s\n' "Unija: 5" "$GIRL (" ;;
        4) printf '%s\n' "Presek: 2" "$OLD_MAN (" ;;
        5) printf '%s\n' "Razlika: 2" "$BAD (" ;;
        6) printf '%s\n' "Ispravni razliciti brojevi: 3" ;;
    esac
}

# The rows of operation ROW's workbook below its header, their first cells joined by "|", one
# a line (lists_workbook.py compares them); for Statistika those among its tables, after
# "--among", that do not hang on the day of the run (the ages do).
lists_workbook_rows() {
    case $1 in
        0) printf '%s\n' "1|$MAN|yes" "2|$WOMAN|yes" "3|$MAN|yes" "4|$BAD|no" "5|$OLD_MAN|yes" ;;
        1) printf '%s\n' "$MAN|2|1, 3" ;;
        2) printf '%s\n' "changed|2|2|$WOMAN|$RETYPED" "missing|4||$BAD|" ;;
        3) printf '%s\n' "$MAN|A|1" "$WOMAN|A|2" "$BAD|A|4" "$OLD_MAN|A|5" "$GIRL|B|2" ;;
        4) printf '%s\n' "$WOMAN|A|2" "$OLD_MAN|A|5" ;;
        5) printf '%s\n' "$MAN|A|1" "$BAD|A|4" ;;
        6) printf '%s\n' --among "Entries|5" "Distinct|4" "Valid (distinct)|3" "Duplicates|1" \
            "Invalid: check digit|1" "Sex|Count" "male|2" "female|1" "Age|Male|Female|Total" \
            "100 and over|0|0|0" "Decade|Count" "1950|1" "1980|1" "1990|1" "Region|Count" \
            "71 Belgrade|2" "80 Novi Sad|1" ;;
    esac
}
