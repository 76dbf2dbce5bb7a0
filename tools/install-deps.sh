#!/usr/bin/env bash
# Installs the Debian packages that building, testing and the demo need (only the missing ones).
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config make
  libmariadb-dev mariadb-server mariadb-client
  libncurses-dev libgtest-dev libgmock-dev tmux
  libxlsxwriter-dev fonts-urw-base35 qpdf poppler-utils libcrypt-dev libssl-dev
  clang libclang-rt-14-dev xdg-utils ccache unzip
  galera-4 mariadb-backup socat
  debhelper dpkg-dev lintian fakeroot systemd man-db groff-base
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Instalando: ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  echo "Faltan paquetes y se necesita root para instalarlos (ejecute con sudo)." >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y --no-install-recommends "${missing[@]}"
