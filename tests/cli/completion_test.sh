#!/usr/bin/env bash
# The bash completion of quorctl loads in bash and completes command names, options
# and option values.
set -euo pipefail
script="$1"
source /usr/share/bash-completion/bash_completion
source "$script"

# Completions of the command line "$@" with the cursor at its end.
complete_line() {
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE="$*"
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    _quorctl quorctl "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    echo "${COMPREPLY[*]}"
}

expect() {
    local want="$1"
    shift
    local got
    got="$(complete_line "$@")"
    if [[ "$got" != "$want" ]]; then
        echo "completing '$*': expected '$want', got '$got'" >&2
        exit 1
    fi
}

expect "stats status stop" quorctl st
expect "watch" quorctl --simulate 1 wa
expect "--format" quorctl show --fo
expect "csv" quorctl stats day.QuorRec --format c
expect "configure" quorctl help con
expect "report" quorctl rep
expect "landscape" quorctl report day.QuorRec day.pdf --orientation l
expect "--page-size" quorctl report day.QuorRec day.pdf --pa
expect "library" quorctl --library /data/lib.sqlite lib
expect "samples" quorctl library sa
expect "--breached" quorctl library list --br
echo "completion ok"
