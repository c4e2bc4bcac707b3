#!/usr/bin/env bash
# Builds the Debian packages of a build folder, installs them with dpkg into a
# fresh root of their own, uses them as an installed user and a host developer
# would (ppdriver --version, the shipped example job, a host built with
# pkg-config), and removes them again, checking that nothing is left behind.
# Usage: check-packages.sh BUILD_DIR WORK_DIR VERSION
set -euo pipefail
build=$1 work=$2 version=$3
rm -rf "$work"
mkdir -p "$work/root/var/lib/dpkg/info" "$work/root/var/lib/dpkg/updates" "$work/config"
touch "$work/root/var/lib/dpkg/status"
root=$work/root

fail() { echo "check-packages: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/packages" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack failed"; }
shopt -s nullglob
debs=("$work/packages"/*.deb)
[ ${#debs[@]} -eq 3 ] || fail "expected 3 packages, got: ${debs[*]##*/}"
for name in "libppdriver0" "libppdriver-dev" "ppdriver"; do
  [ -f "$work/packages/${name}_${version}_amd64.deb" ] || fail "no package $name $version"
done
# Debug symbols go apart; the binaries shipped are stripped.
[ -n "$(echo "$work/packages"/*-dbgsym_*.ddeb)" ] || fail "no debug symbol packages"
depends=$(dpkg-deb -f "$work/packages/ppdriver_${version}_amd64.deb" Depends)
[[ $depends == *"libppdriver0 (= $version)"* && $depends == *libc6* && $depends == *libstdc++6* ]] ||
  fail "ppdriver's dependencies are incomplete: $depends"

# The root has no libc of its own: the host system's provides what the
# packages depend on, so dependencies are not checked by dpkg here.
dpkg --root="$root" --force-depends --force-script-chrootless -i "${debs[@]}" >"$work/dpkg.log" 2>&1 ||
  { cat "$work/dpkg.log" >&2; fail "dpkg -i failed"; }
for f in usr/bin/ppdriver usr/lib/libppdriver.so.0 usr/lib/libppdriver-tty.so usr/include/ppdriver/ppdriver.h \
  usr/lib/pkgconfig/ppdriver.pc usr/share/man/man1/ppdriver-run.1 usr/share/bash-completion/completions/ppdriver \
  usr/share/doc/ppdriver/examples/bracket-mm.json usr/share/doc/ppdriver/examples/host/host.cpp; do
  [ -e "$root/$f" ] || fail "installed packages have no /$f"
done
file -L "$root/usr/bin/ppdriver" | grep -q 'not stripped' && fail "/usr/bin/ppdriver is not stripped"
file -L "$root/usr/lib/libppdriver.so.0" | grep -q 'not stripped' && fail "libppdriver.so.0 is not stripped"

out=$("$root/usr/bin/ppdriver" --version)
[ "$out" = "ppdriver $version" ] || fail "ppdriver --version says '$out'"

(cd "$work" && XDG_CONFIG_HOME="$work/config" "$root/usr/bin/ppdriver" run \
  "$root/usr/share/doc/ppdriver/examples/bracket-mm.json" --ui headless --output-folder programs) \
  >"$work/run.log" 2>&1 || { cat "$work/run.log" >&2; fail "the installed example job failed"; }
programs=("$work/programs"/*.PRG)
[ ${#programs[@]} -ge 1 ] || fail "the example job wrote no program"

export PKG_CONFIG_LIBDIR="$root/usr/lib/pkgconfig"
[ "$(pkg-config --modversion ppdriver)" = "$version" ] || fail "pkg-config reports another version"
# shellcheck disable=SC2046
c++ -std=c++17 -o "$work/host" "$(dirname "$0")/../data/host-project/host.cpp" $(pkg-config --cflags --libs ppdriver)
out=$(LD_LIBRARY_PATH="$root/usr/lib" "$work/host")
[ "$out" = "driver 4 created 1 length 101" ] || fail "the pkg-config host printed '$out'"

dpkg --root="$root" --force-script-chrootless -r ppdriver libppdriver-dev libppdriver0 >>"$work/dpkg.log" 2>&1 ||
  { cat "$work/dpkg.log" >&2; fail "dpkg -r failed"; }
left=$(find "$root/usr" -type f 2>/dev/null || true)
[ -z "$left" ] || fail "files left after removal: $left"
echo "packages built, installed, used and removed: ${debs[*]##*/}"
