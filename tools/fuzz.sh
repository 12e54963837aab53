#!/usr/bin/env bash
# Fuzzes the loaders with libFuzzer under AddressSanitizer and UndefinedBehaviorSanitizer: the content
# JSON loader, the object builder, the replay reader and the keyed store's value decoding.
#
#   bash tools/fuzz.sh [SECONDS_PER_TARGET] [TARGET...]     (default 40 s each, every target)
#
# Builds with Debian's clang in build/fuzz. Each target starts from files of its kind in content/ and
# tests/data/ plus tests/data/fuzz/<target>/, and keeps what it learns in build/fuzz/corpus/<target>.
# A crash stops the run and names the input (build/fuzz/crashes/<target>/...): fix the cause, then copy
# the input into tests/data/fuzz/<target>/, where tests/fuzz replays it in every build from then on.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-40}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(content_json object_builder replay_reader stored_values)
jobs=${CLADEWORKS_JOBS:-$(nproc)}

bash tools/install-deps.sh
cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1" \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCLADEWORKS_FUZZ=ON -DCLADEWORKS_SANITIZE=ON \
  -DCLADEWORKS_TESTS=OFF -DCLADEWORKS_BENCH=OFF -DCLADEWORKS_UNITY=ON >/dev/null
cmake --build build/fuzz -j"$jobs" --target "${targets[@]/#/fuzz_}"

# Seeds of each kind, at most 32 KB each (bigger ones only slow every execution down).
seeds_of() {
  case "$1" in
    content_json) find content tests/data -size -32k \( -name '*.json' -o -name '*.controller' \) ;;
    object_builder) find content tests/data -size -32k \( -name '*.prefab' -o -name '*.scene' \) ;;
    replay_reader) find tests/data -name '*.jsonl' ;;
    stored_values) true ;;
  esac
  find "tests/data/fuzz/$1" -type f
}

export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
run_target() {
  local target=$1 seeds=build/fuzz/seeds/$1 corpus=build/fuzz/corpus/$1 crashes=build/fuzz/crashes/$1 n=0
  rm -rf "$seeds"
  mkdir -p "$seeds" "$corpus" "$crashes"
  while IFS= read -r file; do
    n=$((n + 1))
    cp "$file" "$seeds/$n-$(basename "$file")"
  done < <(seeds_of "$target")
  "build/fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len=32768 -timeout=10 -rss_limit_mb=2048 \
    -dict=fuzz/json.dict -print_final_stats=1 -artifact_prefix="$crashes/" "$corpus" "$seeds" \
    >"build/fuzz/$target.log" 2>&1
}

# As many targets at once as there are jobs, each for the full time.
status=0
for ((first = 0; first < ${#targets[@]}; first += jobs)); do
  batch=("${targets[@]:first:jobs}")
  pids=()
  for target in "${batch[@]}"; do
    run_target "$target" &
    pids+=($!)
  done
  for i in "${!batch[@]}"; do
    target=${batch[$i]} log=build/fuzz/${batch[$i]}.log
    if wait "${pids[$i]}"; then
      runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
      cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*' || echo "?")
      echo "fuzz: $target: $runs inputs in ${seconds} s, coverage $cov edges, no crash"
    else
      echo "fuzz: $target FAILED; the log ends:"
      tail -40 "$log"
      echo "fuzz: the input is in build/fuzz/crashes/$target/:"
      ls "build/fuzz/crashes/$target"
      status=1
    fi
  done
done
exit $status
