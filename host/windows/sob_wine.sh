#!/usr/bin/env bash
# CTest's emulator for the Windows test programs (preset windows-cross): runs
# one under Wine, alone, and prints its QtTest log.
# - A virtual X display of its own: the Windows Qt has no offscreen platform,
#   so its windows are real ones, and two programs on one display take each
#   other's keyboard focus.
# - With SOB_WINE_MODELO (a booted prefix), a Wine prefix of its own, made of
#   hard links to it but for the registry files: QSettings on Windows is the
#   registry, which tests running side by side must not share.
# - Wine hands a console program's output to a terminal but not to a pipe, so
#   the log goes through a file.
# WINEPATH and QT_PLUGIN_PATH come from the caller (scripts/test-windows).
set -uo pipefail
programa=$1; shift
tmp=$(mktemp -d)
xvfb=""
fim() {
  [ -n "${SOB_WINE_MODELO:-}" ] && wineserver -k 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  rm -rf "$tmp"
}
trap fim EXIT
if [ -n "${SOB_WINE_MODELO:-}" ]; then
  cp -al "$SOB_WINE_MODELO" "$tmp/prefixo"
  for r in "$SOB_WINE_MODELO"/*.reg; do
    rm -f "$tmp/prefixo/${r##*/}"; cp "$r" "$tmp/prefixo/"
  done
  export WINEPREFIX="$tmp/prefixo"
fi
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$tmp/tela" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$tmp/tela" ] && break; sleep 0.05; done
[ -s "$tmp/tela" ] || { echo "sob_wine: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$tmp/tela")"
wine "$programa" "$@" -o "Z:$tmp/log.txt,txt"
rc=$?
cat "$tmp/log.txt" 2>/dev/null
exit $rc
