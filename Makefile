# Thin wrapper over CMake. `make demo` plays one move on the sample position;
# `make test` builds and runs every test.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all build demo test test-release test-asan fuzz fuzz-long fuzz-build clean

all: build

build:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD) -j $(JOBS)

demo: build
	tools/demo.sh $(BUILD)/pentad examples/middle-game

# The whole suite in the release build and in the sanitizer build (ASan + UBSan with
# the invariant checks), then a short run of every fuzz target.
test: test-release test-asan fuzz

test-release test-asan: test-%:
	cmake --preset $*
	cmake --build --preset $* -j $(JOBS)
	ctest --preset $* -j $(JOBS)

# Fuzz targets (clang, libFuzzer), JOBS targets at a time: `make fuzz` runs each for
# FUZZ_SECONDS (30), `make fuzz-long` for FUZZ_SECONDS (600).
fuzz fuzz-long: fuzz-build
	tests/fuzz/run.sh build-fuzz $(or $(FUZZ_SECONDS),$(if $(filter fuzz,$@),30,600)) $(JOBS)

fuzz-build:
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)

clean:
	rm -rf build build-*
