#!/usr/bin/env bash
# The Debian package, built and proven. cpack makes it from this build
# folder; its name, contents and the dependencies dpkg-shlibdeps computed are
# checked; it is unpacked into a scratch root and the PORTIVA inside starts
# from there, with a scratch profile, on the X display of the test run (its
# own Xvfb when there is none), against the simulated server of the build
# tree: the login screen paints and a sign-in reaches the dashboard.
# Run by CTest (pacote/deb); exits 77 (skipped) without the X tools.
set -euo pipefail
build=$(cd "${1:?build folder}" && pwd)
versao=${2:?version text}

if [ -z "${DISPLAY:-}" ]; then
  command -v xvfb-run >/dev/null || { echo "SKIP: no X display and no xvfb-run"; exit 77; }
  exec xvfb-run -a -s "-screen 0 1920x1080x24" bash "$0" "$@"
fi
for programa in xdotool import identify; do
  command -v "$programa" >/dev/null || { echo "SKIP: $programa is missing (scripts/bootstrap installs it)"; exit 77; }
done

tmp=$(mktemp -d)
simulador="" portiva=""
encerrar() {
  for p in $portiva $simulador; do kill "$p" 2>/dev/null || true; wait "$p" 2>/dev/null || true; done
  rm -rf "$tmp"
}
trap encerrar EXIT
falha() { echo "FAIL: $*" >&2; exit 1; }
# Waits up to $1 tenths of a second for the command after it to succeed.
esperar() {
  local n=$1; shift
  for _ in $(seq 1 "$n"); do "$@" && return 0; sleep 0.1; done
  return 1
}

# 1. The package, from the install rules of this build.
inicio=$(date +%s)
(cd "$build" && cpack -G DEB -B "$tmp/pacotes") >"$tmp/cpack.log" 2>&1 || { cat "$tmp/cpack.log"; falha "cpack -G DEB"; }
deb="$tmp/pacotes/portiva_${versao}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { ls "$tmp/pacotes"; falha "no $(basename "$deb")"; }
echo "package: $(basename "$deb"), $(du -k "$deb" | cut -f1) KiB, made in $(($(date +%s) - inicio)) s"

[ "$(dpkg-deb -f "$deb" Version)" = "$versao" ] || falha "package version $(dpkg-deb -f "$deb" Version)"
dependencias=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $dependencias"
# Computed from the binaries: the C library, Qt and QtKeychain, each with a version floor.
for pacote in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6network6 libqt6svg6 libqt6keychain1; do
  grep -qF ", $pacote (>= " <<<", $dependencias" || falha "Depends lacks $pacote"
done

dpkg-deb -c "$deb" | awk '{print $NF}' | sed 's#^\./#/#' | sort >"$tmp/conteudo"
for f in /usr/bin/PORTIVA /usr/lib/portiva/app.so /usr/lib/portiva/rede.so /usr/share/applications/portiva.desktop \
         /usr/share/doc/portiva/licencas/Qt.txt /usr/share/doc/portiva/licencas/Inter.txt \
         /usr/share/doc/portiva/licencas/Sora.txt /usr/share/doc/portiva/licencas/Material-Icons.txt; do
  grep -qxF "$f" "$tmp/conteudo" || { cat "$tmp/conteudo"; falha "$f is not in the package"; }
done
for lado in 16 24 32 48 64 128 256; do
  grep -qxF "/usr/share/icons/hicolor/${lado}x${lado}/apps/portiva.png" "$tmp/conteudo" || falha "no ${lado}px icon"
done
if grep -E 'simulador|/include/|\.a$' "$tmp/conteudo"; then falha "the package holds more than the program"; fi

# 2. Unpacked into a scratch root: nothing of the build tree is reachable from there.
dpkg-deb -x "$deb" "$tmp/raiz"
programa="$tmp/raiz/usr/bin/PORTIVA"
unset LD_LIBRARY_PATH QT_PLUGIN_PATH
[ "$("$programa" --version)" = "PORTIVA $versao" ] || falha "--version says: $("$programa" --version)"
ajuda=$("$programa" --help)
for texto in "Uso: PORTIVA" "--help" "--version" "mostra a versão e sai"; do
  grep -qF -- "$texto" <<<"$ajuda" || falha "--help lacks \"$texto\""
done
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$tmp/raiz/usr/share/applications/portiva.desktop" || falha "the desktop entry is not valid"
fi
if [ "$(id -u)" -eq 0 ] && ! dpkg-query -W -f='${Status}' portiva 2>/dev/null | grep -q installed; then
  # Would it install here? dpkg checks every computed dependency, changing nothing.
  dpkg --dry-run -i "$deb" >"$tmp/dpkg.log" 2>&1 || { cat "$tmp/dpkg.log"; falha "the package would not install"; }
fi

# 3. The simulated server of the build tree (not part of the package).
"$build/bin/simulador" --port 0 >"$tmp/simulador.log" 2>&1 &
simulador=$!
esperar 150 grep -q 'http://' "$tmp/simulador.log" || { cat "$tmp/simulador.log"; falha "the simulator did not start"; }
endereco=$(grep -o 'http://[^ ]*' "$tmp/simulador.log" | head -n1)

# 4. The installed PORTIVA, with a profile of its own pointed at the simulator.
mkdir -p "$tmp/casa" "$tmp/config/Tarvo" "$tmp/dados" "$tmp/cache"
printf '[General]\nbase_url=%s\n' "$endereco" >"$tmp/config/Tarvo/PORTIVA.conf"
HOME="$tmp/casa" XDG_CONFIG_HOME="$tmp/config" XDG_DATA_HOME="$tmp/dados" XDG_CACHE_HOME="$tmp/cache" \
  QT_QPA_PLATFORM=xcb PORTIVA_AUTOMACAO="$tmp/marcas" "$programa" >"$tmp/portiva.log" 2>&1 &
portiva=$!
vivo() { kill -0 "$portiva" 2>/dev/null || { cat "$tmp/portiva.log"; falha "PORTIVA exited"; }; }
marcou() { vivo; grep -q "^$1 " "$tmp/marcas" 2>/dev/null; }
esperar 600 marcou login || { cat "$tmp/portiva.log"; falha "the login screen was never painted"; }
grep -qF "$tmp/raiz/usr/lib/portiva/app.so" "/proc/$portiva/maps" || falha "the app library loaded is not the installed one"
# The network module waits for the first request.
if grep -qF "rede.so" "/proc/$portiva/maps"; then falha "the network module was loaded before the login screen"; fi

janela=$(esperar 50 xdotool search --onlyvisible --name '^PORTIVA$' | head -n1)
[ -n "$janela" ] || falha "no visible PORTIVA window"
# A painted login screen has the logo, the fields and their text: many colours, not a blank window.
# The mark is written as the first frame is painted; the X server may show it a moment later.
cores=0
pintada() {
  import -window "$janela" "$tmp/login.png" 2>/dev/null || return 1
  cores=$(identify -format '%k' "$tmp/login.png")
  [ "$cores" -ge 32 ]
}
esperar 50 pintada || falha "the login window looks blank ($cores colours)"

xdotool windowfocus --sync "$janela"
sleep 0.3
xdotool type --delay 15 "admin@serraverde.com.br"
xdotool key Tab
xdotool type --delay 15 "admin123"
xdotool key Return
# PORTIVA_CAPTURAS=<folder> keeps the screenshots, to look at.
guardar() { if [ -n "${PORTIVA_CAPTURAS:-}" ]; then cp "$tmp"/*.png "$PORTIVA_CAPTURAS/"; fi; }
if ! esperar 600 marcou shell; then
  import -window "$janela" "$tmp/sem-painel.png" && guardar
  cat "$tmp/portiva.log"
  falha "the sign-in did not reach the dashboard"
fi
import -window "$janela" "$tmp/painel.png"
guardar
vivo
grep -qF "$tmp/raiz/usr/lib/portiva/rede.so" "/proc/$portiva/maps" || falha "the network module loaded is not the installed one"
echo "installed package: login painted ($cores colours), signed in, dashboard shown"
