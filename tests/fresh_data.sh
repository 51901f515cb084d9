#!/bin/sh
# Runs a command with its data folder made anew, so that a translation file seeded by an
# earlier run, from older content, never stands in for the one this run seeds.
#   fresh_data.sh DATA_DIR COMMAND [ARGUMENTS...]
set -e
data="$1"
shift
rm -rf "$data"
mkdir -p "$data"
exec "$@"
