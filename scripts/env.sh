# Shared by the build scripts: the compiler cache must hit across clones of
# the repository on one machine, so paths are hashed relative to the clone.
ORVANE_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export CCACHE_BASEDIR="$ORVANE_ROOT"
export CCACHE_NOHASHDIR=true
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"
ORVANE_JOBS="${ORVANE_JOBS:-$(nproc)}"

# configure <build folder> <cmake options...>
orvane_configure() {
  local dir="$1"; shift
  cmake -S "$ORVANE_ROOT" -B "$dir" -G Ninja "$@" > "$dir.configure.log" 2>&1 || {
    cat "$dir.configure.log"; return 1; }
}
