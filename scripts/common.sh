# Shared by the scripts beside it and by CI. Everything here prints to standard error.

root=$(CDPATH= cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_folder=${BUILD_FOLDER:-$root/build}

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

# build TARGET [CMAKE_OPTION...]: configures the build folder if need be, and builds TARGET in it.
build() {
  local target=$1
  shift
  require_packages g++ make cmake libeigen3-dev libcli11-dev libgtest-dev libgmock-dev \
    libbenchmark-dev
  if (($# > 0)) || [[ ! -f $build_folder/CTestTestfile.cmake ]]; then
    cmake -S "$root" -B "$build_folder" -DBUILD_TESTING=ON -DCMAKE_TARGET_MESSAGES=OFF "$@"
  fi
  cmake --build "$build_folder" --target "$target" --parallel "$(nproc)"
} >&2
