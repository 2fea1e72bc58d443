#!/usr/bin/env bash
# Writes the lexicon file anew from Grammalecte, then builds the 17 lists from
# it with tirages-listes, and fails if any file differs, by a single byte, from
# the files under data/.
#   check-lists.sh PYTHON TIRAGES_LISTES
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
python=$1
builder=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$python" "$root/tools/grammalecte/export_lexicon.py" "$out/lexicon" >/dev/null
"$builder" "$out/lists" >/dev/null
status=0
for f in "$out"/lexicon/lexique.lex "$out"/lists/*.txt "$out"/lists/lexique.lex; do
  name=$(basename "$f")
  if ! cmp -s "$f" "$root/data/$name"; then
    echo "data/$name differs from $f"
    status=1
  fi
done
[ "$(ls "$out"/lists/*.txt | wc -l)" -eq 17 ] || { echo "not 17 lists"; status=1; }
[ "$status" -eq 0 ] && echo "the lexicon and the 17 lists rebuild byte for byte"
exit "$status"
