#!/usr/bin/env bash
# Installs what the program needs from Debian's packages, builds it, and
#   ./build.sh run    starts the program
#   ./build.sh test   runs every test
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-qpa-plugins
          libgtest-dev libgmock-dev libbenchmark-dev ngspice fonts-dejavu-core
          poppler-utils)

install_packages() {
    local missing=()
    for p in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    if ((${#missing[@]})); then
        local sudo=""
        [[ $(id -u) -ne 0 ]] && sudo=sudo
        echo "Installing: ${missing[*]}"
        $sudo apt-get update -qq
        $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
    fi
}

build() {   # build <folder> <extra cmake options...>
    local dir=$1; shift
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    cmake --build "$dir" --parallel "$(nproc)"
}

# The computing core's tests once more under AddressSanitizer and
# UndefinedBehaviorSanitizer, and with clang the design-file fuzzer over its
# seed corpus.
# The circuit model, design files and sweeps again under AddressSanitizer
# and UndefinedBehaviorSanitizer (the simulator comparisons are left to the
# main run), the LC, coupled-resonator and crystal-ladder design prompts and
# every edit prompt fed hostile numbers, the ENTER check, the crystal sets
# typed and read, and the fuzz seeds of the design-file and crystal-set
# readers when clang's libFuzzer is at hand.
sanitized() {
    local cc=gcc cxx=g++ fuzz=OFF
    if command -v clang++ >/dev/null 2>&1; then cc=clang cxx=clang++ fuzz=ON; fi
    CC=$cc CXX=$cxx cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DFILTER_SANITIZE=ON -DFILTER_FUZZ=$fuzz -DFILTER_BUILD_BENCHMARKS=OFF >/dev/null
    local targets=(test_model test_lcdesign test_crystals test_editing test_app)
    local withFuzz=0
    if grep -q '^FILTER_HAVE_LIBFUZZER:INTERNAL=1' build/sanitize/CMakeCache.txt; then
        targets+=(designfile_fuzz crystalset_fuzz)
        withFuzz=1
    fi
    cmake --build build/sanitize --parallel "$(nproc)" --target "${targets[@]}"
    build/sanitize/bin/test_model --gtest_brief=1 --gtest_filter='-EveryCode/SimulatorCheck.*'
    build/sanitize/bin/test_lcdesign --gtest_brief=1 --gtest_filter='HostileInput.*'
    build/sanitize/bin/test_crystals --gtest_brief=1 \
        --gtest_filter='CrystalHostileInput.*:MeasuredEntry.*:SetFolders.*'
    build/sanitize/bin/test_editing --gtest_brief=1 --gtest_filter='HostileEdit.*'
    build/sanitize/bin/test_app --gtest_brief=1 --gtest_filter='EnterCheck.*'
    if ((withFuzz)); then
        ctest --test-dir build/sanitize -R '(designfile|crystalset)_fuzz_corpus' --output-on-failure
    fi
}

case "${1:-}" in
run)
    install_packages
    build build/release -DFILTER_BUILD_TESTS=OFF -DFILTER_BUILD_BENCHMARKS=OFF
    exec build/release/bin/filter
    ;;
test)
    install_packages
    build build/test -DFILTER_WERROR=ON
    sanitized
    export QT_QPA_PLATFORM=offscreen
    ctest --test-dir build/test --output-on-failure --parallel "$(nproc)" --timeout 600
    ;;
*)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
