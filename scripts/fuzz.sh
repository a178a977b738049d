#!/usr/bin/env bash
# Builds the fuzz tree (clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer) and runs
# every fuzz target, FUZZ_JOBS (default 4) at a time.
#
#   scripts/fuzz.sh [seconds-per-target] [runs]        e.g. scripts/fuzz.sh 600 1000000
#
# A target stops after the given seconds (default 60) or runs (default: no limit), whichever comes
# first, or at its first finding. Each target's working corpus (seeded from tests/fuzz/corpus) is
# build/fuzz/work/<target>, its log build/fuzz/logs/<target>.log, its findings
# build/fuzz/findings/<target>/. FUZZ_TARGETS="a b" runs only those targets. FUZZ_FORK=N runs each
# target as N worker processes sharing one corpus (libFuzzer's fork mode; the runs are counted over
# all workers). Ends non-zero when a target found something.
# The sanitizers keep a small quarantine and record no allocation stacks: the widget targets spend
# most of their time in the allocator, and these settings give half as many executions again. A
# finding is replayed with full stacks by the normal build's fuzz_<target> <file>.
set -euo pipefail
seconds=${1:-60}
runs=${2:--1}
jobs=${FUZZ_JOBS:-4}
fork=${FUZZ_FORK:-1}
top=$(cd "$(dirname "$0")/.." && pwd)
build=$top/build/fuzz
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-/work}

CC=clang CXX=clang++ cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORVALIS_FUZZ=ON > /dev/null
cmake --build "$build" -j "$jobs" --target fuzz_targets > "$build/fuzz-build.log" 2>&1 \
    || { grep -E 'error' "$build/fuzz-build.log" | head -30; echo "fuzz.sh: build failed ($build/fuzz-build.log)"; exit 1; }

targets=${FUZZ_TARGETS:-$(cd "$top/tests/fuzz/corpus" && ls)}
mkdir -p "$build/logs"
run_one() {
    local name=$1
    local work=$build/work/$name findings=$build/findings/$name
    mkdir -p "$work" "$findings"
    cp -n "$top/tests/fuzz/corpus/$name"/* "$work"/ 2>/dev/null || true
    local mode=()
    [ "$fork" -gt 1 ] && mode=(-fork="$fork")
    (cd "$findings" && ASAN_OPTIONS=abort_on_error=1:detect_leaks=1:quarantine_size_mb=8:malloc_context_size=0:max_malloc_fill_size=0 \
        UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 LSAN_OPTIONS=suppressions="$top/tests/fuzz/lsan.supp" \
        QT_QPA_PLATFORM=offscreen "$build/tests/fuzz/fuzz_$name" "${mode[@]}" -max_total_time="$seconds" -runs="$runs" \
        -artifact_prefix="$findings/" -print_final_stats=1 "$work" > "$build/logs/$name.log" 2>&1) || true
}
export -f run_one
export build top seconds runs fork
printf '%s\n' $targets | xargs -P "$jobs" -I{} bash -c 'run_one {}'

status=0
printf '%-22s %12s %10s %10s  %s\n' target runs seconds exec/s result
for name in $targets; do
    log=$build/logs/$name.log
    if [ "$fork" -gt 1 ]; then
        # "#<runs>: cov: … exec/s <n> oom/timeout/crash: a/b/c time: <s>s …", then "INFO: exiting: 0 time: <s>s".
        last=$(grep -E '^#[0-9]+: cov:' "$log" | tail -1 || true)
        done_line=$(grep -E '^INFO: exiting: 0 time:' "$log" | tail -1 || true)
        total=$(echo "$last" | sed -E 's/^#([0-9]+):.*/\1/')
        secs=$(echo "$done_line" | sed -E 's/.*time: ([0-9]+)s.*/\1/')
        speed=$(echo "$last" | sed -E 's/.*exec\/s ([0-9]+).*/\1/')
        echo "$last" | grep -q 'oom/timeout/crash: 0/0/0' || done_line=
    else
        done_line=$(grep -E '^Done [0-9]+ runs in [0-9]+ second' "$log" | tail -1 || true)
        total=$(grep -E '^stat::number_of_executed_units:' "$log" | awk '{print $2}' | tail -1)
        secs=$(echo "$done_line" | awk '{print $5}')
        speed=$(grep -E '^stat::average_exec_per_sec:' "$log" | awk '{print $2}' | tail -1)
    fi
    if ls "$build/findings/$name"/{crash,leak,timeout,oom}-* > /dev/null 2>&1 || [ -z "$done_line" ] \
        || grep -qE '^(==[0-9]+==ERROR|SUMMARY: )' "$log"; then
        result="FOUND: $(ls "$build/findings/$name" | head -3 | tr '\n' ' ')"; status=1
    else
        result=ok
    fi
    printf '%-22s %12s %10s %10s  %s\n' "$name" "${total:-?}" "${secs:-?}" "${speed:-?}" "$result"
done
exit $status
