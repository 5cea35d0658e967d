#pragma once

// Timing for the benchmarks: samples of a step in CPU and wall milliseconds,
// their median and worst. The process CPU time counts work on Qt's pool
// threads too and is not inflated by other load on a shared machine.

#include <QElapsedTimer>

#include <algorithm>
#include <ctime>
#include <functional>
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

}  // namespace portiva::bench
