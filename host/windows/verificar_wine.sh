#!/usr/bin/env bash
# End-to-end check of the Windows installer under Wine (run by
# scripts/test-windows on a virtual X display): a fresh 64-bit Wine prefix,
# the installer run silently, the server address set in the registry to the
# Linux simulated server on loopback, then the installed PORTIVA: sign-in by
# keyboard, the token in Wine's Credential Manager, a restart that lands
# signed in, a CSV export into the user's Downloads with its BOM, sign-out
# removing the token, and a silent uninstall. The app's PORTIVA_AUTOMACAO
# marks say when a screen is up.
#
#   verificar_wine.sh <PORTIVA-x-win64.exe> <Linux simulador> <scratch folder>
set -euo pipefail
instalador=${1:?installer}
simulador=${2:?simulated server}
dir=${3:?scratch folder}
[ -n "${DISPLAY:-}" ] || { echo "verificar_wine: no X display (run under xvfb-run)" >&2; exit 1; }
rm -rf "$dir"; mkdir -p "$dir/home"
falha() { echo "verificar_wine: FAIL: $*" >&2; exit 1; }
passo() { echo "verificar_wine: $*"; }

# A prefix and a home of their own; no Mono or Gecko prompt, no launcher
# entries written into the home.
export HOME="$dir/home" WINEPREFIX="$dir/prefixo" WINEARCH=win64 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
usuario=$(id -un)
perfil="$WINEPREFIX/drive_c/users/$usuario"
instalado="$perfil/AppData/Local/Programs/PORTIVA"
programa='C:\users\'"$usuario"'\AppData\Local\Programs\PORTIVA\bin\PORTIVA.exe'
marcas="$dir/marcas.txt"
chave_token='HKCU\Software\Wine\Credential Manager\Generic: portiva_token'

sim_pid=""; app_pid=""
limpar() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$sim_pid" ] && kill "$sim_pid" 2>/dev/null || true
  wineserver -k 2>/dev/null || true
}
trap limpar EXIT

# Waits up to $1 seconds for the command after it to succeed.
esperar() {
  local limite=$(( $1 * 10 )); shift
  for ((i = 0; i < limite; i++)); do "$@" && return 0; sleep 0.1; done
  return 1
}
tem_marca() { grep -q "^$1 " "$marcas" 2>/dev/null; }
janela() { xdotool search --onlyvisible --name '^PORTIVA$' 2>/dev/null | head -n1; }
tem_janela() { [ -n "$(janela)" ]; }
token_guardado() { wine reg query "$chave_token" >/dev/null 2>&1; }
sem_token() { ! token_guardado; }
terminou() { ! kill -0 "$app_pid" 2>/dev/null; }

# Starts the installed program with fresh marks (extra WINEDEBUG channels in $1).
iniciar() {
  rm -f "$marcas"
  WINEDEBUG=${1:--all} PORTIVA_AUTOMACAO="Z:${marcas//\//\\}" \
    wine "$programa" >"$dir/portiva.log" 2>&1 &
  app_pid=$!
}
# Closes the window as a user does (Alt+F4) and waits for the process to end.
fechar() {
  local w; w=$(janela)
  xdotool windowfocus --sync "$w" key alt+F4
  esperar 30 terminou || falha "PORTIVA did not end after Alt+F4"
  wait "$app_pid" || falha "PORTIVA ended with code $?"
  app_pid=""
}

wineboot -i >/dev/null 2>&1
# Debian's wine64 alone is 64-bit only: a 32-bit installer would not start here.
[ -z "$(ls -A "$WINEPREFIX/drive_c/windows/syswow64" 2>/dev/null)" ] \
  || passo "note: this Wine also runs 32-bit programs (WoW64); the 64-bit-only run is not proven"

# --- the silent install, per user
wine "$instalador" /S || falha "the installer /S ended with code $?"
for f in bin/PORTIVA.exe bin/data/app.dll bin/data/rede.dll bin/qt.conf bin/Qt6Core.dll bin/libstdc++-6.dll \
         bin/libgcc_s_seh-1.dll bin/libwinpthread-1.dll plugins/platforms/qwindows.dll \
         plugins/tls/qschannelbackend.dll translations/qtbase_pt_BR.qm Desinstalar.exe; do
  [ -f "$instalado/$f" ] || falha "$f not installed"
done
[ -f "$perfil/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/PORTIVA.lnk" ] || falha "no Start-menu shortcut"
wine reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\PORTIVA' /v DisplayVersion >/dev/null 2>&1 \
  || falha "no Apps & features entry"
versao=$(basename "$instalador" | sed -E 's/^PORTIVA-(.*)-win64\.exe$/\1/')
saida=$(wine "$programa" --version 2>/dev/null | tr -d '\r')
[ "$saida" = "PORTIVA $versao" ] || falha "--version said '$saida'"
passo "installed with /S into the user's programs folder ($(du -sk "$instalado" | cut -f1) KiB)"

# --- the simulated server on loopback, its address in the registry
"$simulador" --port 0 >"$dir/simulador.log" 2>&1 &
sim_pid=$!
esperar 20 grep -q 'http://' "$dir/simulador.log" || falha "the simulated server did not start"
endereco=$(grep -o 'http://[^ ]*' "$dir/simulador.log" | head -n1)
wine reg add 'HKCU\Software\Tarvo\PORTIVA' /v base_url /t REG_SZ /d "$endereco" /f >/dev/null
# The dark title bar is asked for (the effect itself Wine does not draw).
wine reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize' \
  /v AppsUseLightTheme /t REG_DWORD /d 0 /f >/dev/null

# --- first start: the login screen, sign-in by keyboard
iniciar "-all,+dwmapi"
esperar 60 tem_marca login || { cat "$dir/portiva.log"; falha "no login screen"; }
esperar 10 tem_janela || falha "no visible PORTIVA window"
xdotool windowfocus --sync "$(janela)"
xdotool type --delay 15 admin@serraverde.com.br
xdotool key Tab
xdotool type --delay 15 admin123
xdotool key Return
esperar 30 tem_marca painel || falha "no dashboard after signing in"
esperar 10 token_guardado || falha "the token is not in the Credential Manager"
passo "signed in by keyboard; token in Wine's Credential Manager"
grep -q 'DwmSetWindowAttribute' "$dir/portiva.log" || falha "DwmSetWindowAttribute not called (WINEDEBUG=+dwmapi)"
passo "dark title bar asked for: $(grep -m1 -o 'DwmSetWindowAttribute.*' "$dir/portiva.log")"
fechar

# --- restart: signed in at once (the token read back), no login screen
iniciar
esperar 60 tem_marca shell || falha "the restart did not land signed in"
! tem_marca login || falha "the restart showed the login screen"
passo "restart lands signed in"

# --- CSV export of the reports into the Wine user's Downloads
esperar 10 tem_janela || falha "no visible PORTIVA window"
xdotool windowfocus --sync "$(janela)" key ctrl+5
csv() { ls "$perfil"/Downloads/relatorio-acessos_*.csv >/dev/null 2>&1; }
# The page slides in; its "Exportar CSV" button sits at the header's right,
# before the monitor button and the bell.
for _ in 1 2 3 4 5; do
  xdotool mousemove --window "$(janela)" 1085 40 click 1
  esperar 5 csv && break
done
csv || falha "no CSV in the user's Downloads"
arquivo=$(ls "$perfil"/Downloads/relatorio-acessos_*.csv | head -n1)
[ "$(head -c 3 "$arquivo" | xxd -p)" = efbbbf ] || falha "the CSV has no UTF-8 BOM"
head -n1 "$arquivo" | grep -q '^.Nome;' || falha "unexpected CSV header: $(head -n1 "$arquivo")"
passo "CSV exported: Downloads/$(basename "$arquivo") ($(wc -l <"$arquivo") lines, BOM)"
# Exported before the page's first answer, the name has no dates (seen here).
[[ $(basename "$arquivo") =~ _[0-9]{4}-[0-9]{2}-[0-9]{2}_a_[0-9]{4}- ]] \
  || passo "note: the CSV's name has no period in it: exported before the reports loaded"

# --- sign-out (the menu's "Sair", then the dialog's "Sair") removes the token
xdotool mousemove --window "$(janela)" 236 660 click 1
for _ in 1 2 3 4 5; do
  xdotool key Return
  esperar 5 tem_marca login && break
done
tem_marca login || falha "no login screen after signing out"
esperar 10 sem_token || falha "the token is still in the Credential Manager after signing out"
passo "signed out; token removed"
fechar

# --- silent uninstall: the files and the Apps & features entry go
wine "$instalado/Desinstalar.exe" /S
esperar 30 test ! -e "$instalado/bin/PORTIVA.exe" || falha "the uninstaller left the program"
! wine reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\PORTIVA' >/dev/null 2>&1 \
  || falha "the uninstaller left the Apps & features entry"
passo "uninstalled with /S"
echo "verificar_wine: ok"
