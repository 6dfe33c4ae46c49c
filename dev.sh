#!/usr/bin/env bash
# Installs what is missing, builds, then starts Quintara (run) or runs every test headless (test).
#   ./dev.sh run     build and start the program
#   ./dev.sh test    build and run the whole test suite on Qt's offscreen platform, again
#                    under the address and undefined-behaviour sanitizers, then fuzz briefly
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(build-essential cmake ninja-build qt6-base-dev libgl1-mesa-dev libgtest-dev
          libgmock-dev libbenchmark-dev zlib1g-dev clang libclang-rt-14-dev llvm)

install_missing() {
    local missing=()
    for package in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y "${missing[@]}"
}

build() {
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build build --parallel
}

# The whole suite again, built by clang with AddressSanitizer and
# UndefinedBehaviorSanitizer: a leak, an overflow, a use after free or undefined
# arithmetic (float-to-integer conversions included) fails the test it happens in.
# Leaks inside Qt, fontconfig and mesa are suppressed in tests/sanitizer/lsan.supp.
sanitizer_tests() {
    local flags="-fsanitize=address,undefined,float-cast-overflow"
    flags+=" -fno-sanitize-recover=undefined,float-cast-overflow -fno-omit-frame-pointer"
    cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_COMPILER=clang++ -DQUINTARA_BUILD_BENCH=OFF \
        -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" >/dev/null
    cmake --build build-asan --parallel
    ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1 \
    LSAN_OPTIONS="suppressions=$PWD/tests/sanitizer/lsan.supp:print_suppressions=0" \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 QT_QPA_PLATFORM=offscreen \
        ctest --test-dir build-asan --output-on-failure --parallel "$(nproc)"
}

# A short run of every fuzz target (about a minute in all) from the committed
# seed corpus and the inputs that once failed; new inputs go to build-fuzz only.
fuzz_smoke() {
    cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_COMPILER=clang++ -DQUINTARA_BUILD_FUZZ=ON -DQUINTARA_BUILD_TESTS=OFF \
        -DQUINTARA_BUILD_BENCH=OFF >/dev/null
    cmake --build build-fuzz --target fuzz --parallel
    local corpus name log
    for corpus in fuzz/corpus/*/; do
        name=$(basename "$corpus")
        log="build-fuzz/fuzz_$name.log"
        mkdir -p "build-fuzz/corpus/$name"
        if ! build-fuzz/fuzz/fuzz_"$name" -max_total_time=8 -timeout=10 -rss_limit_mb=2048 \
            -max_len=8192 -print_final_stats=1 -artifact_prefix=build-fuzz/ \
            "build-fuzz/corpus/$name" "$corpus" $(ls -d "fuzz/regressions/$name" 2>/dev/null) \
            >"$log" 2>&1; then
            tail -n 60 "$log"
            return 1
        fi
        echo "fuzz_$name: $(grep -E '^stat::number_of_executed_units' "$log" | awk '{print $2}') runs"
    done
}

case "${1:-}" in
run)
    install_missing
    build
    exec build/program/quintara
    ;;
test)
    install_missing
    build
    QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure --parallel "$(nproc)"
    sanitizer_tests
    fuzz_smoke
    ;;
*)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
