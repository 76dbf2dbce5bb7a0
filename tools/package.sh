#!/usr/bin/env bash
# Builds the Debian package horalis in one command, from the files of this tree (committed or
# not, ignored ones left out), in build/package/, and says where the .deb is.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
bash tools/install-deps.sh

version=$(dpkg-parsechangelog -l debian/changelog -S Version)
out=$root/build/package
tree=$out/src/horalis-$version
rm -rf "$out/src"
mkdir -p "$tree"
# A copy of the sources, so that the Debian tools' files stay out of the working tree.
git ls-files -z --cached --others --exclude-standard |
  while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
  tar --null -T - -cf - | tar -xf - -C "$tree"

cd "$tree"
DEB_BUILD_OPTIONS="parallel=$(nproc) ${DEB_BUILD_OPTIONS:-}" dpkg-buildpackage -b -us -uc >"$out/build.log" 2>&1 || {
  tail -40 "$out/build.log" >&2
  echo "package.sh: the package did not build; the whole log is $out/build.log" >&2
  exit 1
}
deb=$(ls "$out"/src/horalis_"$version"_*.deb)
mv "$deb" "$out/"
echo "$out/$(basename "$deb")"
