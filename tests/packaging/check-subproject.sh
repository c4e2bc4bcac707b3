#!/usr/bin/env bash
# Builds ppdriver inside another project with add_subdirectory and runs that
# project's host. Usage: check-subproject.sh SOURCE_DIR WORK_DIR
set -euo pipefail
source=$1 work=$2
rm -rf "$work"
cmake -S "$source/tests/data/subproject" -B "$work" -DPPDRIVER_SOURCE="$source" >"$work.log" 2>&1 ||
  { cat "$work.log" >&2; exit 1; }
cmake --build "$work" -j "$(nproc)" >>"$work.log" 2>&1 || { cat "$work.log" >&2; exit 1; }
out=$("$work/subproject_host")
expected=$(cat "$source/tests/data/host-project/expected-output.txt")
[ "$out" = "$expected" ] || { echo "check-subproject: the host printed '$out'" >&2; exit 1; }
echo "ppdriver built as a subproject: the library alone, and a host on it"
