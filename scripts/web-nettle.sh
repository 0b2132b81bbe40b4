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

# Raise the recipe number by hand when the build options below change.
version="nettle=$(dpkg-query -W -f='${source:Version}' nettle-dev)"
web_cache_prefix nettle 1 "$version"
prefix=$web_prefix

if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

web_start_build nettle
work=$web_work log=$web_log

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

printf '%s\n' "$web_stamp" > "$prefix/.complete"
echo "$prefix"
