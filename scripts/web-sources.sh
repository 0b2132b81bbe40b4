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
