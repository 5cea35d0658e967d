#!/usr/bin/env bash
# Writes app/ordem_inicio.txt: the app library's functions that run from the
# start to the login screen's first frame, in the order callgrind first meets
# them. A Release link with lld lays them out first, together (see
# app/CMakeLists.txt). Run after start-up code changes much:
#   bench/ordem_inicio.sh [build-dir]      (a Release build; needs valgrind)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=$(realpath "${1:-build-release}")
if [ -z "${DISPLAY:-}" ] && [ -z "${ORDEM_SOB_XVFB:-}" ]; then
  exec env ORDEM_SOB_XVFB=1 xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$@"
fi
command -v valgrind >/dev/null || { echo "valgrind is missing (apt-get install valgrind)" >&2; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/config/Tarvo"
printf '[General]\n' >"$tmp/config/Tarvo/PORTIVA.conf"
XDG_CONFIG_HOME="$tmp/config" XDG_DATA_HOME="$tmp/dados" XDG_CACHE_HOME="$tmp/cache" HOME="$tmp" \
  QT_QPA_PLATFORM=xcb PORTIVA_AUTOMACAO="$tmp/marcas" \
  valgrind --tool=callgrind --demangle=no --callgrind-out-file="$tmp/cg.out" \
  "$BUILD_DIR/bin/PORTIVA" >"$tmp/valgrind.log" 2>&1 &
pid=$!
for _ in $(seq 1200); do grep -q '^login ' "$tmp/marcas" 2>/dev/null && break; sleep 0.1; done
grep -q '^login ' "$tmp/marcas" 2>/dev/null || { cat "$tmp/valgrind.log"; echo "no login frame" >&2; exit 1; }
kill -TERM "$pid"; wait "$pid" 2>/dev/null || true
python3 - "$tmp/cg.out" app/ordem_inicio.txt <<'PY'
import re, sys
objetos, funcoes, atual, vistas, ordem = {}, {}, None, set(), []
for linha in open(sys.argv[1], errors="replace"):
    linha = linha.rstrip("\n")
    m = re.match(r"^(c?)ob=\((\d+)\)(?: (.*))?$", linha)
    if m:
        if m.group(3): objetos[m.group(2)] = m.group(3)
        if not m.group(1): atual = objetos.get(m.group(2))
        continue
    m = re.match(r"^(c?)fn=\((\d+)\)(?: (.*))?$", linha)
    if m:
        if m.group(3): funcoes[m.group(2)] = m.group(3)
        nome = funcoes.get(m.group(2))
        if not m.group(1) and atual and atual.endswith("/app.so") and nome and nome not in vistas:
            vistas.add(nome)
            ordem.append(nome)
open(sys.argv[2], "w").write("\n".join(ordem) + "\n")
print(f"{len(ordem)} functions written to {sys.argv[2]}")
PY
