#!/usr/bin/env bash
# Runs each fuzz target of an existing fuzz build for the given seconds, starting from the
# seed corpus (the seeds themselves are never modified). Builds nothing.
#
# Usage: fuzz/run.sh BUILD_DIR SECONDS
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: $0 BUILD_DIR SECONDS" >&2
  exit 2
fi
build=$(cd "$1" && pwd)
seconds=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for name in jpeg tiff template punch; do
  target="$build/fuzz/${name}_fuzz"
  if [ ! -x "$target" ]; then
    echo "missing fuzz target $target (configure with -DHORALIS_FUZZ=ON and build first)" >&2
    exit 1
  fi
  mkdir -p "$work/$name"
  echo "== ${name}_fuzz: ${seconds} s"
  (cd "$work" && "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 "$work/$name" "$here/corpus/$name")
done
