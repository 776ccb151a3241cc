#!/usr/bin/env bash
# Makes sure the Debian packages that a make target needs are installed.
# Usage: tools/need-packages.sh WHAT TEST PACKAGE [TEST PACKAGE ...]
#   WHAT     what needs them, for the messages (for example "make run")
#   TEST     a command looked up on PATH, or a path that must exist (a path
#            starts with /; it may hold a shell pattern such as
#            /usr/lib/*/cmake/GTest/GTestConfig.cmake)
#   PACKAGE  the Debian package that provides TEST
# When every TEST is found it prints nothing and exits 0. Otherwise, running
# as root with apt-get, it installs the missing packages (apt-get update first)
# and checks again; not root, it prints the one apt-get install line to run and
# exits 1. NEED_PACKAGES_DRY_RUN=1 prints the apt-get commands instead of
# running them (to try this script without installing anything).
set -euo pipefail

if [ $# -lt 3 ] || [ $(( ($# - 1) % 2 )) -ne 0 ]; then
  echo "usage: $0 WHAT TEST PACKAGE [TEST PACKAGE ...]" >&2
  exit 2
fi
what=$1
shift
pairs=("$@")

found() {
  local test=$1
  if [[ $test == /* ]]; then
    compgen -G "$test" > /dev/null
  else
    command -v "$test" > /dev/null 2>&1
  fi
}

missing_packages() {
  local i list=()
  for ((i = 0; i < ${#pairs[@]}; i += 2)); do
    if ! found "${pairs[i]}"; then
      local p=${pairs[i + 1]} seen=0 q
      for q in "${list[@]+"${list[@]}"}"; do [ "$q" = "$p" ] && seen=1; done
      [ $seen -eq 1 ] || list+=("$p")
    fi
  done
  echo "${list[@]+"${list[@]}"}"
}

missing_tests() {
  local i list=()
  for ((i = 0; i < ${#pairs[@]}; i += 2)); do
    found "${pairs[i]}" || list+=("${pairs[i]} (${pairs[i + 1]})")
  done
  local IFS=,
  echo "${list[*]}" | sed 's/,/, /g'
}

missing=$(missing_packages)
[ -n "$missing" ] || exit 0

if [ "$(id -u)" -ne 0 ] || ! command -v apt-get > /dev/null; then
  echo "$what needs Debian packages that are not installed: $missing" >&2
  echo "  not found: $(missing_tests)" >&2
  echo "Install them with:" >&2
  echo "  sudo apt-get install $missing" >&2
  echo "then run $what again." >&2
  exit 1
fi

echo "$what: installing $missing (Debian packages it needs)"
if [ "${NEED_PACKAGES_DRY_RUN:-0}" = 1 ]; then
  echo "would run: apt-get update && apt-get install -y $missing"
  exit 0
fi
export DEBIAN_FRONTEND=noninteractive
# $missing is a list of package names: split it on purpose.
# shellcheck disable=SC2086
if ! { apt-get update -qq && apt-get install -y -qq $missing; }; then
  echo "$what: apt-get could not install $missing; install them with" >&2
  echo "  apt-get install $missing" >&2
  exit 1
fi
still=$(missing_packages)
if [ -n "$still" ]; then
  echo "$what: still not found after installing $missing: $(missing_tests)" >&2
  exit 1
fi
