#!/usr/bin/env bash
# Builds the fuzz harnesses of fuzz/ (Clang, libFuzzer, ASan + UBSan) in build-fuzz (or the tree
# QUILLON_FUZZ_BUILD names: ./test.sh uses its sanitizer tree, which has the same flags) and runs
# each on its checked-in corpus for SECONDS (default 20), as many at once as there are cores.
# Any finding fails the run; the input that caused it is kept as <tree>/findings/<harness>-*.
# New inputs go to a scratch folder, so the checked-in corpora only change by hand.
#   scripts/fuzz.sh                      every harness for 20 s (./test.sh does this)
#   scripts/fuzz.sh 3600 fuzz_save       one harness for an hour
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
seconds="${1:-20}"
shift $(( $# > 0 ? 1 : 0 ))
harnesses=("$@")
if [ ${#harnesses[@]} -eq 0 ]; then
  harnesses=(fuzz_crypt fuzz_save fuzz_table fuzz_content fuzz_fsm fuzz_input_script)
fi
jobs="$(nproc)"
tree="${QUILLON_FUZZ_BUILD:-build-fuzz}"
# No compiler launcher of its own: a launcher that the tree was not configured with would
# rebuild the whole tree (./test.sh hands over its sanitizer tree), and a machine without
# ccache could not build at all.

cmake -S . -B "$tree" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g1" \
  -DQUILLON_SANITIZE=ON -DQUILLON_FUZZ=ON -DQUILLON_TESTS_ONLY=ON >/dev/null
cmake --build "$tree" --target "${harnesses[@]}" -j "$jobs"

mkdir -p "$tree/findings" "$tree/logs"
run() {
  local harness="$1" scratch
  scratch="$(mktemp -d)"
  local status=0
  ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
    "$tree/bin/$harness" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$tree/findings/$harness-" "$scratch" "fuzz/corpus/${harness#fuzz_}" \
    >"$tree/logs/$harness.log" 2>&1 || status=$?
  rm -rf "$scratch"
  if [ "$status" -ne 0 ]; then
    echo "fuzz: $harness found a fault ($tree/logs/$harness.log):"
    grep -v "^#\|^INFO\|^MS:\|^Done\|^stat::" "$tree/logs/$harness.log" | tail -40
    return 1
  fi
  echo "fuzz: $harness: $(grep -m1 '^stat::number_of_executed_units' "$tree/logs/$harness.log" | awk '{print $2}') runs, no finding"
}

failed=0
running=0
for harness in "${harnesses[@]}"; do
  if [ "$running" -ge "$jobs" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
  run "$harness" &
  running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
exit "$failed"
