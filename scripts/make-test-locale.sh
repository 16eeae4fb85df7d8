#!/usr/bin/env bash
# Makes the Latin-1 German locale de_DE.ISO-8859-1, in which the map tests check that the
# system's messages reach the user as UTF-8. Without it those tests are skipped.
set -euo pipefail

if locale -a 2>/dev/null | grep -qix 'de_DE.iso88591'; then
    exit 0
fi
# shellcheck source=scripts/as-root.sh
source "$(dirname "$0")/as-root.sh"
if ! find_as_root; then
    echo "Not root: the locale de_DE.ISO-8859-1 is not made and its tests are skipped" >&2
    exit 0
fi
echo "Making the locale de_DE.ISO-8859-1"
"${as_root[@]}" localedef -i de_DE -f ISO-8859-1 de_DE.ISO-8859-1
