/*
 * Checks the chart geometry functions and the line, bar and donut widgets built on them. Scales,
 * labels, curves and arcs are tested as plain calculations, mostly with tables of input and
 * expected result. The widgets get data through setDados and are then asked for their scale, bar
 * rectangles or tooltip rows, or are painted into a transparent image whose pixels are inspected.
 * One test shows a real window and moves the mouse over it. NaN and infinity run through many
 * cases, since charts must skip such values and still draw the rest.
 */
#include "widgets/charts/bar_series_chart.h"
#include "widgets/charts/chart_geometry.h"
#include "widgets/charts/donut_chart.h"
#include "widgets/charts/line_series_chart.h"
#include "widgets/tema.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <cmath>
#include <limits>

using namespace portiva;
using namespace portiva::charts;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Labels "01" to n, padded to two digits; n = 0 gives an empty list.
QStringList rotulos(int n) {
    QStringList l;
    for (int i = 1; i <= n; ++i) l << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    return l;
}

QImage renderizar(const ChartBase& c, QSize tamanho, double dpr = 1) {
    QImage img(tamanho * dpr, QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(dpr);
    img.fill(Qt::transparent);
    QPainter p(&img);
    c.pintar(p, QSizeF(tamanho));
    return img;
}

// Rectangle (in image pixels) that holds every painted pixel.
QRect areaPintada(const QImage& img) {
    // Starts as a null rectangle, which a union ignores, so the result grows from the first
    // painted pixel and stays empty for a blank image.
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(img.pixel(x, y)) != 0) r |= QRect(x, y, 1, 1);
    return r;
}

}  // namespace

// Lets the test tables store vectors in a QVariant for addColumn and QFETCH. The macro has to
// stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(std::vector<double>)

class TstCharts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the other tests, so all charts are painted under the same light theme.
    void initTestCase() { Tema::atual().aplicar(Brilho::Claro); }

    // Each expected maximum is a whole number of steps and lies above the largest finite value. A
    // value already on a step still gets room: 100 gives 125 with step 25. So does 9.3, which goes
    // to 12.5 although 10 would cover it. Negative values don't stretch the axis, which starts at
    // zero.
    void niceScale_data() {
        QTest::addColumn<std::vector<double>>("valores");
        QTest::addColumn<double>("maximo");
        QTest::addColumn<double>("intervalo");
        QTest::newRow("zero") << std::vector<double>{0, 0} << 1.0 << 0.25;
        QTest::newRow("nada") << std::vector<double>{} << 1.0 << 0.25;
        QTest::newRow("negativos") << std::vector<double>{-5, -40} << 1.0 << 0.25;
        QTest::newRow("3") << std::vector<double>{1, 3} << 4.0 << 1.0;
        QTest::newRow("7") << std::vector<double>{7} << 8.0 << 2.0;
        QTest::newRow("9.3") << std::vector<double>{9.3, 2} << 12.5 << 2.5;
        QTest::newRow("40") << std::vector<double>{40, -100} << 50.0 << 10.0;
        QTest::newRow("100") << std::vector<double>{100} << 125.0 << 25.0;
        QTest::newRow("463") << std::vector<double>{12, 463, 300} << 600.0 << 200.0;
        QTest::newRow("0.03") << std::vector<double>{0.03} << 0.04 << 0.01;
        QTest::newRow("1000") << std::vector<double>{1000} << 1250.0 << 250.0;
        // Same result as the row for 40: non-finite values are dropped before the largest is
        // taken.
        QTest::newRow("NaN e infinito fora") << std::vector<double>{kNaN, 40, kInf, -kInf} << 50.0 << 10.0;
        QTest::newRow("só NaN") << std::vector<double>{kNaN, kNaN} << 1.0 << 0.25;
    }
    void niceScale() {
        QFETCH(std::vector<double>, valores);
        QFETCH(double, maximo);
        QFETCH(double, intervalo);
        const AxisScale s = charts::niceScale(valores);
        // qFuzzyCompare is relative and unreliable against zero, which is fine here because no
        // expected maximum or step is zero.
        QVERIFY2(qFuzzyCompare(s.maximo, maximo), qPrintable(QString::number(s.maximo)));
        QVERIFY2(qFuzzyCompare(s.intervalo, intervalo), qPrintable(QString::number(s.intervalo)));
    }

    void niceScaleExtremosFinitos() {
        // Close to the largest double (about 1.8e308), where rounding up to a nice number could
        // overflow to infinity. The step must also stay positive so that the marks can be listed.
        const AxisScale s = charts::niceScale(std::vector<double>{1e308});
        QVERIFY(std::isfinite(s.maximo) && s.maximo >= 1e308);
        QVERIFY(s.intervalo > 0);
        QVERIFY(!marcasEixo(s).empty());
    }

    // Whole numbers are written without decimals or thousands separators, others with one decimal
    // and a comma. Ties round away from zero: 0.25 becomes 0,3 and -2.25 becomes -2,3.
    void axisLabel_data() {
        QTest::addColumn<double>("valor");
        QTest::addColumn<QString>("texto");
        QTest::newRow("inteiro") << 1500.0 << "1500";
        QTest::newRow("grande") << 1234567.0 << "1234567";
        QTest::newRow("meio") << 12.5 << "12,5";
        QTest::newRow("0.25 arredonda para cima") << 0.25 << "0,3";
        QTest::newRow("0.75") << 0.75 << "0,8";
        QTest::newRow("negativo") << -3.0 << "-3";
        QTest::newRow("negativo decimal") << -2.25 << "-2,3";
        // The sign of negative zero must not reach the axis as "-0".
        QTest::newRow("zero negativo") << -0.0 << "0";
        // The number of decimals depends on the value before rounding, so 2.04 keeps its decimal
        // and reads 2,0 instead of 2.
        QTest::newRow("quase inteiro") << 2.04 << "2,0";
        QTest::newRow("NaN") << kNaN << "—";
        QTest::newRow("infinito") << kInf << "—";
    }
    void axisLabel() {
        QFETCH(double, valor);
        QFETCH(QString, texto);
        QCOMPARE(charts::axisLabel(valor), texto);
    }

    void rotulosEsquerdosDaEscalaVazia() {
        QStringList textos;
        // The empty scale has marks at 0, 0.25, 0.5, 0.75 and 1. Rounding to one decimal turns the
        // second and fourth into 0,3 and 0,8, so the texts look unevenly spaced while the marks
        // are not.
        for (double m : marcasEixo(charts::niceScale(std::vector<double>{0, 0}))) textos << charts::axisLabel(m);
        QCOMPARE(textos, (QStringList{"0", "0,3", "0,5", "0,8", "1"}));
        // Marks run upwards from zero and include the maximum itself.
        QCOMPARE(marcasEixo({600, 200}), (std::vector<double>{0, 200, 400, 600}));
    }

    // The step says that one label in every so many is written. It is the count divided by how
    // many labels fit, rounded up. That divisor doesn't go below 2, so 31 labels give 16 at width
    // 60 and also at width 0.
    void passoRotulos_data() {
        QTest::addColumn<double>("largura");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("passo");
        QTest::newRow("31 em 600") << 600.0 << 31 << 3;
        QTest::newRow("31 em 300") << 300.0 << 31 << 6;
        QTest::newRow("31 em 60: divisor 2") << 60.0 << 31 << 16;
        QTest::newRow("31 em 0") << 0.0 << 31 << 16;
        QTest::newRow("31 em 1040") << 1040.0 << 31 << 2;
        QTest::newRow("7 em 1040") << 1040.0 << 7 << 1;
        // With no labels the step is still 1, never 0, so it can be used as a divisor or loop
        // increment.
        QTest::newRow("nenhum") << 600.0 << 0 << 1;
        // An unusable width falls back to the divisor 2: 10 / 2 = 5.
        QTest::newRow("largura NaN") << kNaN << 10 << 5;
    }
    void passoRotulos() {
        QFETCH(double, largura);
        QFETCH(int, n);
        QFETCH(int, passo);
        QCOMPARE(charts::passoRotulos(largura, n), passo);
    }

    void quaisPosicoesTemRotulo() {
        QList<int> escritas;
        // The range goes past both ends on purpose: -3 and 33 are multiples of the step but lie
        // outside the 31 positions, so they must get no label.
        for (int i = -3; i < 40; ++i)
            if (temRotulo(i, 31, 3)) escritas << i;
        QCOMPARE(escritas, (QList<int>{0, 3, 6, 9, 12, 15, 18, 21, 24, 27, 30}));
        // Positions are doubles: one between two labels, a NaN and one just past the last index
        // (30) are refused.
        QVERIFY(!temRotulo(1.5, 31, 1));
        QVERIFY(!temRotulo(kNaN, 31, 1));
        QVERIFY(!temRotulo(31, 31, 1));
    }

    // The smoothed line passes through every point and never leaves the y range
    // of the two points it joins, whatever the shape of the data.
    void curvaNaoUltrapassaOsPontos_data() {
        QTest::addColumn<std::vector<double>>("ys");
        QTest::newRow("zigue-zague") << std::vector<double>{0, 10, 0, 10, 0};
        // A plain smooth curve would dip below zero just before and after the peak; the monotone
        // one must stay flat there.
        QTest::newRow("pico isolado") << std::vector<double>{0, 0, 100, 0, 0};
        QTest::newRow("degrau") << std::vector<double>{0, 0, 0, 50, 50, 50};
        QTest::newRow("subida desigual") << std::vector<double>{0, 1, 100, 101, 102};
        QTest::newRow("descida desigual") << std::vector<double>{90, 89, 5, 4, 0};
        QTest::newRow("dois pontos") << std::vector<double>{3, 7};
    }
    void curvaNaoUltrapassaOsPontos() {
        QFETCH(std::vector<double>, ys);
        std::vector<QPointF> pts;
        for (size_t i = 0; i < ys.size(); ++i) pts.emplace_back(40.0 * i, ys[i]);
        const auto segs = curvaMonotona(pts);
        // Each pair of neighbours gives one segment. The rows need at least two points, or the
        // unsigned subtraction would wrap around.
        QCOMPARE(segs.size(), pts.size() - 1);
        for (size_t i = 0; i < segs.size(); ++i) {
            const SegmentoCurva& s = segs[i];
            QCOMPARE(s.p0, pts[i]);
            QCOMPARE(s.p1, pts[i + 1]);
            // The margin of 1e-9 only absorbs rounding; a real overshoot in this data would be far
            // larger.
            const double lo = std::min(s.p0.y(), s.p1.y()) - 1e-9;
            const double hi = std::max(s.p0.y(), s.p1.y()) + 1e-9;
            double xAnterior = s.p0.x();
            // Samples the curve at 101 values of t, both ends included, because the limits must
            // hold between the points and not only on them.
            for (int k = 0; k <= 100; ++k) {
                const QPointF q = s.em(k / 100.0);
                QVERIFY2(q.y() >= lo && q.y() <= hi,
                         qPrintable(QStringLiteral("segmento %1, t=%2: y=%3").arg(i).arg(k).arg(q.y())));
                // x may not run backwards either, or the line would fold over itself.
                QVERIFY(q.x() >= xAnterior - 1e-9);
                xAnterior = q.x();
            }
        }
        // Smooth through the points: the tangent is continuous at every inner point.
        for (size_t i = 0; i + 1 < segs.size(); ++i) QCOMPARE(segs[i].p1 - segs[i].c2, segs[i + 1].c1 - segs[i + 1].p0);
    }

    void curvaUsaSuavidadeUmQuarto() {
        // Points on a straight line: control points at a quarter of the spacing.
        const std::vector<QPointF> pts{{0, 0}, {40, 40}, {80, 80}};
        const auto segs = curvaMonotona(pts);
        // The spacing is 40, so the control points sit 10 after the start and 10 before the end,
        // in both x and y.
        QCOMPARE(segs[0].c1, QPointF(10, 10));
        QCOMPARE(segs[0].c2, QPointF(30, 30));
    }

    void trechosPulamNaN() {
        const std::vector<double> v{kNaN, 1, 2, kNaN, kNaN, 3, kInf, 4, 5};
        const auto t = trechosFinitos(v);
        // Runs are half-open index ranges, with fim one past the last value: [1, 3) holds 1 and 2,
        // [5, 6) the lone 3, [7, 9) holds 4 and 5. Infinity breaks a run just as NaN does.
        QCOMPARE(t.size(), size_t(3));
        QCOMPARE(t[0].inicio, 1);
        QCOMPARE(t[0].fim, 3);
        QCOMPARE(t[1].inicio, 5);
        QCOMPARE(t[1].fim, 6);
        QCOMPARE(t[2].inicio, 7);
        QCOMPARE(t[2].fim, 9);
    }

    void linhaComUmRotuloEPontosAte16() {
        // n points span n - 1 units, but a single point still gets a span of 1, since a span of 0
        // would leave nothing to divide the width by.
        QCOMPARE(xMaxLinha(1), 1.0);
        QCOMPARE(xMaxLinha(2), 1.0);
        QCOMPARE(xMaxLinha(31), 30.0);
        QVERIFY(mostraPontos(16));
        QVERIFY(!mostraPontos(17));

        // One point at x 0, on the left edge of the plot.
        LineSeriesChart c;
        c.resize(400, 220);
        c.setDados({"01"}, {5}, QColor::fromRgba(cores::amber));
        QCOMPARE(c.xMax(), 1.0);
        QCOMPARE(c.indiceEm(QPointF(kFaixaEsquerda, 100)), std::optional<int>(0));
        // Far to the right of the only point, yet still index 0: the position snaps to the nearest
        // existing point.
        QCOMPARE(c.indiceEm(QPointF(390, 100)), std::optional<int>(0));
    }

    void segundaSerieVaziaNaoMudaAEscala() {
        LineSeriesChart c;
        // A second series that is given but empty still counts as a series and takes black by
        // default. It adds nothing to the scale, which stays at 4 with step 1 for a largest value
        // of 3, nor to the tooltip.
        c.setDados(rotulos(3), {1, 2, 3}, QColor::fromRgba(cores::amber), std::vector<double>{});
        QCOMPARE(c.series().size(), size_t(2));
        QCOMPARE(c.series()[1].cor, QColor(Qt::black));
        QCOMPARE(c.escala(), (AxisScale{4, 1}));
        QVERIFY(!c.vazio());
        QCOMPARE(c.dica(1).size(), size_t(1));
    }

    void larguraDasBarras_data() {
        // The rows sit on both sides of each limit: 14 wide up to 10 groups, 9 from 11 to 20, and
        // 5 from 21 on.
        QTest::addColumn<int>("n");
        QTest::addColumn<double>("largura");
        QTest::newRow("7") << 7 << 14.0;
        QTest::newRow("10") << 10 << 14.0;
        QTest::newRow("11") << 11 << 9.0;
        QTest::newRow("20") << 20 << 9.0;
        QTest::newRow("21") << 21 << 5.0;
        QTest::newRow("31") << 31 << 5.0;
    }
    void larguraDasBarras() {
        QFETCH(int, n);
        QFETCH(double, largura);
        BarSeriesChart c;
        std::vector<double> vals(n, 3.0);
        c.setDados(rotulos(n), vals, Qt::red);
        const QSizeF tam(1040, 200);
        // The first and last bars are the ones that could stick out of the plot area.
        for (int i : {0, n - 1}) {
            const auto r = c.barra(tam, i);
            QVERIFY(r);
            QCOMPARE(r->width(), largura);
            QVERIFY(r->left() >= kFaixaEsquerda && r->right() <= tam.width());
        }
    }

    void barraVaiDeZeroAoValor() {
        BarSeriesChart c;
        // With the scale ending at 8, the value 7 fills seven eighths of the plot height. Zero and
        // NaN differ: zero still gives a rectangle, of height 0, while NaN gives none.
        c.setDados(rotulos(3), {7, 0, kNaN}, Qt::red);  // scale 8 / 2
        const QSizeF tam(500, 200);
        const QRectF area = areaPlotagem(tam, 0);
        const auto r = c.barra(tam, 0);
        QVERIFY(r);
        QCOMPARE(r->bottom(), area.bottom());
        QCOMPARE(r->top(), area.bottom() - area.height() * 7 / 8);
        QCOMPARE(c.barra(tam, 1)->height(), 0.0);
        QVERIFY(!c.barra(tam, 2));  // NaN: no bar
        // Group centres share the width evenly.
        QCOMPARE(r->center().x(), area.left() + area.width() / 6);
    }

    void arcosDoAnel() {
        // Angles are in degrees and start at -90, the top of the ring. The total is 4, so a value
        // of 1 sweeps 90 degrees and 2 sweeps 180, and each slice begins where the previous one
        // ended.
        const auto a = arcosFatias(std::vector<double>{1, 1, 2});
        QCOMPARE(a.size(), size_t(3));
        QCOMPARE(a[0].inicio, -90.0);
        QCOMPARE(a[0].varredura, 90.0);
        QCOMPARE(a[1].inicio, 0.0);
        QCOMPARE(a[2].inicio, 90.0);
        QCOMPARE(a[2].varredura, 180.0);

        // Only positive finite values count, so the total is 3 + 1 = 4 and the 3 sweeps 270
        // degrees. indice keeps the position in the input, not in the result, so a slice can still
        // be matched to its source value.
        const auto b = arcosFatias(std::vector<double>{kNaN, 3, -2, 0, 1});
        QCOMPARE(b.size(), size_t(2));
        QCOMPARE(b[0].indice, 1);
        QCOMPARE(b[0].varredura, 270.0);
        QCOMPARE(b[1].indice, 4);
        QVERIFY(arcosFatias(std::vector<double>{0, 0}).empty());
        QVERIFY(arcosFatias(std::vector<double>{kInf}).empty());
    }

    void anelCoresSeRepetemEAnelTemMedidas() {
        DonutChart d;
        // Three values with two colours: the list starts again, so slice 2 takes red.
        d.setDados({1, 2, 3}, {Qt::red, Qt::blue});
        QCOMPARE(d.fatias()[2].cor, QColor(Qt::red));
        QCOMPARE(d.size(), QSize(190, 190));
        const QImage img = renderizar(d, QSize(190, 190));
        // Ring between radius 57 and 95 around the centre: the hole and the
        // corners stay empty, the band is painted.
        QCOMPARE(qAlpha(img.pixel(95, 95)), 0);
        // 50 from the centre is still inside the hole, whose radius is 57.
        QCOMPARE(qAlpha(img.pixel(95 + 50, 95)), 0);
        QCOMPARE(qAlpha(img.pixel(3, 3)), 0);
        // 76 is halfway between 57 and 95, far from the softened edges, so the pixel must be fully
        // opaque.
        QCOMPARE(qAlpha(img.pixel(95 + 76, 95)), 255);
        // The first slice (red, a sixth of the ring) starts at the top going clockwise.
        QCOMPARE(img.pixelColor(95 + 10, 95 - 76).rgb(), QColor(Qt::red).rgb());
        QCOMPARE(img.pixelColor(95 - 10, 95 - 76).rgb(), QColor(Qt::red).rgb());  // the last one is red too
        // The slices sweep 60, 120 and 180 degrees. Blue runs from -30 to 90, so it covers the
        // rightmost point at 0 degrees.
        QCOMPARE(img.pixelColor(95 + 76, 95).rgb(), QColor(Qt::blue).rgb());
    }

    void textoVazioSemDados() {
        LineSeriesChart l;
        // Values without labels count as no data.
        l.setDados({}, {1, 2}, Qt::red);
        QVERIFY(l.vazio());
        QCOMPARE(l.height(), 110);
        // The first series decides: the chart is empty even though the second one has values.
        l.setDados(rotulos(2), {}, Qt::red, std::vector<double>{1, 2});
        QVERIFY(l.vazio());
        l.setDados(rotulos(2), {1, 2}, Qt::red);
        // The height follows the data: 110 while empty, 220 once there is something to plot.
        QCOMPARE(l.height(), 220);

        BarSeriesChart b;
        b.setDados(rotulos(3), {}, Qt::red);
        QVERIFY(b.vazio());
        QCOMPARE(b.height(), 100);
        QCOMPARE(ChartBase::textoVazio(), QStringLiteral("Sem dados no período"));

        // Only the centred text is drawn: no axes, no grid.
        const QImage img = renderizar(b, QSize(600, 100));
        const QRect r = areaPintada(img);
        QVERIFY(!r.isEmpty());
        QVERIFY2(r.left() > 150 && r.right() < 450 && r.top() > 25 && r.bottom() < 75,
                 qPrintable(QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())));
    }

    void valoresNaNNaoQuebramOPintar() {
        // Mixes missing, infinite, negative and huge values. The painting loop below has no pixel
        // checks; what matters is that each chart gets through it.
        const std::vector<double> estranhos{kNaN, 3, kInf, -4, kNaN, 1e300, -kInf, 2};
        LineSeriesChart l;
        l.setDados(rotulos(8), estranhos, QColor::fromRgba(cores::amber), std::vector<double>(8, kNaN));
        BarSeriesChart b;
        // The series lengths differ from the three labels on purpose: one has eight values and the
        // other a single NaN.
        b.setDados(rotulos(3), {{"a", Qt::red, estranhos}, {"b", Qt::blue, {kNaN}}});
        DonutChart d;
        d.setDados(estranhos, {Qt::red});
        // 1.5 is included because a fractional ratio puts logical positions between device pixels.
        for (ChartBase* c : std::initializer_list<ChartBase*>{&l, &b, &d})
            for (double dpr : {1.0, 1.5, 2.0}) renderizar(*c, QSize(1040, 220), dpr);

        LineSeriesChart soNaN;
        soNaN.setDados(rotulos(4), std::vector<double>(4, kNaN), Qt::red);
        // With no finite value at all, the scale is the same as for empty data.
        QCOMPARE(soNaN.escala(), (AxisScale{1, 0.25}));
        renderizar(soNaN, QSize(300, 220));
        // Hovering a NaN point shows only the series that have a value there.
        QVERIFY(soNaN.dica(2).empty());
        // Point 0 is NaN in both series, so the highlight has no value to sit on and must still
        // paint.
        l.destacar(0);
        renderizar(l, QSize(1040, 220));
        b.destacar(BarSeriesChart::Alvo{0, 0});
        renderizar(b, QSize(1040, 220));
        QVERIFY(b.dica({0, 0}).empty());
    }

    void dicaDaLinha() {
        LineSeriesChart c;
        const QColor amber = QColor::fromRgba(cores::amber);
        c.setDados({"01", "02", "03"},
                   {{"Real", amber, {1, 12.5, kNaN}}, {"Previsto", QColor::fromRgba(0xFF0D0D0D), {2, 3, 4}}});
        // One row per series, in the series' colour. The near-black one is swapped for a light
        // grey in the tooltip, while amber stays as it is.
        QCOMPARE(c.dica(1), (std::vector<LinhaDica>{{"02: 12,5", amber}, {"02: 3", QColor::fromRgba(0xFFF4F4F6)}}));
        QCOMPARE(c.dica(2), (std::vector<LinhaDica>{{"03: 4", QColor::fromRgba(0xFFF4F4F6)}}));
        // 1.6 rounds to index 2; positions outside the list are clamped to its first or last
        // label.
        QCOMPARE(rotuloMaisProximo({"a", "b", "c"}, 1.6), QStringLiteral("c"));
        QCOMPARE(rotuloMaisProximo({"a", "b", "c"}, -3), QStringLiteral("a"));
        QCOMPARE(rotuloMaisProximo({"a", "b", "c"}, 99), QStringLiteral("c"));
        QCOMPARE(corTextoDica(QColor(Qt::white)), QColor(Qt::white));
    }

    void dicaDaBarra() {
        BarSeriesChart c;
        c.setDados({"06", "07"}, {3, 12.5, 4}, Qt::red);  // one value more than labels
        QCOMPARE(c.dica({1, 0}), (std::vector<LinhaDica>{{"Dia 07: 12,5", QColor(Qt::white)}}));
        // Index 2 has a value but no label, so only the value is shown, without the day prefix.
        QCOMPARE(c.dica({2, 0}), (std::vector<LinhaDica>{{"4", QColor(Qt::white)}}));
        // A group or a series that doesn't exist gives an empty tooltip.
        QVERIFY(c.dica({5, 0}).empty());
        QVERIFY(c.dica({0, 3}).empty());
    }

    void passarOMouseDestaca() {
        QWidget janela;
        janela.resize(640, 240);
        auto* l = new LineSeriesChart(&janela);
        l->setGeometry(0, 0, 640, 220);
        l->setDados(rotulos(5), {1, 2, 3, 4, 5}, Qt::red);
        janela.show();
        // Mouse moves only reach the widgets reliably once the window is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        const QRectF area = areaPlotagem(QSizeF(l->size()), kFolgaDireitaLinha);
        // Five points make four gaps, so index 3 lies at three quarters of the plot width. The
        // right margin passed here must be the one the line chart uses, or the computed x would
        // miss the point.
        const double x3 = area.left() + area.width() * 3 / 4;
        // Aims 5 pixels beside the point to show that the nearest one is picked without an exact
        // hit.
        QTest::mouseMove(l, QPoint(qRound(x3 + 5), 100));
        QTRY_COMPARE(l->indiceDestacado(), std::optional<int>(3));
        QCOMPARE(l->dica(3).front().texto, QStringLiteral("04: 4"));

        auto* b = new BarSeriesChart(&janela);
        b->setGeometry(0, 0, 640, 200);
        b->setDados(rotulos(4), {{"a", Qt::red, {1, 2, 3, 4}}, {"b", Qt::blue, {4, 3, 2, 1}}});
        // Children added after the parent is shown stay hidden until shown themselves. This one is
        // also stacked above the line chart, so it receives the next mouse move.
        b->show();
        // Group 2, series 1: the third value of "b", which is 2.
        const QRectF segunda = *b->barra(QSizeF(b->size()), 2, 1);
        QTest::mouseMove(b, segunda.center().toPoint());
        QTRY_COMPARE(b->destacada(), std::optional<BarSeriesChart::Alvo>(BarSeriesChart::Alvo{2, 1}));
        QCOMPARE(b->dica(*b->destacada()).front().texto, QStringLiteral("Dia 03: 2"));
    }

    void transicaoDe150msLinear() {
        // Halfway, 0 to 10 gives 5 and 10 to 20 gives 15. The third value has no old counterpart
        // and grows from zero, so 30 gives 15 too.
        QCOMPARE(interpolar(std::vector<double>{0, 10}, std::vector<double>{10, 20, 30}, 0.5),
                 (std::vector<double>{5, 15, 15}));
        const auto comNaN = interpolar(std::vector<double>{kNaN, 4}, std::vector<double>{2, kNaN}, 0.5);
        // A value that was missing before appears at its new value at once, as there is nothing to
        // blend from; one that becomes missing is NaN straight away.
        QCOMPARE(comNaN[0], 2.0);
        QVERIFY(std::isnan(comNaN[1]));

        BarSeriesChart c;
        c.setDados(rotulos(3), {1, 2, 3}, Qt::red);
        QVERIFY(!c.emTransicao());  // the first data appears at once
        c.setDados(rotulos(3), {3, 2, 1}, Qt::red);
        QVERIFY(c.emTransicao());
        // Keeps the event loop running until the animation has finished.
        QTRY_VERIFY(!c.emTransicao());
        c.setDados({}, {}, Qt::red);
        QVERIFY(!c.emTransicao());  // nothing to move to
    }

    // pos and esperado are logical coordinates, and esperado is the centre of the line. At 100% a
    // 1 pixel line centred on 10.5 covers exactly the pixel from 10 to 11; centred on 10 it would
    // blur over two.
    void linhasDaGradeNosPixels_data() {
        QTest::addColumn<double>("pos");
        QTest::addColumn<double>("dpr");
        QTest::addColumn<double>("esperado");
        QTest::addColumn<double>("largura");
        QTest::newRow("100%") << 10.0 << 1.0 << 10.5 << 1.0;
        QTest::newRow("100% fracionado") << 10.7 << 1.0 << 10.5 << 1.0;
        // The line is 2 device pixels wide, 2 / 1.5 in logical units. 10.2 is 15.3 in device
        // pixels, and the centre moves to 15, which puts the edges on 14 and 16.
        QTest::newRow("150%") << 10.2 << 1.5 << 10.0 << 2.0 / 1.5;
        // 10.3 is 20.6 in device pixels. The centre moves to 21, so the edges fall on 20 and 22.
        QTest::newRow("200%") << 10.3 << 2.0 << 10.5 << 1.0;
    }
    void linhasDaGradeNosPixels() {
        QFETCH(double, pos);
        QFETCH(double, dpr);
        QFETCH(double, esperado);
        QFETCH(double, largura);
        const LinhaNitida l = linhaNitida(pos, dpr);
        QCOMPARE(l.pos, esperado);
        QCOMPARE(l.largura, largura);
        // Both edges of the line fall on device pixel boundaries.
        const double borda = (l.pos - l.largura / 2) * dpr;
        QCOMPARE(borda, std::round(borda));
    }
};

QTEST_MAIN(TstCharts)
#include "tst_charts.moc"
