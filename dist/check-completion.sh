#!/usr/bin/env bash
# The bash completion of losar-cli, as bash-completion loads it: what each position offers.
# Usage: check-completion.sh COMPLETION_FILE SCRATCH_FOLDER
set -uo pipefail
completion=$1
scratch=$2

framework=/usr/share/bash-completion/bash_completion
if [ ! -r "$framework" ]; then
    echo "bash-completion is not installed (bash scripts/install-deps.sh test installs it)" >&2
    exit 1
fi
# shellcheck source=/dev/null
source "$framework"
# shellcheck source=/dev/null
source "$completion"

rm -rf "$scratch" && mkdir -p "$scratch" && cd "$scratch" || exit 1
touch system.stp history.wyn ticket.txt out.pdf

failures=0
# expect "WORDS..." "EXPECTED REPLIES": completes the last word of WORDS.
expect() {
    read -r -a COMP_WORDS <<<"$1"
    [[ $1 == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE=$1
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    _losar_cli losar-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    local got
    got=$(printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ')
    local want
    want=$(printf '%s\n' $2 | sort | tr '\n' ' ')
    if [ "$got" != "$want" ]; then
        echo "FAILED: [$1] offers [$got], expected [$want]" >&2
        failures=$((failures + 1))
    fi
}

expect "losar-cli " "generate info columns join test cost filter analyze export import results verify print chances"
expect "losar-cli ex" "export"
expect "losar-cli --help ex" ""
expect "losar-cli export system.stp --not" "--notation"
expect "losar-cli export system.stp --notation " "102 1x2"
expect "losar-cli generate --guarantee " "13 12 11 10"
expect "losar-cli print " "tickets listing test"
expect "losar-cli print tickets s" "system.stp"
expect "losar-cli print tickets system.stp --extra " "system mimoradna sance"
expect "losar-cli print tickets system.stp --pdf " "out.pdf"
expect "losar-cli results " "history.wyn"
expect "losar-cli test system.stp --history " "history.wyn"
expect "losar-cli import " "ticket.txt"
expect "losar-cli info " "system.stp"
expect "losar-cli generate --pattern " ""
expect "losar-cli cost system.stp --pric" "--price"
expect "losar-cli chances system.stp --odds " "ticket.txt"
expect "losar-cli chances system.stp --pri" "--price --prizes"
expect "losar-cli chances system.stp --prizes " ""

if [ "$failures" -gt 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "bash completion: all positions as expected"
