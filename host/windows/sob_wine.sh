#!/usr/bin/env bash
# CTest's emulator for the Windows test programs (preset windows-cross): runs
# one under Wine and prints its QtTest log. Wine hands a Windows console
# program's output to a terminal but not to a pipe, so the log goes through a
# file. The environment (WINEPREFIX, WINEPATH, QT_PLUGIN_PATH) comes from the
# caller (scripts/test-windows).
set -uo pipefail
programa=$1; shift
log=$(mktemp --suffix=.txt)
trap 'rm -f "$log"' EXIT
wine "$programa" "$@" -o "Z:${log},txt"
rc=$?
cat "$log"
exit $rc
