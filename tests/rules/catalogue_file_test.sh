#!/usr/bin/env bash
# The publisher's title catalogue file as the build takes it: a well-formed file, with quotes,
# backslashes, accents and a character beyond the BMP in its titles, is compiled in unchanged;
# each malformed file stops the build with its name, the line and what is wrong.
# Usage: catalogue_file_test.sh <source dir>
set -uo pipefail
source_dir=${1:?usage: catalogue_file_test.sh <source dir>}
work=$(mktemp -d /tmp/orivreg-catalogue.XXXXXX)
trap 'rm -rf "$work"' EXIT
project=$source_dir/tests/rules/catalogue_project
failures=0

fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }

build() {  # catalogue file; the output of configure and build goes to $work/log
    { cmake -S "$project" -B "$work/build" -DORIVREG_SOURCE_DIR="$source_dir" \
          -DCATALOGUE="$1" &&
      cmake --build "$work/build"; } >"$work/log" 2>&1
}

# A well-formed file: blank lines, comments, a byte-order mark, Windows line ends, a row without
# title and aliases; the compiled table must hold exactly its rows, aliases after the codes.
good=$work/good.txt
printf '\xEF\xBB\xBF# comment\r\n\r\nAB1CD | Titolo "uno" \\ con · e \xF0\x9F\x93\x80 | A1CD  B1CD\r\nZZCD\r\n   XCD|  *Novità*  \r\n' >"$good"
if build "$good"; then
    expected='codes AB1CD;ZZCD;XCD
AB1CD|Titolo "uno" \ con · e 📀
ZZCD|
XCD|*Novità*
A1CD|Titolo "uno" \ con · e 📀
B1CD|Titolo "uno" \ con · e 📀'
    actual=$("$work/build/catalogue_probe")
    [ "$actual" = "$expected" ] || fail "compiled table differs:
$actual
--- expected:
$expected"
else
    fail "a well-formed catalogue did not build:
$(tail -n 20 "$work/log")"
fi

long_title=$(printf 'à%.0s' $(seq 81))
title_of_80=$(printf 'à%.0s' $(seq 80))
refused=0
refuse() {  # case name, file content (printf format), expected message after "<file>"
    local file
    file="$work/$(echo "$1" | tr ' ' '_').txt"
    # shellcheck disable=SC2059
    printf "$2" >"$file"
    refused=$((refused + 1))
    if build "$file"; then
        fail "$1: the build went on"
    elif ! grep -qF -- "$file$3" "$work/log"; then
        fail "$1: no \"$file$3\" in the build's output:
$(grep -v '^\(--\|gmake\|make\)' "$work/log" | tail -n 8)"
    fi
}
refuse "malformed code" 'IVACD | IVA\nivacd | Minuscolo\n' ':2: malformed product code "ivacd"'
refuse "code not ending in CD" 'IVACD | IVA\n\nIVA | Senza desinenza\n' \
    ':3: malformed product code "IVA"'
refuse "code that is only CD" 'CD | Titolo\n' ':1: malformed product code "CD"'
refuse "code with a blank" 'IVA CD | Titolo\n' ':1: malformed product code "IVA CD"'
refuse "title over 80" "OKCD | $title_of_80\nLONGCD | $long_title\n" \
    ':2: title of 81 characters, at most 80'
refuse "duplicate code" 'AACD | Uno\nBBCD | Due\nAACD | Tre\n' \
    ':3: duplicate product code "AACD": already a code or alias on line 1'
refuse "alias of another code" 'AACD | Uno | XXCD\nBBCD | Due | XXCD\n' \
    ':2: duplicate alias "XXCD": already a code or alias on line 1'
refuse "alias equal to a code" 'AACD | Uno\nBBCD | Due | AACD\n' \
    ':2: duplicate alias "AACD": already a code or alias on line 1'
refuse "code equal to an alias" 'AACD | Uno | BBCD\nBBCD | Due\n' \
    ':2: duplicate product code "BBCD": already a code or alias on line 1'
refuse "malformed alias" 'AACD | Uno | A-CD\n' ':1: malformed alias "A-CD"'
refuse "fourth field" 'AACD | Uno | BBCD | x\n' ':1: more than three fields'
refuse "control character" 'AACD | Uno\x01due\n' ':1: control character in the title'
refuse "not UTF-8" 'AACD | Uno\nBBCD | Citt\xe0\n' ':2: not UTF-8 text'
refuse "no rows" '# only a comment\n\n' ': holds no product code'

# A file that does not exist stops the configuration.
if build "$work/none.txt"; then
    fail "a missing catalogue file went through"
elif ! grep -qF "Title catalogue $work/none.txt: no such file" "$work/log"; then
    fail "a missing catalogue file is not named: $(tail -n 5 "$work/log")"
fi

[ "$failures" -eq 0 ] || exit 1
echo "PASSED: a well-formed catalogue compiled unchanged, $refused malformed ones refused by line"
