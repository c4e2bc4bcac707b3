#!/usr/bin/env bash
# Builds the Debian packages with scripts/package and has lintian check every
# one of them (--pedantic: any tag that is not overridden fails, and every
# override says why it is right). Then installs them with dpkg into a fresh
# root of their own: first the library with its development package alone,
# which must load and generate headless without any operator interface
# module, then all of them, used as an installed user and a host developer
# would. Each package's files must lie in their places; the packages are
# removed again, leaving nothing behind.
# Usage: check-packages.sh SOURCE_DIR WORK_DIR VERSION
set -euo pipefail
source=$1 work=$2 version=$3
fail() { echo "check-packages: $*" >&2; exit 1; }
rm -rf "$work"
root=$work/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$work/config" "$work/alone" "$work/all"
touch "$root/var/lib/dpkg/status"
triplet=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
arch=$(dpkg-architecture -qDEB_HOST_ARCH)
lib=/usr/lib/$triplet

# The packages, and the debug symbols of each one with binaries.
"$source/scripts/package" "$work/packages" >"$work/package.out" 2>"$work/package.log" ||
  { cat "$work/package.log" >&2; fail "scripts/package failed"; }
binaries=(libppdriver0 libppdriver0-jobfile libppdriver0-tty libppdriver0-gui ppdriver)
expected=()
for name in "${binaries[@]}" libppdriver-dev; do expected+=("$work/packages/${name}_${version}_$arch.deb"); done
for name in "${binaries[@]}"; do expected+=("$work/packages/${name}-dbgsym_${version}_$arch.deb"); done
expected+=("$work/packages/python3-ppdriver_${version}_all.deb")
[ "$(sort "$work/package.out")" = "$(printf '%s\n' "${expected[@]}" | sort)" ] ||
  fail "scripts/package made other packages than expected: $(cat "$work/package.out")"
deb() {
  case $1 in
    python3-*) echo "$work/packages/$1_${version}_all.deb" ;;
    *) echo "$work/packages/$1_${version}_$arch.deb" ;;
  esac
}
field() { dpkg-deb -f "$(deb "$1")" "$2"; }

# Lintian, at every level. An override without a comment line above it is
# refused: the comment says why the tag does not apply.
for overrides in "$source"/debian/*lintian-overrides; do
  [ -e "$overrides" ] || continue
  awk '/^#/ { said = 1; next } /^[ \t]*$/ { said = 0; next } !said { exit 1 }' "$overrides" ||
    fail "$overrides has an override without a comment saying why"
done
lintian --pedantic --display-info --display-experimental --fail-on error,warning,info,pedantic,experimental \
  --tag-display-limit 0 "${expected[@]}" >"$work/lintian.log" 2>&1 ||
  { cat "$work/lintian.log" >&2; fail "lintian reports on the packages"; }

# What each package asks for: the library only the C and C++ runtime; what
# is built on it the library from this version on, the modules and the
# development package this very version (they use its private node or its
# unversioned link).
for name in $(field libppdriver0 Depends | tr -d ' ' | tr ',' '\n' | sed 's/(.*//'); do
  case $name in libc6 | libgcc-s1 | libstdc++6) ;; *) fail "libppdriver0 depends on $name" ;; esac
done
[ "$(field libppdriver0 Recommends)" = "libppdriver0-jobfile, libppdriver0-tty" ] ||
  fail "libppdriver0 does not recommend the job-file reader and the terminal module"
[ "$(field libppdriver0 Suggests)" = libppdriver0-gui ] || fail "libppdriver0 does not suggest the window module"
for name in libppdriver0-jobfile libppdriver0-tty libppdriver0-gui libppdriver-dev; do
  [[ $(field "$name" Depends) == *"libppdriver0 (= $version)"* ]] ||
    fail "$name does not depend on its own library version: $(field "$name" Depends)"
done
[[ $(field ppdriver Depends) =~ (^|, )"libppdriver0 (>= "[0-9.]+")" ]] ||
  fail "ppdriver's dependency on the library does not come from the symbols file: $(field ppdriver Depends)"
[ "$(field ppdriver Recommends)" = libppdriver0-tty ] || fail "ppdriver does not recommend the terminal module"
[[ $(field ppdriver Depends) =~ (^|, )libppdriver0-jobfile(,|$) ]] ||
  fail "ppdriver does not depend on the job-file reader: $(field ppdriver Depends)"
for name in libppdriver0 libppdriver0-jobfile libppdriver0-tty libppdriver0-gui libppdriver-dev; do
  [ "$(field "$name" Multi-Arch)" = same ] || fail "$name is not Multi-Arch: same"
done
# The Python package: the same for every architecture, on the library and
# its job-file reader of this version on, and Debian's python3.
[ "$(field python3-ppdriver Architecture)" = all ] || fail "python3-ppdriver is not Architecture: all"
for dependency in "libppdriver0 (>= $version)" "libppdriver0-jobfile (>= $version)" "python3:any"; do
  [[ ", $(field python3-ppdriver Depends), " == *", $dependency, "* ]] ||
    fail "python3-ppdriver does not depend on $dependency: $(field python3-ppdriver Depends)"
done

# The maintainer scripts run chrootless, with the host's tools: the Python
# package's byte-compiles and cleans its files in the root (py3compile -p
# would ask the host's dpkg for the package's files).
mkdir -p "$work/bin"
for tool in py3compile py3clean; do
  printf '#!/bin/sh\nexec /usr/bin/%s "%s/usr/lib/python3/dist-packages/ppdriver"\n' "$tool" "$root" >"$work/bin/$tool"
  chmod +x "$work/bin/$tool"
done
# Installs the given packages into the root. The root has no libc of its
# own: the host system's provides what the packages depend on, so
# dependencies are not checked by dpkg here.
install_packages() {
  PATH=$work/bin:$PATH dpkg --root="$root" --force-depends --force-script-chrootless -i "$@" >>"$work/dpkg.log" 2>&1 ||
    { cat "$work/dpkg.log" >&2; fail "dpkg -i failed"; }
}
# Every file of package $1 matches the extended regular expression $2, and
# every further argument is one of its files.
places() {
  local name=$1 pattern=$2 path
  shift 2
  while IFS= read -r path; do
    [ -d "$root$path" ] && [ ! -L "$root$path" ] && continue
    [[ $path =~ $pattern ]] || fail "$name has $path out of its places"
  done < <(dpkg --root="$root" -L "$name")
  for path in "$@"; do [ -e "$root$path" ] || fail "$name has no $path"; done
}
doc() { echo "/usr/share/doc/$1/copyright" "/usr/share/doc/$1/changelog.gz"; }
# The example host of libppdriver-dev (built below) run on the example
# tables in folder $1 with the operator interface $2 (the part file is
# $1/bracket.kvt), in a session without a terminal or a display.
run_host() {
  (cd "$1" && env -u DISPLAY -u WAYLAND_DISPLAY LD_LIBRARY_PATH="$root$lib" XDG_CONFIG_HOME="$work/config" \
    PPDRIVER_UI="$2" setsid -w "$work/host" "$1/bracket.kvt" "$source/examples/tables" "$source/examples/tools.txt" \
    </dev/null 2>&1)
}

# The library alone, with what a host is built with.
install_packages "$(deb libppdriver0)" "$(deb libppdriver-dev)"
places libppdriver0 "^($lib/libppdriver\.so\.0(\.[0-9]+)*|/usr/share/doc/libppdriver0/.*)$" \
  "$lib/libppdriver.so.0" "$lib/libppdriver.so.$version" $(doc libppdriver0)
places libppdriver-dev \
  "^(/usr/include/ppdriver/.*|$lib/libppdriver\.so|$lib/(cmake/ppdriver/.*|pkgconfig/ppdriver\.pc)|/usr/share/doc/libppdriver-dev/.*)$" \
  /usr/include/ppdriver/ppdriver.h "$lib/libppdriver.so" "$lib/cmake/ppdriver/ppdriverConfig.cmake" \
  "$lib/pkgconfig/ppdriver.pc" /usr/share/doc/libppdriver-dev/examples/host/host.cpp \
  /usr/include/ppdriver/ppdriver_c.h /usr/share/doc/libppdriver-dev/examples/c-host/c_host.c \
  /usr/share/doc/libppdriver-dev/examples/csharp-host/CsharpHost.cs $(doc libppdriver-dev)

# pkg-config as on the system: the real prefix, whose include folder
# pkg-config leaves out; with the root as a sysroot, as a cross build uses it.
export PKG_CONFIG_LIBDIR=$root$lib/pkgconfig
[ "$(pkg-config --modversion ppdriver)" = "$version" ] || fail "pkg-config reports another version"
[ "$(pkg-config --variable=prefix ppdriver)" = /usr ] || fail "ppdriver.pc has another prefix than /usr"
[ -z "$(pkg-config --cflags ppdriver | tr -d ' ')" ] || fail "pkg-config names the system's include folder"
export PKG_CONFIG_SYSROOT_DIR=$root
[ "$(pkg-config --cflags ppdriver | sed 's/ *$//')" = "-I$root/usr/include" ] ||
  fail "pkg-config with a sysroot gives the Cflags: $(pkg-config --cflags ppdriver)"
# shellcheck disable=SC2046
c++ -std=c++17 -o "$work/host" "$root/usr/share/doc/libppdriver-dev/examples/host/host.cpp" \
  $(pkg-config --cflags --libs ppdriver) || fail "the example host does not build with pkg-config"
unset PKG_CONFIG_LIBDIR PKG_CONFIG_SYSROOT_DIR

expected_run=$(sed "s|@WORK@|$work/alone|g" "$source/tests/data/example-host/expected-output.txt")
out=$(run_host "$work/alone" headless | grep -v '^The program is created') || true
[ "$out" = "$expected_run" ] || fail "the library alone did not generate headless:
$out"
[ -s "$work/alone/bracket.PRG" ] || fail "the library alone wrote no program"
rm "$work/alone/bracket.PRG"
out=$(run_host "$work/alone" tty) || true
[[ $out == *"the operator interface module \"$root$lib/ppdriver/libppdriver-tty.so\" is not installed"* ]] ||
  fail "without the terminal module the host is not told its name:
$out"
[ ! -e "$work/alone/bracket.PRG" ] || fail "a program was written without an operator"

# A host of the C interface reads a job file only with the job-file reader:
# without it, it is told the module's name.
cc -std=c99 -pedantic-errors -Wall -Wextra -Werror -o "$work/c-host" \
  "$root/usr/share/doc/libppdriver-dev/examples/c-host/"*.c -I"$root/usr/include" -L"$root$lib" -lppdriver ||
  fail "the C example host does not build against the package"
out=$(cd "$work/alone" && LD_LIBRARY_PATH="$root$lib" XDG_CONFIG_HOME="$work/config" "$work/c-host" \
  "$source/examples/bracket-mm.json" --ui headless --output-folder . 2>&1) && fail "the C host read a job file without the reader"
[[ $out == *"the job-file reader module \"$root$lib/ppdriver/libppdriver-jobfile.so\" is not installed"* ]] ||
  fail "without the job-file reader the C host is not told its name:
$out"

# All of them.
install_packages "${expected[@]}"
places libppdriver0-jobfile "^($lib/ppdriver/libppdriver-jobfile\.so|/usr/share/doc/libppdriver0-jobfile/.*)$" \
  "$lib/ppdriver/libppdriver-jobfile.so" $(doc libppdriver0-jobfile)
places libppdriver0-tty "^($lib/ppdriver/libppdriver-tty\.so|/usr/share/doc/libppdriver0-tty/.*)$" \
  "$lib/ppdriver/libppdriver-tty.so" $(doc libppdriver0-tty)
places libppdriver0-gui "^($lib/ppdriver/libppdriver-gui\.so|/usr/share/doc/libppdriver0-gui/.*)$" \
  "$lib/ppdriver/libppdriver-gui.so" $(doc libppdriver0-gui)
places ppdriver \
  "^(/usr/bin/ppdriver|/usr/share/man/man1/ppdriver(-[a-z]+)?\.1\.gz|/usr/share/bash-completion/completions/ppdriver|/usr/share/doc/ppdriver/.*)$" \
  /usr/bin/ppdriver /usr/share/man/man1/ppdriver.1.gz /usr/share/man/man1/ppdriver-run.1.gz \
  /usr/share/bash-completion/completions/ppdriver /usr/share/doc/ppdriver/examples/bracket-mm.json $(doc ppdriver)
# Stripped binaries; the debug symbols of each under its build ID.
for name in "${binaries[@]}"; do
  places "$name-dbgsym" "^(/usr/lib/debug/\.build-id/.*\.debug|/usr/share/doc/$name-dbgsym)$"
done
for binary in /usr/bin/ppdriver "$lib/libppdriver.so.$version" "$lib"/ppdriver/libppdriver-{jobfile,tty,gui}.so; do
  file -L "$root$binary" | grep -q ', stripped' || fail "$binary is not stripped"
  id=$(readelf -n "$root$binary" | sed -n 's/.*Build ID: //p')
  [ -s "$root/usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug" ] || fail "no debug symbols for $binary (build ID $id)"
done

run() { LD_LIBRARY_PATH="$root$lib" XDG_CONFIG_HOME="$work/config" "$root/usr/bin/ppdriver" "$@"; }
out=$(run --version)
[ "$out" = "ppdriver $version" ] || fail "ppdriver --version says '$out'"
# The C host and the Python package below start from the same serial counter.
cp -r "$work/config" "$work/c-config"
cp -r "$work/config" "$work/python-config"
(cd "$work/all" && run run "$root/usr/share/doc/ppdriver/examples/bracket-mm.json" --ui headless \
  --output-folder programs) >"$work/run.log" 2>&1 || { cat "$work/run.log" >&2; fail "the installed example job failed"; }
programs=("$work/all/programs"/*.PRG)
[ -e "${programs[0]}" ] || fail "the example job wrote no program"
# The C example host, with the reader installed, writes the same programs.
mkdir "$work/all/c-programs"
(cd "$work/all" && LD_LIBRARY_PATH="$root$lib" XDG_CONFIG_HOME="$work/c-config" "$work/c-host" \
  "$root/usr/share/doc/ppdriver/examples/bracket-mm.json" --ui headless --output-folder c-programs) \
  >"$work/c-host.log" 2>&1 || { cat "$work/c-host.log" >&2; fail "the C host's example job failed"; }
for program in "${programs[@]}"; do
  cmp "$program" "$work/all/c-programs/$(basename "$program")" || fail "the C host wrote another $(basename "$program")"
done
# The Python package, with the system's python3, finds the installed
# library by its name and writes the same programs as well.
places python3-ppdriver "^(/usr/lib/python3/dist-packages/ppdriver/.*|/usr/share/doc/python3-ppdriver/.*)$" \
  /usr/lib/python3/dist-packages/ppdriver/__init__.py /usr/lib/python3/dist-packages/ppdriver/py.typed \
  $(doc python3-ppdriver)
mkdir "$work/all/python-programs"
(cd "$work/all" && env -u PPDRIVER_LIBRARY PYTHONPATH="$root/usr/lib/python3/dist-packages" PYTHONDONTWRITEBYTECODE=1 \
  LD_LIBRARY_PATH="$root$lib" XDG_CONFIG_HOME="$work/python-config" /usr/bin/python3 -c '
import sys, ppdriver
print(ppdriver.library_name())
result = ppdriver.generate(ppdriver.Job.load(sys.argv[1]), ui="headless", output_folder=sys.argv[2])
for program in result.programs: print(program.path)' "$root/usr/share/doc/ppdriver/examples/bracket-mm.json" python-programs) \
  >"$work/python.log" 2>&1 || { cat "$work/python.log" >&2; fail "the Python package's example job failed"; }
[ "$(head -n 1 "$work/python.log")" = libppdriver.so.0 ] ||
  fail "the Python package does not load the library by its name: $(head -n 1 "$work/python.log")"
for program in "${programs[@]}"; do
  cmp "$program" "$work/all/python-programs/$(basename "$program")" ||
    fail "the Python package wrote another $(basename "$program")"
done
# The installed library finds its installed modules: in a session without a
# terminal or a display each one loads and says why it cannot run.
out=$(run_host "$work/all" tty) || true
[[ $out == *'"tty" cannot run here: the process has no terminal'* ]] ||
  fail "the installed library did not load its terminal module:
$out"
out=$(run_host "$work/all" gui) || true
[[ $out == *'"gui" cannot run here: no display'* ]] || fail "the installed library did not load its window module:
$out"

PATH=$work/bin:$PATH dpkg --root="$root" --force-script-chrootless --purge python3-ppdriver libppdriver-dev ppdriver \
  libppdriver0-jobfile libppdriver0-tty libppdriver0-gui libppdriver0 "${binaries[@]/%/-dbgsym}" >>"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log" >&2; fail "dpkg --purge failed"; }
left=$(find "$root/usr" -type f 2>/dev/null || true)
[ -z "$left" ] || fail "files left after removal: $left"
echo "packages built, lintian-clean, installed (the library alone, then all), used and removed:" \
  "$(xargs -n1 basename <"$work/package.out" | tr '\n' ' ')"
