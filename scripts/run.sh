#!/usr/bin/env bash
# Installs what is missing, builds the release tree (scripts/build-release.sh) and starts the
# program with the arguments given.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build-release.sh
exec build/release/bin/Vantu "$@"
