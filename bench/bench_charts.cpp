// Paint time of the three charts at 1040 × 220 (the dashboard's widest card).
//
//   QT_QPA_PLATFORM=offscreen bench_charts [--png DIR] [--iteracoes N]
//
// Prints the median time per paint for each chart and the data-setting and
// geometry figures; with --png also writes sample renders (light and dark).

#include "medicao.h"
#include "widgets/charts/bar_series_chart.h"
#include "widgets/charts/chart_geometry.h"
#include "widgets/charts/donut_chart.h"
#include "widgets/charts/line_series_chart.h"
#include "widgets/tema.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

using namespace portiva;
using portiva::bench::medir;
using portiva::bench::Tempo;

namespace {

const QColor kAmber = QColor::fromRgba(cores::amber);

QStringList dias(int n) {
    QStringList l;
    // Labels are padded to two digits, from "01" up to "31" for a month.
    for (int i = 1; i <= n; ++i) l << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    return l;
}

// Deterministic, realistic-looking daily figures.
std::vector<double> serie(int n, double base, double amplitude, double fase) {
    std::vector<double> v;
    for (int i = 0; i < n; ++i) {
        // The last two of every seven entries drop to 55 %, like a weekend. With base 420,
        // amplitude 90 and phase 0, entry 0 is 420 and entry 5 is (420 + 90 × sin 3.5) × 0.55,
        // rounded to 214.
        const double semana = (i % 7 == 5 || i % 7 == 6) ? 0.55 : 1.0;
        v.push_back(std::round((base + amplitude * std::sin(i * 0.7 + fase)) * semana));
    }
    return v;
}

Tempo medirPintura(const ChartBase& c, QSize tamanho, double dpr, int n) {
    // Allocated once, outside the timed function, so its cost is not measured; clearing it and
    // opening the painter are. It holds physical pixels (1560 x 330 for 1040 x 220 at 1.5), while
    // the ratio set below lets the chart draw in logical units.
    QImage img(tamanho * dpr, QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(dpr);
    return medir(n, [&] {
        img.fill(Qt::transparent);
        QPainter p(&img);
        c.pintar(p, QSizeF(tamanho));
    });
}

void salvar(const ChartBase& c, QSize tamanho, double dpr, const QString& caminho) {
    QImage img(tamanho * dpr, QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(dpr);
    // The background is the current theme's surface, so the theme must be applied before calling
    // this.
    img.fill(Tema::atual().pal().surface);
    {
        QPainter p(&img);
        c.pintar(p, QSizeF(tamanho));
    }
    // The inner block has already destroyed the painter, so the drawing is finished before the
    // image is written.
    img.save(caminho);
}

// Sample charts shared by the timings and the PNG renders. The data comes from fixed formulas and
// constants, so runs can be compared with each other.
struct Amostras {
    LineSeriesChart linha;
    BarSeriesChart barras;
    DonutChart anel;
    Amostras() {
        linha.setDados(dias(31), {{"Previsto", kAmber, serie(31, 420, 90, 0)},
                                  {"Real", QColor::fromRgba(0xFF0D0D0D), serie(31, 400, 110, 0.6)}});
        barras.setDados(dias(7), {{"Produzido", kAmber, serie(7, 48, 12, 1)},
                                  {"Desperdício", QColor::fromRgba(cores::azul), serie(7, 9.5, 4, 2)}});
        anel.setDados({{"Café", 120, kAmber},
                       {"Almoço", 460, QColor::fromRgba(cores::verde)},
                       {"Lanche", 80, QColor::fromRgba(cores::azul)},
                       {"Jantar", 210, QColor::fromRgba(cores::laranja)}});
        // Transitions are concluded so that the paints show the final data and not an intermediate
        // frame. The casts give the braced list a single element type, without which the loop
        // would not compile.
        for (ChartBase* c :
             {static_cast<ChartBase*>(&linha), static_cast<ChartBase*>(&barras), static_cast<ChartBase*>(&anel)})
            c->concluirTransicao();
        linha.resize(1040, 220);
        barras.resize(1040, 220);
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Must precede the font loading below, because ":/" paths resolve only once their resource is
    // registered.
    Q_INIT_RESOURCE(portiva);
    Q_INIT_RESOURCE(portiva_fontes);
    for (const char* f : {":/fonts/Inter-Regular.ttf", ":/fonts/Inter-SemiBold.ttf"})
        QFontDatabase::addApplicationFont(QString::fromLatin1(f));

    QString pastaPng;
    int n = 300;
    const QStringList args = app.arguments();
    // Stops one short of the end so that args[i + 1] exists; an option given last without a value
    // is ignored.
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--png")) pastaPng = args[i + 1];
        // toInt yields 0 for text that is not a number, and max raises that, like a negative
        // count, to 1.
        if (args[i] == QLatin1String("--iteracoes")) n = std::max(1, args[i + 1].toInt());
    }

    Tema::atual().aplicar(Brilho::Claro);
    Amostras a;
    const QSize tam(1040, 220);

    // Warm-up (font caches, glyph rasterisation) before measuring.
    for (ChartBase* c :
         {static_cast<ChartBase*>(&a.linha), static_cast<ChartBase*>(&a.barras), static_cast<ChartBase*>(&a.anel)})
        medirPintura(*c, tam, 1, 5);

    std::printf("Paint at 1040 x 220, median of %d, ms as CPU / wall:\n", n);
    std::printf("%-36s %15s %15s %15s\n", "", "100%", "150%", "200%");
    // Prints one table row, with a fresh measurement of n paints at each of the three pixel
    // ratios.
    auto linhaTabela = [&](const char* nome, const ChartBase& c) {
        std::printf("%-36s", nome);
        for (double dpr : {1.0, 1.5, 2.0}) {
            const Tempo t = medirPintura(c, tam, dpr, n);
            std::printf("   %5.3f / %5.3f", t.cpu, t.parede);
        }
        std::printf("\n");
    };
    linhaTabela("LineSeriesChart (31 days, 2 series)", a.linha);
    linhaTabela("BarSeriesChart (7 days, 2 series)", a.barras);
    linhaTabela("DonutChart (4 slices)", a.anel);
    // The same chart is timed again with a highlight, so the difference from its first row is what
    // the tooltip costs. The highlight is cleared afterwards because the chart is reused for the
    // PNG files.
    a.linha.destacar(12);
    linhaTabela("LineSeriesChart with tooltip", a.linha);
    a.linha.destacar(std::nullopt);
    BarSeriesChart mes;
    mes.setDados(dias(31), serie(31, 40, 10, 0), kAmber);
    mes.resize(tam);
    linhaTabela("BarSeriesChart (31 days, 1 series)", mes);

    // Data setting (scale, copies) and pure geometry of one line chart frame.
    const QStringList l31 = dias(31);
    const auto s1 = serie(31, 420, 90, 0), s2 = serie(31, 400, 110, 0.6);
    LineSeriesChart alvo;
    const Tempo tSet = medir(n, [&] { alvo.setDados(l31, {{"Previsto", kAmber, s1}, {"Real", Qt::black, s2}}); });
    const Tempo tGeo = medir(n, [&] {
        // Both series go into the scale, since they share one axis, but only the first is mapped
        // to points and turned into a curve.
        std::vector<double> todos(s1);
        todos.insert(todos.end(), s2.begin(), s2.end());
        const charts::AxisScale e = charts::niceScale(todos);
        // The 31 points have indices 0 to 30, hence the 30 here.
        const charts::Mapa m{charts::areaPlotagem(QSizeF(tam), charts::kFolgaDireitaLinha), 30, e.maximo};
        std::vector<QPointF> pts;
        for (int i = 0; i < 31; ++i) pts.emplace_back(m.px(i), m.py(s1[i]));
        // Storing the size in a volatile keeps the compiler from discarding the curve as an unused
        // result.
        volatile size_t k = charts::curvaMonotona(pts).size();
        (void)k;
    });
    std::printf("\nLineSeriesChart setDados (31 x 2 values): %.4f / %.4f ms\n", tSet.cpu, tSet.parede);
    std::printf("Scale + curve geometry (31 points):      %.4f / %.4f ms\n", tGeo.cpu, tGeo.parede);

    if (!pastaPng.isEmpty()) {
        // Creates missing parent folders too and accepts a folder that already exists.
        QDir().mkpath(pastaPng);
        for (Brilho b : {Brilho::Claro, Brilho::Escuro}) {
            // Applied before anything is drawn in this round, since salvar and the charts take
            // their colours at paint time.
            Tema::atual().aplicar(b);
            const QString sufixo = b == Brilho::Claro ? QStringLiteral("claro") : QStringLiteral("escuro");
            // Near-black series ink follows the theme, as the screens do.
            a.linha.setDados(dias(31),
                             {{"Previsto", kAmber, serie(31, 420, 90, 0)},
                              {"Real", b == Brilho::Claro ? QColor::fromRgba(0xFF0D0D0D) : QColor::fromRgba(0xFFF4F4F6),
                               serie(31, 400, 110, 0.6)}});
            // The data was set anew just above, so the transition has to be concluded again before
            // saving.
            a.linha.concluirTransicao();
            salvar(a.linha, tam, 1, pastaPng + "/linha_" + sufixo + ".png");
            salvar(a.linha, tam, 2, pastaPng + "/linha_" + sufixo + "_200.png");
            salvar(a.barras, tam, 1, pastaPng + "/barras_" + sufixo + ".png");
            salvar(a.barras, tam, 1.5, pastaPng + "/barras_" + sufixo + "_150.png");
            // The ring is drawn at the size passed to pintar, here a square, whatever size the
            // widget itself has.
            salvar(a.anel, QSize(190, 190), 1, pastaPng + "/anel_" + sufixo + ".png");
            salvar(a.anel, QSize(190, 190), 2, pastaPng + "/anel_" + sufixo + "_200.png");
            a.linha.destacar(12);
            salvar(a.linha, tam, 1, pastaPng + "/linha_dica_" + sufixo + ".png");
            // Cleared so that the next theme's plain renders carry no tooltip.
            a.linha.destacar(std::nullopt);
            a.barras.destacar(BarSeriesChart::Alvo{3, 0});
            salvar(a.barras, tam, 1, pastaPng + "/barras_dica_" + sufixo + ".png");
            a.barras.destacar(std::nullopt);
            BarSeriesChart vazio;
            // The empty case, without labels or values; it is saved at the height the chart
            // reports after receiving no data.
            vazio.setDados({}, {}, kAmber);
            salvar(vazio, QSize(1040, vazio.height()), 1, pastaPng + "/vazio_" + sufixo + ".png");
            LineSeriesChart poucos;
            // A week with a zero and a NaN, the latter at index 3, to show how the line treats a
            // day without a figure. The second list runs parallel to the first, with one value for
            // each of the seven days.
            poucos.setDados(dias(7), {0, 3, 2.5, std::nan(""), 7, 9.3, 1}, kAmber,
                            std::vector<double>{0, 0, 1, 1, 1, 0, 0});
            salvar(poucos, QSize(600, 220), 1, pastaPng + "/linha_7_" + sufixo + ".png");
        }
        std::printf("\nPNG samples written to %s\n", qPrintable(pastaPng));
    }
    return 0;
}
