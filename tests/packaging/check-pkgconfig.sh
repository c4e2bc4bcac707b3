#!/usr/bin/env bash
# Installs a build into a fresh prefix and builds a host the way a project
# without CMake does, with `pkg-config --cflags --libs ppdriver` alone; then
# moves the prefix and builds again (the .pc file finds its prefix itself).
# Usage: check-pkgconfig.sh BUILD_DIR WORK_DIR HOST_SOURCE EXPECTED_OUTPUT
set -euo pipefail
build=$1 work=$2 source=$3 expected=$4
fail() { echo "check-pkgconfig: $*" >&2; exit 1; }
rm -rf "$work"
cmake --install "$build" --prefix "$work/prefix" >/dev/null
for prefix in "$work/prefix" "$work/moved"; do
  [ "$prefix" = "$work/moved" ] && mv "$work/prefix" "$work/moved"
  pc=$(find "$prefix" -name ppdriver.pc)
  [ -n "$pc" ] || fail "no ppdriver.pc under $prefix"
  export PKG_CONFIG_LIBDIR=$(dirname "$pc")
  flags=$(pkg-config --cflags ppdriver | sed 's/ *$//')
  [[ $flags == -I* && $flags != *" "* && $(realpath "${flags#-I}") == $(realpath "$prefix/include") ]] ||
    fail "Cflags should be -I and the include folder alone, are: $flags"
  # shellcheck disable=SC2046
  c++ -std=c++17 -o "$work/host" "$source" $(pkg-config --cflags --libs ppdriver)
  libdir=$(pkg-config --variable=libdir ppdriver)
  out=$(LD_LIBRARY_PATH="$libdir" "$work/host")
  [ "$out" = "$(cat "$expected")" ] || fail "the host built against $prefix printed '$out'"
done
echo "a host built with pkg-config against an installed prefix, also once moved"
