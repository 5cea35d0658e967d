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

def uma(programa, marca):
    arquivo = os.path.join(perfil, "marcas.txt")
    if os.path.exists(arquivo): os.remove(arquivo)
    env = dict(os.environ, PORTIVA_AUTOMACAO=arquivo, XDG_CONFIG_HOME=os.path.join(perfil, "config"))
    inicio = time.time_ns() // 1000
    p = subprocess.Popen([programa], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    quadro = None
    limite = time.monotonic() + 30
    while quadro is None and time.monotonic() < limite:
        try:
            with open(arquivo) as f:
                for linha in f:
                    nome, us = linha.split()
                    if nome == marca: quadro = int(us)
        except FileNotFoundError:
            pass
        time.sleep(0.001)
    os.kill(p.pid, signal.SIGKILL)
    _, _, uso = os.wait4(p.pid, 0)
    if quadro is None: sys.exit(f"{programa}: no '{marca}' frame within 30 s")
    return (quadro - inicio) / 1000.0, uso.ru_maxrss / 1024.0

def medir(programa, marca):
    uma(programa, marca)  # warm the page cache
    t, m = zip(*(uma(programa, marca) for _ in range(runs)))
    return statistics.median(t), statistics.median(m)

pt, pm = medir(os.path.join(build, "bin/bench_piso_inicio"), "piso")
at, am = medir(os.path.join(build, "bin/PORTIVA"), "login")
print(f"{'':28}{'first frame':>14}{'peak RSS':>12}")
print(f"{'floor (empty Qt window)':28}{pt:11.1f} ms{pm:9.1f} MB")
print(f"{'PORTIVA (login screen)':28}{at:11.1f} ms{am:9.1f} MB")
print(f"{'ratio (target <= 1.5)':28}{at/pt:13.2f}x{am/pm:11.2f}x")
PY
