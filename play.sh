#!/usr/bin/env bash
# Sets up and builds everything, then starts the game in its own folder.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
cd build/run
exec ./marwentide
