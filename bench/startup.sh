#!/usr/bin/env bash
# Start-up benchmark, against the toolkit's floor (bench_piso_inicio: an empty
# 1280 x 720 Qt Widgets window) measured in the same run, interleaved with it:
#   1. time from process start to the login screen's first painted frame and
#      peak memory (max RSS) up to that frame, wall clock and CPU time, with
#      their ratios to the floor and where PORTIVA's time goes (start-up marks);
#   2. signed in against the simulated server: time from the sign-in (Enter in
#      the password field) to the dashboard's first frame with its data, and
#      memory on the dashboard;
#   3. CPU used in IDLE seconds (default 60) on the dashboard with the live
#      poller on.
# Each start-up runs RUNS times (default 7) after one to warm the page cache,
# each sign-in SESSOES times (default 3; 0 skips 2 and 3); medians are reported.
#   bench/startup.sh [build-dir]     (a Release build gives the shipped figures)
# Targets: login within 1.2x the floor's time, 1.3x its CPU time and 1.25x its
# peak memory; idle CPU under 0.1 % of one core.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=$(realpath "${1:-${BUILD_DIR:-build}}")
if [ -z "${DISPLAY:-}" ] && [ -z "${BENCH_UNDER_XVFB:-}" ]; then
  exec env BENCH_UNDER_XVFB=1 xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$@"
fi
# The sign-in stores its token: a private session bus with an unlocked keyring.
if [ -z "${BENCH_UNDER_DBUS:-}" ]; then
  exec env BENCH_UNDER_DBUS=1 dbus-run-session -- "$0" "$@"
fi
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-xcb}
perfil=$(mktemp -d)
simulador=
trap '[ -n "$simulador" ] && kill "$simulador" 2>/dev/null; rm -rf "$perfil"' EXIT
export XDG_DATA_HOME="$perfil/dados" XDG_RUNTIME_DIR="$perfil/run"
mkdir -p "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"; chmod 700 "$XDG_RUNTIME_DIR"
eval "$(printf 'portiva-bench' | gnome-keyring-daemon --unlock --components=secrets 2>/dev/null)" || true

# The simulated server, one line per request (the poller's are counted).
"$BUILD_DIR/bin/simulador" --port 0 --verbose >"$perfil/simulador.log" 2>&1 &
simulador=$!
for _ in $(seq 300); do grep -q 'ouvindo em' "$perfil/simulador.log" 2>/dev/null && break; sleep 0.05; done
endereco=$(grep -o 'http://[^ ]*' "$perfil/simulador.log" | head -n1)
[ -n "$endereco" ] || { cat "$perfil/simulador.log"; echo "the simulator did not start" >&2; exit 1; }

python3 - "$BUILD_DIR" "$perfil" "$endereco" <<'PY'
import os, sys, time, signal, statistics, subprocess
build, perfil, endereco = sys.argv[1], sys.argv[2], sys.argv[3]
runs = int(os.environ.get("RUNS", "7"))
sessoes = int(os.environ.get("SESSOES", "3"))
ocioso = int(os.environ.get("IDLE", "60"))
arquivo = os.path.join(perfil, "marcas.txt")
config = os.path.join(perfil, "config")
PISO = os.path.join(build, "bin/bench_piso_inicio")
PORTIVA = os.path.join(build, "bin/PORTIVA")

def perfil_novo(base_url=None):
    os.makedirs(os.path.join(config, "Tarvo"), exist_ok=True)
    with open(os.path.join(config, "Tarvo/PORTIVA.conf"), "w") as f:
        f.write("[General]\n" + (f"base_url={base_url}\n" if base_url else ""))

def marcas():
    try:
        with open(arquivo) as f:
            return {n: int(us) for n, us in (l.split() for l in f if l.strip())}
    except FileNotFoundError:
        return {}

def iniciar(programa, args=()):
    if os.path.exists(arquivo): os.remove(arquivo)
    env = dict(os.environ, PORTIVA_AUTOMACAO=arquivo, XDG_CONFIG_HOME=config)
    inicio = time.time_ns() // 1000
    p = subprocess.Popen([programa, *args], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return p, inicio

def esperar(marca, limite=30, obrigatoria=True):
    fim = time.monotonic() + limite
    while time.monotonic() < fim:
        m = marcas()
        if marca in m: return m
        time.sleep(0.001)
    if obrigatoria: sys.exit(f"no '{marca}' mark within {limite} s")
    return None

def encerrar(p):
    os.kill(p.pid, signal.SIGKILL)
    _, _, uso = os.wait4(p.pid, 0)
    return uso

def partida(programa, marca, args=()):
    # A start that shows nothing for 30 s (a stalled X connection on a loaded
    # machine) is tried again, twice at most.
    for tentativa in range(3):
        perfil_novo()
        p, inicio = iniciar(programa, args)
        m = esperar(marca, obrigatoria=tentativa == 2)
        uso = encerrar(p)
        if m: break
    cpu = (uso.ru_utime + uso.ru_stime) * 1000.0
    return {"t": (m[marca] - inicio) / 1000.0, "cpu": cpu, "rss": uso.ru_maxrss / 1024.0,
            "marcas": {n: (us - inicio) / 1000.0 for n, us in m.items()}}

# 1. Start-up, the three programs interleaved so that the load on a shared
# machine weighs on each alike.
programas = {"piso": (PISO, "piso", ()), "texto": (PISO, "piso", ("--texto",)), "portiva": (PORTIVA, "login", ())}
for prog, marca, args in programas.values(): partida(prog, marca, args)  # warm the page cache
res = {k: [] for k in programas}
for _ in range(runs):
    for k, (prog, marca, args) in programas.items(): res[k].append(partida(prog, marca, args))
med = {k: {c: statistics.median(r[c] for r in v) for c in ("t", "cpu", "rss")} for k, v in res.items()}
piso, texto, portiva = med["piso"], med["texto"], med["portiva"]

print(f"{'':36}{'first frame':>13}{'CPU time':>11}{'peak RSS':>11}")
print(f"{'floor (empty Qt window)':36}{piso['t']:10.1f} ms{piso['cpu']:8.1f} ms{piso['rss']:8.1f} MB")
print(f"{'  same window with one label':36}{texto['t']:10.1f} ms{texto['cpu']:8.1f} ms{texto['rss']:8.1f} MB")
print(f"{'PORTIVA login screen':36}{portiva['t']:10.1f} ms{portiva['cpu']:8.1f} ms{portiva['rss']:8.1f} MB")
print(f"{'ratio to the floor (1.2 / 1.3 / 1.25)':36}{portiva['t']/piso['t']:12.3f}x"
      f"{portiva['cpu']/piso['cpu']:10.3f}x{portiva['rss']/piso['rss']:10.3f}x")

# Where the time goes: each mark's median time from the process start, and
# the step from the previous mark.
print("\nPORTIVA start-up steps (median ms from process start; step)")
nomes = sorted({n for r in res["portiva"] for n in r["marcas"]},
               key=lambda n: statistics.median(r["marcas"][n] for r in res["portiva"] if n in r["marcas"]))
anterior = 0.0
for n in nomes:
    t = statistics.median(r["marcas"][n] for r in res["portiva"] if n in r["marcas"])
    print(f"  {n:32}{t:8.1f}{t - anterior:+9.1f}")
    anterior = t

if sessoes == 0: sys.exit(0)  # SESSOES=0: the start-up alone

# 2. Signed in: a fresh profile pointed at the simulated server each time.
def xdo(*args):
    return subprocess.run(["xdotool", *args], capture_output=True, text=True, timeout=30).stdout.strip()

def entrar():
    perfil_novo(endereco)
    p, inicio = iniciar(PORTIVA)
    esperar("login")
    janela = xdo("search", "--sync", "--onlyvisible", "--name", "^PORTIVA$").split("\n")[0]
    xdo("windowfocus", "--sync", janela)
    time.sleep(0.3)
    xdo("type", "--delay", "10", "admin@serraverde.com.br")
    xdo("key", "Tab")
    xdo("type", "--delay", "10", "admin123")
    xdo("key", "Return")
    m = esperar("painel")
    time.sleep(2)  # the first frame's work settles
    status = dict(l.split(":", 1) for l in open(f"/proc/{p.pid}/status"))
    rss = int(status["VmRSS"].split()[0]) / 1024.0
    pico = int(status["VmHWM"].split()[0]) / 1024.0
    return p, m["painel"] - m["entrar"], rss, pico

def cpu_ms(pid):
    campos = open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()
    return (int(campos[11]) + int(campos[12])) * 1000.0 / os.sysconf("SC_CLK_TCK")

sessao = []
for i in range(sessoes):
    p, t, rss, pico = entrar()
    if i < sessoes - 1: encerrar(p)
    sessao.append((t / 1000.0, rss, pico))
t_sessao = statistics.median(s[0] for s in sessao)
rss_sessao = statistics.median(s[1] for s in sessao)
pico_sessao = statistics.median(s[2] for s in sessao)
print(f"\nsigned in (median of {sessoes})")
print(f"  sign-in to the dashboard's first frame with data  {t_sessao:8.1f} ms")
print(f"  memory on the dashboard (RSS)                      {rss_sessao:8.1f} MB  ({rss_sessao/piso['rss']:.2f}x the floor)")
print(f"  peak memory up to then (max RSS)                   {pico_sessao:8.1f} MB  ({pico_sessao/piso['rss']:.2f}x the floor)")

# 3. Idle on the dashboard, the poller on (the last session is still open).
def pedidos_ao_vivo():
    return sum("/api/aovivo" in l for l in open(os.path.join(perfil, "simulador.log"), errors="replace"))
time.sleep(3)
c0, a0 = cpu_ms(p.pid), pedidos_ao_vivo()
time.sleep(ocioso)
c1, a1 = cpu_ms(p.pid), pedidos_ao_vivo()
encerrar(p)
print(f"  idle {ocioso} s on the dashboard, poller on ({a1 - a0} polls)  {c1 - c0:6.0f} ms CPU = "
      f"{100.0 * (c1 - c0) / (ocioso * 1000.0):.3f} % of one core (target < 0.1 %)")
PY
