# Sourced by the scripts that build Debian libraries for the browser.
#
#   web_fetch_sources DIR LOG SOURCE=VERSION ...
# Unpacks the named Debian source packages into DIR through an apt
# configuration of our own, leaving the machine's sources and state alone.
# Its output goes to LOG, which is printed when a step fails.
web_fetch_sources() {
  local src_dir=$1 log=$2
  shift 2
  mkdir -p "$src_dir/state/lists/partial" "$src_dir/cache/archives/partial"
  echo 'deb-src http://deb.debian.org/debian bookworm main
deb-src http://deb.debian.org/debian-security bookworm-security main
deb-src http://deb.debian.org/debian bookworm-updates main' > "$src_dir/sources.list"
  local apto=(-o "Dir::Etc::sourcelist=$src_dir/sources.list" -o Dir::Etc::sourceparts=- -o "Dir::State=$src_dir/state"
              -o "Dir::Cache=$src_dir/cache" -o Debug::NoLocking=1)
  [ "$(id -u)" -eq 0 ] && apto+=(-o APT::Sandbox::User=root)
  apt-get "${apto[@]}" -qq update >"$log" 2>&1 || { cat "$log" >&2; exit 1; }
  (cd "$src_dir" && apt-get "${apto[@]}" -qq source "$@" >>"$log" 2>&1) || { cat "$log" >&2; exit 1; }
}

# The source folder of an unpacked source package in DIR:
# "<package>-<upstream version>".
web_source_dir() { find "$1" -maxdepth 1 -type d -name "$2-[0-9]*" | head -n1; }

#   web_cache_prefix NAME RECIPE SOURCE=VERSION ...
# Sets web_prefix to the cached install folder of a set of libraries, named
# after their source versions, the compiler's version and RECIPE (raised by
# hand when the build options change), so the set is built once per machine
# and again only when one of them changes; web_stamp to the lines that mark
# the folder complete.
web_cache_prefix() {
  local name=$1 recipe=$2 emver key
  shift 2
  web_cache_root="${AMBRELL_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/ambrell-web}"
  emver=$(dpkg-query -W -f='${Version}' emscripten)
  web_stamp=$(printf '%s\n' "$@" "emscripten=$emver")
  key=$(printf '%s\n' "$@" "emscripten=$emver" "recipe=$recipe" | sha256sum | cut -c1-16)
  web_prefix="$web_cache_root/$name-$key"
}

#   web_start_build WHAT
# Makes the scratch folder of a build (web_work, removed at exit) and its log
# (web_log), and says what is being built.
web_start_build() {
  mkdir -p "$web_cache_root"
  web_work=$(mktemp -d "$web_cache_root/build.XXXXXX")
  trap 'rm -rf "$web_work"' EXIT
  web_log="$web_work/build.log"
  echo "web: building $1 for wasm into $web_prefix (once per machine)" >&2
  printf '%s\n' "$web_stamp" >&2
}
