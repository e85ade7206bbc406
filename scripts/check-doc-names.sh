#!/usr/bin/env bash
# Fails when README.md or ARCHITECTURE.md cites, between backticks, a file or folder that does not exist or a
# code name (a target, type, function or constant) that appears nowhere in the sources and build files.
# Texts with spaces, placeholders (<...>), wildcards and output names are left alone: they are not names.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

failed=0
report() {
    echo "$1: \`$2\` $3"
    failed=1
}

is_path() {
    case "$1" in
    containers/* | core/* | jsonapi/* | cli/* | recwriter/* | modules/* | bench/* | fuzz/* | tests/* | \
        scripts/* | cmake/* | .ci/* | *.md) return 0 ;;
    esac
    return 1
}

check_path() {
    local doc=$1 name=$2
    [ -e "$name" ] || report "$doc" "$name" "names no file or folder"
}

# Only the last part of a qualified name, call parentheses and a trailing "()" left out, has to be found.
check_code_name() {
    local doc=$1 name=$2
    local last=${name%%(*}
    last=${last##*::}
    last=${last##*.}
    [ -n "$last" ] || return 0
    git grep -qw -e "$last" -- '*.h' '*.hpp' '*.cpp' '*.cmake' '*CMakeLists.txt' '*.sh' ||
        report "$doc" "$name" "names nothing in the sources or build files"
}

for doc in README.md ARCHITECTURE.md; do
    while IFS= read -r name; do
        case "$name" in
        *' '* | *'<'* | *'*'* | *'{'* | *'"'* | .* | /* | *..* | '') continue ;;
        esac
        if is_path "$name"; then
            check_path "$doc" "$name"
        elif [[ "$name" =~ ^[A-Za-z_][A-Za-z0-9_:.]*(\(\))?$ ]] && [[ "$name" =~ [A-Z_:] ]]; then
            # Names of the system's own outputs and file kinds are texts, not code names.
            [[ "$name" =~ \.(abc|usda|usdc|usd|fbx|json|pts|exr|herd)$ ]] && continue
            check_code_name "$doc" "$name"
        fi
    done < <(grep -o '`[^`]*`' "$doc" | tr -d '`' | sort -u)
done

if [ "$failed" != 0 ]; then
    echo "== README.md or ARCHITECTURE.md cites names that do not exist (see above)"
    exit 1
fi
echo "== every name README.md and ARCHITECTURE.md cite exists"
