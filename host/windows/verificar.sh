#!/usr/bin/env bash
# Cross-checks the Windows-only host code and resources with MinGW-w64:
# compiles with warnings as errors, compiles the resources and links a
# small program that calls every function, so a Windows build finds no
# surprise in them. Run by CTest (host/windows_cross).
set -euo pipefail
aqui=$(cd "$(dirname "$0")" && pwd)
# $1: the folder of the generated versao.h; $2: the version text it holds.
gerado=${1:?folder of the generated versao.h}
versao=${2:?version text}
CXX=${MINGW_CXX:-x86_64-w64-mingw32-g++}
WINDRES=${MINGW_WINDRES:-x86_64-w64-mingw32-windres}
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT

for f in "$aqui"/*.cpp; do
  "$CXX" -std=c++20 -Wall -Wextra -Wpedantic -Wshadow=local -Werror -c "$f" -o "$tmp/$(basename "$f" .cpp).o"
done
"$WINDRES" -I "$aqui" -I "$gerado" "$aqui/portiva.rc" -O coff -o "$tmp/recursos.o"

cat > "$tmp/uso.cpp" <<'CPP'
#include "win_host.h"
int main() {
    portiva::win::prepararConsole();
    portiva::win::ApartamentoCom com;
    auto args = portiva::win::argumentosUtf8();
    portiva::win::escreverNaSaida("PORTIVA \xc3\xa9\n");
    DWORD claro = 0;
    portiva::win::lerAppsUsamTemaClaro(claro);
    portiva::win::aplicarTemaDaBarra(nullptr);
    portiva::win::aplicarIcone(nullptr);
    MSG msg{};
    return (portiva::win::pedeTemaDaBarra(msg) || !com.iniciado()) ? 1 : static_cast<int>(args.size());
}
CPP
"$CXX" -std=c++20 -Wall -Wextra -Werror -I "$aqui" -c "$tmp/uso.cpp" -o "$tmp/uso.o"
"$CXX" "$tmp"/*.o -o "$tmp/uso.exe" -mwindows -ldwmapi -lole32 -lshell32

# The icon group must carry the seven sizes the shell asks for.
if command -v identify >/dev/null; then
  tamanhos=$(identify -format '%w ' "$aqui/portiva.ico" | xargs -n1 | sort -n | xargs)
  [ "$tamanhos" = "16 24 32 48 64 128 256" ] || { echo "portiva.ico sizes: $tamanhos"; exit 1; }
fi
# Version block and manifest really ended up in the linked program.
textos=$(strings -el "$tmp/uso.exe"; strings "$tmp/uso.exe")
grep -qxF "$versao" <<<"$textos" || { echo "version block missing"; exit 1; }
grep -q 'PerMonitorV2' <<<"$textos" || { echo "manifest missing"; exit 1; }
echo "windows host code and resources: ok"
