#!/usr/bin/env bash
# Fails when a C++ source differs from what clang-format makes of it (the root .clang-format), and when a
# folder includes a layer above its own: platform/ includes no game folder, services/ only platform/
# and itself. Prints the files to fix; `clang-format -i FILE` fixes the formatting.
set -euo pipefail
cd "$(dirname "$0")/.."

status=0
mapfile -t sources < <(git ls-files '*.cpp' '*.h')
if ! clang-format --dry-run --Werror "${sources[@]}" 2>/tmp/cladeworks-format.$$; then
  echo "check_sources: these files differ from clang-format's output (run clang-format -i on them):"
  grep -oE '^[^: ]+\.(cpp|h):[0-9]+:' /tmp/cladeworks-format.$$ | cut -d: -f1 | sort -u | sed 's/^/  /'
  status=1
fi
rm -f /tmp/cladeworks-format.$$

game='(frame|player|animals|lab|dna|zoo|tutorial|services|app)/'
if grep -rnE "#include \"$game" platform; then
  echo "check_sources: platform/ must not include the game's folders (above)"
  status=1
fi
if grep -rnE '#include "(frame|player|animals|lab|dna|zoo|tutorial|app)/' services; then
  echo "check_sources: services/ must not include the game's stations or the app (above)"
  status=1
fi
exit $status
