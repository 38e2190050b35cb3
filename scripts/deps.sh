#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing.
set -euo pipefail
PACKAGES=(g++ clang clang-format cmake make qt6-base-dev zlib1g-dev libcurl4-openssl-dev libssl-dev libgtest-dev libdeflate-dev libjpeg-dev
          libbenchmark-dev fonts-liberation python3 libclang-rt-14-dev
          xvfb openbox  # the window test under a window manager
          desktop-file-utils libxml2-utils shared-mime-info xdg-utils libglib2.0-bin
          libfile-mimeinfo-perl)  # the desktop files; the last is xdg-mime's own file-type lookup
# One query for all of them: a package dpkg does not know at all is left out of its
# answer (and named on standard error, which is not wanted here).
declare -A installed=()
while read -r name want error state; do
  if [ "$state" == "installed" ]; then installed[$name]=1; fi
done < <(dpkg-query -W -f='${Package} ${Status}\n' "${PACKAGES[@]}" 2>/dev/null || true)
missing=()
for p in "${PACKAGES[@]}"; do
  [ -n "${installed[$p]:-}" ] || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "deps.sh: installing ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
