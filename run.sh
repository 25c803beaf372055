#!/usr/bin/env bash
# Starts the editor: installs what is missing, builds incrementally, runs it.
#   ./run.sh [plik.qbt]
# The document path is taken relative to the directory you call it from.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/scripts/packages.sh"
terevin_install_packages "${TEREVIN_BUILD_PACKAGES[@]}"
if [ ! -f "$here/build/CMakeCache.txt" ]; then
    cmake -S "$here" -B "$here/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$here/build" --target terevin
exec "$here/build/bin/terevin" "$@"
