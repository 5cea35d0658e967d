#!/usr/bin/env bash
# Start-up benchmark: time from process start to the login screen's first
# painted frame, and peak memory (max RSS) up to that frame, for PORTIVA and
# for an empty Qt Widgets window (the toolkit's floor), with their ratios.
# Each program runs RUNS times (default 7); medians are reported.
#   bench/startup.sh [build-dir]     (a Release build gives the shipped figures)
# Target: PORTIVA within 1.5x the floor's time and 1.5x its peak memory.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=$(realpath "${1:-${BUILD_DIR:-build}}")
RUNS=${RUNS:-7}
if [ -z "${DISPLAY:-}" ] && [ -z "${BENCH_UNDER_XVFB:-}" ]; then
  exec env BENCH_UNDER_XVFB=1 xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$@"
fi
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-xcb}
perfil=$(mktemp -d); trap 'rm -rf "$perfil"' EXIT

python3 - "$BUILD_DIR" "$RUNS" "$perfil" <<'PY'
import os, sys, time, signal, statistics, subprocess
build, runs, perfil = sys.argv[1], int(sys.argv[2]), sys.argv[3]

def uma(programa, marca, args=()):
    arquivo = os.path.join(perfil, "marcas.txt")
    if os.path.exists(arquivo): os.remove(arquivo)
    env = dict(os.environ, PORTIVA_AUTOMACAO=arquivo, XDG_CONFIG_HOME=os.path.join(perfil, "config"))
    inicio = time.time_ns() // 1000
    p = subprocess.Popen([programa, *args], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    quadro = None
    primeiro = None
    limite = time.monotonic() + 30
    while quadro is None and time.monotonic() < limite:
        try:
            with open(arquivo) as f:
                for linha in f:
                    nome, us = linha.split()
                    if primeiro is None: primeiro = int(us)
                    if nome == marca: quadro = int(us)
        except FileNotFoundError:
            pass
        time.sleep(0.001)
    os.kill(p.pid, signal.SIGKILL)
    _, _, uso = os.wait4(p.pid, 0)
    if quadro is None: sys.exit(f"{programa}: no '{marca}' frame within 30 s")
    return (quadro - inicio) / 1000.0, uso.ru_maxrss / 1024.0, (primeiro - inicio) / 1000.0

def medir(programa, marca, args=()):
    uma(programa, marca, args)  # warm the page cache
    t, m, p = zip(*(uma(programa, marca, args) for _ in range(runs)))
    return statistics.median(t), statistics.median(m), statistics.median(p)

pt, pm, _ = medir(os.path.join(build, "bin/bench_piso_inicio"), "piso")
tt, tm, _ = medir(os.path.join(build, "bin/bench_piso_inicio"), "piso", ["--texto"])
at, am, sp = medir(os.path.join(build, "bin/PORTIVA"), "login")
print(f"{'':34}{'first frame':>14}{'peak RSS':>12}")
print(f"{'floor (empty Qt window)':34}{pt:11.1f} ms{pm:9.1f} MB")
print(f"{'  same window with one label':34}{tt:11.1f} ms{tm:9.1f} MB")
print(f"{'PORTIVA first frame (splash)':34}{sp:11.1f} ms")
print(f"{'PORTIVA login screen':34}{at:11.1f} ms{am:9.1f} MB")
print(f"{'ratio to the floor (target <= 1.5)':34}{at/pt:13.2f}x{am/pm:11.2f}x")
PY
