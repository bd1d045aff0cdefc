#!/usr/bin/env bash
# The set-up step of the Makefile targets: checks that the Debian packages a target needs
# are installed and installs the missing ones with apt-get (one `apt-get update` first;
# through sudo when not run as root). Does nothing when all are there, so it runs before
# every `make demo`, `make test`, `make windows` and `make web`.
#
#   tools/setup.sh demo|test|windows|web
#
# demo:    the compiler, clang (the default build's compiler), CMake and make
# test:    those, GoogleTest, Google Benchmark, clang's fuzzer runtime, MinGW-w64,
#          Wine and Python (the Wine tests), and what web adds with Chromium, its
#          driver and Selenium (the browser tests)
# windows: the compiler, CMake, make, MinGW-w64 and zip
# web:     the compiler (the build-time producers), CMake, make and emscripten, which
#          brings Node and its own wasm builds of libc++ and compiler-rt
#
# Exit status 0 when the packages are installed, 1 with a message when they cannot be.
# On a system without dpkg and apt-get it only names the packages and goes on.
set -euo pipefail

target="${1:-}"
base=(cmake g++ make)
mingw=(g++-mingw-w64-x86-64-posix)
browser=(chromium chromium-driver python3-selenium)
case "$target" in
  demo) wanted=("${base[@]}" clang) ;;
  test) wanted=("${base[@]}" libgtest-dev libbenchmark-dev clang "${mingw[@]}" wine wine64 python3 emscripten "${browser[@]}") ;;
  windows) wanted=("${base[@]}" "${mingw[@]}" zip) ;;
  web) wanted=("${base[@]}" emscripten) ;;
  *) echo "usage: tools/setup.sh demo|test|windows|web" >&2; exit 2 ;;
esac

say() { echo "setup ($target): $*" >&2; }

if ! command -v dpkg-query >/dev/null 2>&1 || ! command -v apt-get >/dev/null 2>&1; then
  say "no dpkg/apt-get here: not checking packages; this target needs the equivalents of: ${wanted[*]}"
  exit 0
fi

installed() { [ "$(dpkg-query -W -f='${db:Status-Abbrev}' "$1" 2>/dev/null)" = "ii " ]; }

missing() {
  local p
  for p in "$@"; do installed "$p" || echo "$p"; done
}

# Runs a command as root: directly when root, else through sudo (without a password
# prompt when there is no terminal to answer it).
as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null 2>&1; then
    if [ -t 0 ]; then sudo "$@"; else sudo -n "$@"; fi
  else
    return 1
  fi
}

updated=0
install() {
  [ $# -gt 0 ] || return 0
  say "installing $*"
  if [ "$updated" -eq 0 ]; then
    if ! as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q; then
      say "cannot run apt-get update (not root and no usable sudo?); install by hand: sudo apt-get install $*"
      exit 1
    fi
    updated=1
  fi
  if ! as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "$@"; then
    say "apt-get could not install: $*; install them by hand: sudo apt-get install $*"
    exit 1
  fi
}

mapfile -t need < <(missing "${wanted[@]}")
install "${need[@]}"

# clang's fuzzer runtime comes in the package of clang's own version.
if [ "$target" = test ]; then
  version=$(clang -dumpversion 2>/dev/null | cut -d. -f1)
  if [ -z "$version" ]; then
    say "clang is installed but does not run"
    exit 1
  fi
  mapfile -t need < <(missing "libclang-rt-$version-dev")
  install "${need[@]}"
fi

mapfile -t still < <(missing "${wanted[@]}")
if [ ${#still[@]} -gt 0 ]; then
  say "still missing after installing: ${still[*]}"
  exit 1
fi
