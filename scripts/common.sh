# Shared by the scripts beside it and by CI. Everything here prints to standard error.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# require_packages PACKAGE...: installs those of the Debian packages that are missing.
require_packages() {
  if ! command -v dpkg-query >/dev/null; then
    echo "Not a Debian system; going on as if it had the equivalents of: $*"
    return
  fi

  local installed package missing=()
  installed=$(dpkg-query -W -f '${db:Status-Status} ${Package}\n' "$@" 2>/dev/null || true)
  for package in "$@"; do
    grep -qxF "installed $package" <<<"$installed" || missing+=("$package")
  done
  ((${#missing[@]} > 0)) || return 0

  echo "Installing missing packages: ${missing[*]}"
  local apt=(env DEBIAN_FRONTEND=noninteractive apt-get -qq)
  ((EUID == 0)) || apt=(sudo "${apt[@]}")
  "${apt[@]}" update || true  # one unreachable source need not stop the install
  if ! "${apt[@]}" install -y --no-install-recommends "${missing[@]}"; then
    echo "Could not install them. As root, run: apt-get install ${missing[*]}"
    exit 1
  fi
} >&2

# build FOLDER TARGET [CMAKE_OPTION...]: configures FOLDER if need be, and builds TARGET in it.
build() {
  local folder=$1 target=$2
  shift 2
  require_packages g++ make cmake libgtest-dev libgmock-dev libbenchmark-dev
  if (($# > 0)) || [[ ! -f $folder/Makefile ]]; then
    cmake -S "$root" -B "$folder" -G 'Unix Makefiles' "$@"
  fi
  cmake --build "$folder" --target "$target" --parallel "$(nproc)" -- --no-print-directory
} >&2
