#!/usr/bin/env bash
# Builds nettle (the hashes and ciphers, without its public-key half and
# without assembler) for the browser from Debian's source package, as a
# static library installed into a prefix cached outside the checkout. The
# prefix is named after the source version (the one the desktop build links,
# read from the installed nettle-dev) and the compiler's version, so it is
# built once per machine and again only when one of them changes. Prints the
# prefix on standard output.
#
#   scripts/web-nettle.sh         # build if missing, print the prefix
set -euo pipefail
. "$(dirname "$0")/web-sources.sh"

cache_root="${AMBRELL_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/ambrell-web}"
version="nettle=$(dpkg-query -W -f='${source:Version}' nettle-dev)"
emver=$(dpkg-query -W -f='${Version}' emscripten)
# Raise by hand when the build options below change.
recipe=1
key=$(printf '%s\n' "$version" "emscripten=$emver" "recipe=$recipe" | sha256sum | cut -c1-16)
prefix="$cache_root/nettle-$key"

if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

mkdir -p "$cache_root"
work=$(mktemp -d "$cache_root/build.XXXXXX")
trap 'rm -rf "$work"' EXIT
log="$work/build.log"
echo "web: building nettle for wasm into $prefix (once per machine)" >&2
printf '%s\n' "$version" "emscripten=$emver" >&2

src_dir="$work/src"
web_fetch_sources "$src_dir" "$log" "$version"
dir=$(web_source_dir "$src_dir" nettle)
# Debian's patch edits aclocal.m4 together with the configure made from it;
# the generated files are marked newer so make does not ask for autoconf.
touch "$dir/configure" "$dir/stamp-h.in" "$dir/config.h.in"

# Installed straight into the final prefix; it counts as built only once
# .complete is written last.
rm -rf "$prefix"
jobs="${AMBRELL_JOBS:-$(nproc)}"
fail() { tail -n 40 "$log" >&2; exit 1; }
# Only libnettle.a is made: the public-key half (libhogweed, which needs GMP)
# and the programs, tests and manual are left out.
(cd "$dir" && emconfigure ./configure --host=wasm32-unknown-emscripten --prefix="$prefix" --disable-assembler --disable-public-key \
  --disable-shared --enable-static --disable-documentation --disable-openssl --disable-fat \
  --disable-gcov >>"$log" 2>&1) || fail
emmake make -C "$dir" -j "$jobs" libnettle.a >>"$log" 2>&1 || fail
emmake make -C "$dir" install-static install-headers >>"$log" 2>&1 || fail

printf '%s\n' "$version" "emscripten=$emver" > "$prefix/.complete"
echo "$prefix"
