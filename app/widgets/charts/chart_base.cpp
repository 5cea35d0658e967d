/*
 * Holds the data and transition state of the painted charts and draws their axes, tooltip and
 * empty text. New data first turns what is on screen into the starting point, then replaces the
 * series and the scale, and finally starts an animation that takes the progress from 0 to 1. Each
 * step asks for a repaint, and the shown values and axis top are blended from start and target at
 * that progress. Subclasses do the drawing and decide when their series count as empty, which in
 * turn selects the height and the accessible text.
 */
#include "widgets/charts/chart_base.h"

#include "core/format.h"
#include "widgets/acessibilidade.h"
#include "widgets/estilo.h"
#include "widgets/medidas.h"
#include "widgets/tema.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace portiva {

using namespace charts;

ChartBase::ChartBase(QWidget* parent) : QWidget(parent) {
    definirPapel(this, QAccessible::Chart);
    anim_.setDuration(kDuracaoTransicaoMs);
    anim_.setEasingCurve(QEasingCurve::Linear);
    anim_.setStartValue(0.0);
    anim_.setEndValue(1.0);
    connect(&anim_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        progresso_ = v.toDouble();
        update();
    });
    repintarComTema(this);
}

// Stopping the animation leaves its value where it was, so the end state is set by hand.
void ChartBase::concluirTransicao() {
    anim_.stop();
    progresso_ = 1;
    update();
}

void ChartBase::setTitulo(const QString& titulo) {
    titulo_ = titulo;
    atualizarTextoAlternativo();
}

// An empty chart is described by the same text it displays, after the title if there is one.
void ChartBase::atualizarTextoAlternativo() {
    QString valores = valoresEmTexto();
    if (valores.isEmpty()) valores = textoVazio();
    setAccessibleName(titulo_.isEmpty() ? valores : titulo_ + QStringLiteral(": ") + valores);
}

void ChartBase::iniciarTransicao(bool animar) {
    atualizarTextoAlternativo();
    // start() does nothing on an animation that is already running, so it is stopped first to make
    // new data begin again from 0.
    anim_.stop();
    progresso_ = animar ? 0 : 1;
    if (animar) anim_.start();
    update();
}

SeriesChart::SeriesChart(int altura, int alturaVazio, QWidget* parent)
    : ChartBase(parent), altura_(altura), alturaVazio_(alturaVazio) {
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(alturaVazio_);  // no data yet
}

void SeriesChart::setDados(const QStringList& labels, std::vector<double> valores, QColor cor,
                           std::optional<std::vector<double>> valores2, QColor cor2) {
    std::vector<SerieGrafico> series;
    series.push_back({QString(), cor, std::move(valores)});
    // What counts is whether the second list was given, not whether it holds values: an empty one
    // still adds a series.
    if (valores2) series.push_back({QString(), cor2, std::move(*valores2)});
    setDados(labels, std::move(series));
}

void SeriesChart::setDados(const QStringList& labels, std::vector<SerieGrafico> series) {
    for (SerieGrafico& s : series)
        if (!s.cor.isValid()) s.cor = Qt::black;

    // Judged on the incoming series, because vazio() would still look at the old ones here.
    const bool novoVazio = labels.isEmpty() || semValores(series);
    // A transition needs data on both sides: the first data set, and any change to or from empty,
    // shows at once.
    const bool animar = temDados_ && !novoVazio;
    if (animar) {
        // Start from what is on screen now, even in the middle of a transition.
        const double t = progresso();
        std::vector<std::vector<double>> de;
        // series_, de_ and escala_ still hold the previous data here, so this must run before they
        // are replaced. A series with no recorded start is blended from an empty list.
        for (size_t s = 0; s < series_.size(); ++s)
            de.push_back(interpolar(s < de_.size() ? de_[s] : std::vector<double>{}, series_[s].valores, t));
        // If the top was moving from 10 to 20 and is halfway, the new start is 15; a new scale
        // ending at 30 then runs from 15 to 30. At rest the progress is 1 and the start is simply
        // the old top.
        maximoDe_ = maximoDe_ + (escala_.maximo - maximoDe_) * t;
        de_ = std::move(de);
    } else {
        de_.clear();
    }

    labels_ = labels;
    series_ = std::move(series);
    std::vector<double> todos;
    for (const SerieGrafico& s : series_) todos.insert(todos.end(), s.valores.begin(), s.valores.end());
    // One scale covers the values of all series together, so they can be compared on the same
    // axis.
    escala_ = niceScale(todos);
    if (!animar) maximoDe_ = escala_.maximo;
    temDados_ = !novoVazio;
    // Subclasses drop state tied to the old data, such as a highlighted index, before the next
    // repaint can use it.
    dadosTrocados();
    ajustarAltura();
    iniciarTransicao(animar);
}

QString SeriesChart::valoresEmTexto() const {
    if (vazio()) return QString();
    QStringList itens;
    for (qsizetype i = 0; i < labels_.size(); ++i) {
        QStringList valores;
        for (const SerieGrafico& s : series_) {
            const auto k = static_cast<size_t>(i);
            // A series shorter than the labels and a value that is not finite are both read out as
            // missing, so each label keeps its entry.
            const QString v = k < s.valores.size() && std::isfinite(s.valores[k]) ? fmtValor(s.valores[k])
                                                                                  : QStringLiteral("sem dado");
            valores << (series_.size() > 1 && !s.nome.isEmpty() ? s.nome + QLatin1Char(' ') + v : v);
        }
        // With two named series an entry reads like "01/12 A 36 e B 39"; a lone series is read
        // without its name.
        itens << labels_[i] + QLatin1Char(' ') + valores.join(QStringLiteral(" e "));
    }
    return itens.join(QStringLiteral(", "));
}

std::vector<double> SeriesChart::valoresMostrados(size_t s) const {
    const double t = progresso();
    // At rest the target values are returned as they are, with no blending.
    if (t >= 1) return series_[s].valores;
    return interpolar(s < de_.size() ? de_[s] : std::vector<double>{}, series_[s].valores, t);
}

// While the chart is empty the new height is only stored, and takes effect when data arrives.
void SeriesChart::setAltura(int altura) {
    altura_ = altura;
    ajustarAltura();
}

void SeriesChart::ajustarAltura() {
    setFixedHeight(vazio() ? alturaVazio_ : altura_);
}

QSize SeriesChart::sizeHint() const {
    return {480, vazio() ? alturaVazio_ : altura_};
}

void ChartBase::paintEvent(QPaintEvent*) {
    QPainter p(this);
    pintar(p, QSizeF(size()));
}

QFont ChartBase::fonte(const QPaintDevice* dispositivo, double px, int peso) {
    garantirFonte(QStringLiteral("Inter"), peso);
    QFont f(QStringLiteral("Inter"));
    const int dpi = dispositivo && dispositivo->logicalDpiY() > 0 ? dispositivo->logicalDpiY() : 96;
    // Converts pixels to points for this device: 12 px is 9 pt at 96 dpi and 4.5 pt at 192, and
    // both come out 12 pixels high. A null device, or one reporting no resolution, is taken as 96.
    f.setPointSizeF(px * 72.0 / dpi);
    f.setWeight(static_cast<QFont::Weight>(peso));
    return f;
}

void ChartBase::pintarVazio(QPainter& p, const QSizeF& tamanho) {
    p.setFont(fonte(p.device(), kTamanhoVazio));
    p.setPen(Tema::atual().pal().muted);
    p.drawText(QRectF(QPointF(0, 0), tamanho), Qt::AlignCenter, textoVazio());
}

void ChartBase::pintarEixos(QPainter& p, const Mapa& mapa, const AxisScale& escala, const QStringList& labels,
                            double larguraDisponivel, const std::vector<double>& xRotulos) {
    const AppPalette& pal = Tema::atual().pal();
    const double dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    const QRectF& area = mapa.area;

    // During a transition the top moves; keep the lines that are inside it.
    std::vector<double> marcas = marcasEixo(escala);
    // With the top at 15 on its way to 20, a mark at 20 is left out until the top reaches it. The
    // tiny tolerance keeps the topmost mark when rounding puts it just above yMax.
    std::erase_if(marcas, [&](double m) { return m > mapa.yMax * (1 + 1e-9); });

    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    for (double m : marcas) {
        // The line is positioned for the device's pixel ratio and drawn without antialiasing, so
        // it is not smeared over neighbouring pixel rows.
        const LinhaNitida l = linhaNitida(mapa.py(m), dpr);
        QPen caneta(pal.border, l.largura);
        caneta.setCapStyle(Qt::FlatCap);
        p.setPen(caneta);
        p.drawLine(QPointF(area.left(), l.pos), QPointF(area.right(), l.pos));
    }
    p.restore();

    const QFont f = fonte(p.device(), kTamanhoRotulo);
    const QFontMetricsF fm(f, p.device());
    p.setFont(f);
    p.setPen(pal.muted);
    const double alturaTexto = fm.height();
    for (double m : marcas) {
        const QRectF caixa(0, mapa.py(m) - alturaTexto / 2, kFaixaEsquerda - 5, alturaTexto);
        p.drawText(caixa, Qt::AlignRight | Qt::AlignVCenter, axisLabel(m));
    }

    const int n = static_cast<int>(labels.size());
    const int passo = passoRotulos(larguraDisponivel, n);
    const double topo = area.bottom() + kEspacoRotuloInferior;
    // Stops at the shorter of the two lists, so a label without an x position is not drawn.
    for (int i = 0; i < n && i < static_cast<int>(xRotulos.size()); ++i) {
        if (!temRotulo(i, n, passo)) continue;
        const QString& t = labels.at(i);
        const double w = fm.horizontalAdvance(t);
        p.drawText(QRectF(xRotulos[i] - w / 2 - 1, topo, w + 2, alturaTexto), Qt::AlignHCenter | Qt::AlignTop, t);
    }
}

void ChartBase::pintarDica(QPainter& p, const QSizeF& tamanho, QPointF ancora, const std::vector<LinhaDica>& linhas) {
    if (linhas.empty()) return;
    const QFont f = fonte(p.device(), kTamanhoDica, 600);
    const QFontMetricsF fm(f, p.device());
    constexpr double kPadH = 12, kPadV = 8, kDistancia = 10, kRaio = raio::dica;
    double largura = 0;
    for (const LinhaDica& l : linhas) largura = std::max(largura, fm.horizontalAdvance(l.texto));
    const double alturaLinha = fm.height();
    const QSizeF caixa(largura + 2 * kPadH, alturaLinha * linhas.size() + 2 * kPadV);

    double x = ancora.x() - caixa.width() / 2;
    // The inner max keeps the upper limit from going negative when the box is wider than the
    // chart; std::clamp requires the limits in order. Such a box starts at the left edge.
    x = std::clamp(x, 0.0, std::max(0.0, tamanho.width() - caixa.width()));
    double y = ancora.y() - kDistancia - caixa.height();
    // With the anchor at y 30 and a box 40 high, the place above would be -20, so the box goes
    // below at 40, or higher if it would pass the bottom. The next line pins it to the top if the
    // chart is shorter than the box.
    if (y < 0) y = std::min(ancora.y() + kDistancia, tamanho.height() - caixa.height());
    y = std::max(0.0, y);
    const QRectF r(QPointF(x, y), caixa);

    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(kFundoDica));
    p.drawRoundedRect(r, kRaio, kRaio);
    p.setFont(f);
    for (size_t i = 0; i < linhas.size(); ++i) {
        p.setPen(linhas[i].cor);
        // Lines share the width of the longest one and are centred in it.
        p.drawText(QRectF(r.left() + kPadH, r.top() + kPadV + i * alturaLinha, largura, alturaLinha),
                   Qt::AlignHCenter | Qt::AlignVCenter, linhas[i].texto);
    }
    p.restore();
}

}  // namespace portiva
