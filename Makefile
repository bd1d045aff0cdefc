# Thin wrapper over CMake. `make demo` plays one move on the sample position;
# `make test` builds and runs every test; `make windows` packs the Windows programs.
# Each of the three first installs the Debian packages it needs (tools/setup.sh).
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all build demo test test-release test-asan test-wine windows windows-build windows-avx2-build fuzz fuzz-long fuzz-build bench-compare clean

all: build

# The default build: clang with link-time optimisation where clang is installed (the
# faster engine), else the system compiler; `make build COMPILER=g++` chooses another.
COMPILER ?= $(if $(shell command -v clang++),clang++,c++)

build:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=$(COMPILER) \
	  -DCMAKE_INTERPROCEDURAL_OPTIMIZATION=ON
	cmake --build $(BUILD) -j $(JOBS)

demo:
	tools/setup.sh demo
	$(MAKE) build
	tools/demo.sh $(BUILD)/pentad examples/middle-game

# The whole suite in the release build and in the sanitizer build (ASan + UBSan with
# the invariant checks), the Windows programs under Wine, then a short run of every
# fuzz target: one line per stage, each stage's whole output in build-logs/STAGE.log
# (the end of a failing stage's log is shown), a last line with every stage's verdict.
test:
	tools/setup.sh test
	tools/test_stages.sh build-logs JOBS=$(JOBS) BUILD=$(BUILD)

test-release test-asan: test-%:
	cmake --preset $*
	cmake --build --preset $* -j $(JOBS)
	ctest --preset $* -j $(JOBS)

# The baseline Windows build (MinGW-w64) checked under Wine against the Linux build.
test-wine: build windows-build
	tests/wine/wine_tests.py build-windows $(BUILD)

windows-build windows-avx2-build: %-build:
	cmake --preset $*
	cmake --build --preset $* -j $(JOBS)

# dist/pentad-VERSION-windows-x64.zip: the x86-64 programs. The AVX2 (x86-64-v3) build
# measured no clear gain and is not packed; `make windows-avx2-build` makes it to measure.
windows:
	tools/setup.sh windows
	$(MAKE) windows-build
	tools/package_windows.sh build-windows dist

# Fuzz targets (clang, libFuzzer), JOBS targets at a time: `make fuzz` runs each for
# FUZZ_SECONDS (30), `make fuzz-long` for FUZZ_SECONDS (600).
fuzz fuzz-long: fuzz-build
	tests/fuzz/run.sh build-fuzz $(or $(FUZZ_SECONDS),$(if $(filter fuzz,$@),30,600)) $(JOBS)

fuzz-build:
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)

# Speed against another commit: `make bench-compare BASE=<commit> [RUNS=5]` builds both
# default builds and prints their bench lines, run alternately, and the ratio.
bench-compare:
	tools/bench_compare.sh $(or $(BASE),$(error BASE=<commit> is needed)) $(or $(RUNS),5) $(BUILD)

clean:
	rm -rf build build-* dist
