#!/usr/bin/env bash
# Runs the whole test suite headless: installs what is missing, builds, runs CTest; then
# builds again with AddressSanitizer and UndefinedBehaviorSanitizer (clang) and runs the
# suite there too, with the libFuzzer targets run briefly from their seed corpora.
#   ./test.sh            everything
#   TEREVIN_QUICK=1 ./test.sh   only the normal build
#   TEREVIN_JOBS=4 ./test.sh    at most four compile and test jobs at once (default: every core)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
cd "$here"
. scripts/packages.sh
terevin_install_packages "${TEREVIN_BUILD_PACKAGES[@]}" "${TEREVIN_TEST_PACKAGES[@]}"

jobs="${TEREVIN_JOBS:-$(nproc 2>/dev/null || echo 2)}"

echo "== Formatowanie (clang-format)"
find src tests bench tools -name '*.cpp' -o -name '*.h' | sort | xargs clang-format --dry-run -Werror
export QT_QPA_PLATFORM=offscreen

echo "== Budowanie (build)"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"
echo "== Testy (build)"
ctest --test-dir build --output-on-failure -j "$jobs"

[ "${TEREVIN_QUICK:-0}" = 1 ] && exit 0

echo "== Budowanie z ASan+UBSan i libFuzzer (build-asan)"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_COMPILER=clang++ -DTEREVIN_SANITIZE=ON -DTEREVIN_FUZZ=ON >/dev/null
cmake --build build-asan -j "$jobs"
echo "== Testy (build-asan)"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    LSAN_OPTIONS=suppressions=$here/tests/lsan.supp:print_suppressions=0 \
    ctest --test-dir build-asan --output-on-failure -j "$jobs"
