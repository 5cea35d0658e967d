#pragma once

// Timing for the benchmarks: samples of a step in CPU and wall milliseconds,
// their median and worst. The process CPU time counts work on Qt's pool
// threads too and is not inflated by other load on a shared machine.

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <malloc.h>
#include <vector>

namespace portiva::bench {

inline double cpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

struct Tempo {
    double cpu = 0, parede = 0;
};

inline double mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

inline double pior(const std::vector<double>& v) {
    return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

// Samples of one measured step, CPU and wall milliseconds.
struct Amostras {
    std::vector<double> cpu, parede;

    void medir(const std::function<void()>& f) {
        const double c0 = cpuMs();
        QElapsedTimer cron;
        cron.start();
        f();
        parede.push_back(cron.nsecsElapsed() / 1e6);
        cpu.push_back(cpuMs() - c0);
    }
    Tempo med() const { return {mediana(cpu), mediana(parede)}; }
    Tempo max() const { return {pior(cpu), pior(parede)}; }
    void juntar(const Amostras& o) {
        cpu.insert(cpu.end(), o.cpu.begin(), o.cpu.end());
        parede.insert(parede.end(), o.parede.begin(), o.parede.end());
    }
};

// Median of `n` runs of `f`; `preparar` runs untimed before each.
inline Tempo medir(int n, const std::function<void()>& f, const std::function<void()>& preparar = {}) {
    Amostras a;
    for (int i = 0; i < n; ++i) {
        if (preparar) preparar();
        a.medir(f);
    }
    return a.med();
}

// One line: the name, the median CPU / wall, then the worst; the name in
// `largura` columns, the figures with `casas` decimals.
inline void linhaMedPior(const char* nome, const Amostras& a, int largura = 50, int casas = 2) {
    const Tempo m = a.med(), p = a.max();
    std::printf("%-*s %8.*f / %8.*f   worst %8.*f / %8.*f\n", largura, nome, casas, m.cpu, casas, m.parede, casas,
                p.cpu, casas, p.parede);
}

// Window-resize steps of 16 px from 1280 x 900: `passos` of them, half
// narrower then back wider, each laid out and painted by `pintar`; the first
// `aquecer` are left out (warm-up).
inline Amostras passosDeLargura(QWidget& janela, int passos, int aquecer, const std::function<void()>& pintar) {
    Amostras todos;
    for (int i = 0; i < passos; ++i) {
        const int w = 1280 - 16 * (i < passos / 2 ? i + 1 : passos - i);
        Amostras a;
        a.medir([&] {
            janela.resize(w, 900);
            pintar();
        });
        if (i >= aquecer) todos.juntar(a);
    }
    return todos;
}

// Heap in use (mallinfo2: arenas and mmapped blocks) and resident size, in
// bytes, after giving free memory back to the system.
struct Memoria {
    double heap = 0, rss = 0;
};

inline Memoria memoria() {
    malloc_trim(0);
    const struct mallinfo2 mi = mallinfo2();
    Memoria m;
    m.heap = double(mi.uordblks + mi.hblkhd);
    QFile f(QStringLiteral("/proc/self/status"));
    if (f.open(QIODevice::ReadOnly))
        for (const QByteArray& l : f.readAll().split('\n'))
            if (l.startsWith("VmRSS:")) m.rss = l.mid(6).trimmed().split(' ').value(0).toDouble() * 1024;
    return m;
}

inline double mb(double bytes) {
    return bytes / (1024.0 * 1024.0);
}

// Stops the simulated server a benchmark started, however the run ends.
struct PararAoSair {
    QProcess& p;
    ~PararAoSair() {
        p.terminate();
        if (!p.waitForFinished(5000)) p.kill();
    }
};

}  // namespace portiva::bench
