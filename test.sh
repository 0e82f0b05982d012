#!/usr/bin/env bash
# Sets up, builds and runs every test: the normal build (GCC), then the same suite built with
# Clang (the Android toolchain's compiler) under AddressSanitizer + UndefinedBehaviorSanitizer.
# Both builds treat warnings as errors.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
./scripts/setup-deps.sh
jobs="$(nproc)"
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-dummy}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

# Line tables only (-g1): stack traces keep file and line, and the build stays quick on small
# machines. This tree also builds the benchmarks; ctest runs each once, briefly.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
  -DQUILLON_WERROR=ON >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build -j "$jobs" --output-on-failure --timeout 300

# The sanitizer build, with Clang: tests, tools and the fuzz harnesses (one tree for both: the
# libraries carry the fuzzer's coverage, which the tests do not mind).
cmake -S . -B build-asan -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g1" -DQUILLON_SANITIZE=ON -DQUILLON_TESTS_ONLY=ON \
  -DQUILLON_FUZZ=ON -DQUILLON_WERROR=ON >/dev/null
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1" \
UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
  ctest --test-dir build-asan -j "$jobs" --output-on-failure --timeout 600

# Thread code (the main-thread dispatcher) under ThreadSanitizer: a small separate build.
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUILLON_TSAN=ON -DQUILLON_TESTS_ONLY=ON >/dev/null
cmake --build build-tsan --target platform_tsan_tests -j "$jobs"
TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1" build-tsan/bin/platform_tsan_tests

# Fuzz harnesses (Clang, libFuzzer, ASan + UBSan), each about 20 s on its corpus; any finding
# fails. A longer run: scripts/fuzz.sh SECONDS [HARNESS...] (fuzz/README.md).
QUILLON_FUZZ_BUILD=build-asan ./scripts/fuzz.sh 20
