#!/usr/bin/env bash
# Installs what is missing from tools/packages.txt, then configures the named preset.
# Sourced by ./play and ./check, so that both stand on one list.
set -euo pipefail

tollvane_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

tollvane_packages() {
  grep -v '^\s*#' "$tollvane_root/tools/packages.txt" | grep -v '^\s*$'
}

tollvane_install_packages() {
  local missing=()
  if [ ! -r /etc/debian_version ] || ! command -v dpkg-query >/dev/null; then
    echo "棠溪垒 is built on Debian 12. On this system, install the equivalents of:" >&2
    tollvane_packages | sed 's/^/  /' >&2
    echo "then run cmake --preset release && cmake --build --preset release yourself." >&2
    exit 1
  fi
  while read -r package; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$package")
    fi
  done < <(tollvane_packages)
  [ ${#missing[@]} -eq 0 ] && return 0

  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
      echo "These packages are missing and sudo is not available: ${missing[*]}" >&2
      exit 1
    fi
    sudo=(sudo)
  fi
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

tollvane_configure() {
  local preset="$1"
  cd "$tollvane_root"
  if [ ! -f "build/$preset/build.ninja" ]; then
    cmake --preset "$preset" >/dev/null
  fi
}

tollvane_jobs() {
  local cores
  cores="$(nproc 2>/dev/null || echo 2)"
  echo "${TOLLVANE_JOBS:-$cores}"
}
