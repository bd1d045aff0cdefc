# Thin wrapper over CMake. `make demo` plays one move on the sample position;
# `make test` builds and runs every test; `make windows` packs the Windows programs;
# `make web` builds the browser site and `make serve` serves it on 127.0.0.1.
# Each of them first installs the Debian packages it needs (tools/setup.sh).
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all build demo test test-docs test-release test-asan test-scalar test-wine test-web windows windows-build windows-avx2-build web web-build serve fuzz fuzz-long fuzz-build bench-compare clean

all: build

# The default build, the `release` preset (clang with link-time optimisation) in
# $(BUILD); where clang is not installed the system compiler builds it, and
# `make build COMPILER=g++` chooses another.
COMPILER ?= $(if $(shell command -v clang++),clang++,c++)

build:
	cmake --preset release -B $(BUILD) -DCMAKE_CXX_COMPILER=$(COMPILER)
	cmake --build $(BUILD) -j $(JOBS)

demo:
	tools/setup.sh demo
	$(MAKE) build
	tools/demo.sh $(BUILD)/pentad examples/middle-game

# The links of README.md and docs/, the whole suite in the release build, in the
# sanitizer build (ASan + UBSan with the invariant checks) and in the scalar build, the
# Windows programs under Wine, a short run of every fuzz target, then the web site in
# Node and in headless Chromium: one line per stage, each stage's whole output in
# build-logs/STAGE.log (the end of a failing stage's log is shown), a last line with
# every stage's verdict.
test:
	tools/setup.sh test
	tools/test_stages.sh build-logs JOBS=$(JOBS) BUILD=$(BUILD)

# Every relative link of README.md and docs/ resolves, headings included.
test-docs:
	tools/check_links.py

# A suite of one preset: release, the sanitizer build, or the scalar build (the engine
# without its vector code, the paths of machines without SSE2).
test-release test-asan test-scalar: test-%:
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

# The web site (Debian's emscripten): build-web/site, static files only. `make serve`
# serves it on http://127.0.0.1:$(PORT)/ (a browser runs no worker from file://); a port
# that is taken stops it at once, before the build, with one line naming PORT=.
PORT ?= 8000
web:
	tools/setup.sh web
	$(MAKE) web-build

web-build:
	cmake --preset web
	cmake --build --preset web -j $(JOBS)

serve:
	@tools/serve.py --check $(PORT)
	$(MAKE) web
	@tools/serve.py build-web/site $(PORT)

# The wasm module and the page's model in Node (emscripten 3.1.6's loader needs Node's
# fetch off), then the page in headless Chromium, compared with the native pentad-tool.
# Debian's Selenium is a module of the system's Python.
test-web: build web-build
	node --no-experimental-fetch --test tests/web/wasm.test.mjs tests/web/game.test.mjs
	/usr/bin/python3 tests/web/browser_test.py build-web/site $(BUILD)/pentad-tool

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
