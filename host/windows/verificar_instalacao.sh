#!/usr/bin/env bash
# Cross-checks the Windows install rules and installer with MinGW-w64: the
# project configured for Windows in check-only mode (the real host code and
# resources, stand-ins for Qt's part), installed into a scratch prefix whose
# layout is checked, then packed by CPack's NSIS generator when makensis is
# present, and the installer's manifest and payload checked. Run by CTest
# (host/windows_instalacao).
set -euo pipefail
aqui=$(cd "$(dirname "$0")" && pwd)
raiz=$(cd "$aqui/../.." && pwd)
# $1: the version text the project declares.
versao=${1:?version text}
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
falha() { echo "FAIL: $*" >&2; exit 1; }

cmake -S "$raiz" -B "$tmp/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$raiz/cmake/mingw-w64.cmake" \
  -DPORTIVA_WINDOWS_CHECK_ONLY=ON -DCMAKE_BUILD_TYPE=Release >"$tmp/configurar.log" 2>&1 \
  || { cat "$tmp/configurar.log"; falha "configure"; }
cmake --build "$tmp/build" >"$tmp/compilar.log" 2>&1 || { cat "$tmp/compilar.log"; falha "build"; }

# The default install: the program, its library where the host looks for it,
# the licences; no simulated server, no import library.
cmake --install "$tmp/build" --prefix "$tmp/prefixo" >/dev/null
(cd "$tmp/prefixo" && find . -type f | sort) >"$tmp/arquivos"
for f in ./bin/PORTIVA.exe ./bin/data/app.dll ./bin/data/rede.dll ./doc/licencas/Qt.txt ./doc/licencas/Inter.txt \
         ./doc/licencas/Material-Icons.txt ./doc/licencas/QtKeychain.txt; do
  grep -qxF "$f" "$tmp/arquivos" || { cat "$tmp/arquivos"; falha "$f not installed"; }
done
if grep -E 'simulador|\.a$|\.lib$' "$tmp/arquivos"; then falha "the default install holds more than the program"; fi
file "$tmp/prefixo/bin/PORTIVA.exe" | grep -q 'PE32+ executable (GUI) x86-64' || falha "PORTIVA.exe is not a 64-bit GUI program"
file "$tmp/prefixo/bin/data/app.dll" | grep -q 'PE32+ executable (DLL)' || falha "app.dll is not a 64-bit DLL"
grep -qxF "$versao" <(strings -el "$tmp/prefixo/bin/PORTIVA.exe") || falha "the version block does not say $versao"

if ! command -v makensis >/dev/null; then
  echo "install layout: ok; makensis missing, installer not checked (scripts/bootstrap installs nsis)"
  exit 0
fi
(cd "$tmp/build" && cpack -G NSIS -B "$tmp/pacotes" >"$tmp/cpack.log" 2>&1) || { cat "$tmp/cpack.log"; falha "cpack -G NSIS"; }
instalador="$tmp/pacotes/PORTIVA-$versao-win64.exe"
[ -f "$instalador" ] || { ls "$tmp/pacotes"; falha "no $(basename "$instalador")"; }
file "$instalador" | grep -q 'PE32+ executable (GUI) x86-64' || falha "the installer is not a 64-bit Windows program"
# Per user: the installer's manifest asks for no elevation.
grep -q 'level="asInvoker"' <(strings "$instalador") || falha "the installer asks for elevation"
grep -qxF "$versao" <(strings -el "$instalador") || falha "the installer's version block does not say $versao"
if command -v 7zz >/dev/null; then
  # The payload is the install tree, uninstaller included.
  7zz l -ba "$instalador" | awk '{print $NF}' | tr '\\' '/' | sort >"$tmp/carga"
  for f in bin/PORTIVA.exe bin/data/app.dll bin/data/rede.dll doc/licencas/Qt.txt; do
    grep -qxF "$f" "$tmp/carga" || { cat "$tmp/carga"; falha "$f missing from the installer"; }
  done
fi
echo "windows install layout and installer: ok ($(du -k "$instalador" | cut -f1) KiB)"
