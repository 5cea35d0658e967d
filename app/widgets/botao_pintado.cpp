/*
 * Measures and paints a button from an Estilo value. sizeHint() and paintEvent() add up the same
 * pieces (padding, icon slot, gap, text and trailing icon) and share ladoIcone() and
 * larguraFinal(), so a change to the layout in one needs the same change in the other. Setters
 * that alter a piece call updateGeometry() as well as update(). While busy, a timer repaints and
 * the spinner takes the place of the icon or of the whole content.
 */
#include "widgets/botao_pintado.h"

#include "widgets/botao_base.h"
#include "widgets/estilo.h"
#include "widgets/icones.h"
#include "widgets/medidas.h"
#include "widgets/spinner.h"
#include "widgets/tema.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

namespace portiva {

BotaoPintado::Estilo estiloBotaoAmbar() {
    BotaoPintado::Estilo e;
    e.fundo = fixa(cores::amber);
    e.frente = fixa(QColor(Qt::black));
    e.padX = 20;
    e.padY = 11;
    e.fonte = AppText::fonte(tipo::corpo, QFont::DemiBold);
    return e;
}

BotaoPintado::Estilo estiloBotaoTexto() {
    BotaoPintado::Estilo e;
    e.fundo = fixa(Qt::transparent);
    // Reads the current theme at each call, so a stored Estilo follows a theme switch without
    // being rebuilt.
    e.frente = [](const AppPalette&) {
        return QColor::fromRgba(Tema::atual().escuro() ? cores::amber : cores::amberEscuro);
    };
    e.padX = 14;
    e.padY = 10;
    e.fonte = AppText::fonte(tipo::corpo, QFont::DemiBold);
    return e;
}

BotaoPintado::BotaoPintado(const QString& texto, const QString& icone, Estilo estilo, QWidget* parent)
    : BotaoBase(parent), icone_(icone), estilo_(std::move(estilo)), animacao_(new QTimer(this)) {
    setText(texto);
    setAccessibleName(texto);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    if (estilo_.fonte.family().isEmpty()) estilo_.fonte = AppText::fonte(tipo::corpo, QFont::DemiBold);
    animacao_->setInterval(16);
    connect(animacao_, &QTimer::timeout, this, qOverload<>(&QWidget::update));
}

void BotaoPintado::setEstilo(Estilo estilo) {
    estilo_ = std::move(estilo);
    if (estilo_.fonte.family().isEmpty()) estilo_.fonte = AppText::fonte(tipo::corpo, QFont::DemiBold);
    updateGeometry();
    update();
}

// An unchanged text returns early and costs no new layout. Calling the inherited setText()
// directly would leave the accessible name behind.
void BotaoPintado::setTexto(const QString& texto) {
    if (texto == text()) return;
    setText(texto);
    setAccessibleName(texto);
    updateGeometry();
    update();
}

void BotaoPintado::setIcone(const QString& icone) {
    icone_ = icone;
    updateGeometry();
    update();
}

void BotaoPintado::setOcupado(bool ocupado) {
    if (ocupado_ == ocupado) return;
    ocupado_ = ocupado;
    if (ocupado_)
        animacao_->start();
    else
        animacao_->stop();
    // Busy can change the width: with the default style, a button with text but no icon gains 18 +
    // 8 = 26 pixels.
    updateGeometry();
    update();
}

double BotaoPintado::larguraFinal() const {
    return estilo_.iconeFinal.isEmpty() ? 0 : estilo_.espacoIconeFinal + estilo_.tamanhoIconeFinal;
}

double BotaoPintado::ladoIcone() const {
    // A spinner sized by indicadorNoIcone keeps the icon's slot, so nothing moves; otherwise the
    // slot becomes 18, which narrows a button with a 19-pixel icon by 1.
    return ocupado_ && estilo_.indicadorNoIcone <= 0 ? 18 : estilo_.tamanhoIcone;
}

// With the default style, an icon and a text 60 wide, the width is 60 + 36 + 18 + 8 = 122. If the
// font is 17 high, the 18-pixel icon sets the height: 18 + 20 = 38. Fractions round up, so the
// text still fits.
QSize BotaoPintado::sizeHint() const {
    const QFontMetricsF fm(estilo_.fonte);
    const bool temIcone = ocupado_ || !icone_.isEmpty();
    const double lado = ladoIcone();
    double w = fm.horizontalAdvance(text()) + 2 * estilo_.padX + larguraFinal();
    if (temIcone) w += lado + (text().isEmpty() ? 0 : estilo_.espacoIcone);
    double conteudo = qMax(fm.height(), temIcone ? lado : 0.0);
    if (!estilo_.iconeFinal.isEmpty()) conteudo = qMax<double>(conteudo, estilo_.tamanhoIconeFinal);
    const double h = qMax<double>(conteudo, estilo_.alturaConteudo) + 2 * estilo_.padY;
    return {qCeil(w), qCeil(h)};
}

QSize BotaoPintado::minimumSizeHint() const {
    const QSize s = sizeHint();
    if (estilo_.corte == Qt::ElideNone || text().isEmpty()) return s;
    const QFontMetricsF fm(estilo_.fonte);
    const bool temIcone = ocupado_ || !icone_.isEmpty();
    double w = 2 * estilo_.padX + fm.horizontalAdvance(QStringLiteral("…")) + larguraFinal();
    if (temIcone) w += ladoIcone() + estilo_.espacoIcone;
    // A text narrower than the ellipsis would make the minimum exceed the hint, hence qMin.
    return {qMin(s.width(), qCeil(w)), s.height()};
}

void BotaoPintado::paintEvent(QPaintEvent*) {
    const AppPalette& pal = Tema::atual().pal();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool ativo = isEnabled();
    // Strokes are centred on their path, so half the outline's width is kept free on each side. A
    // style with only contornoFoco reserves it too, so the shape does not move when focus comes.
    const double meioTraco = estilo_.contorno || estilo_.contornoFoco ? estilo_.espessuraContorno / 2 : 0.5;
    const QRectF r = QRectF(rect()).adjusted(meioTraco, meioTraco, -meioTraco, -meioTraco);
    const double raio = estilo_.raio < 0 ? r.height() / 2 : estilo_.raio;
    QPainterPath forma;
    forma.addRoundedRect(r, raio, raio);

    QColor fundo = isDown() && estilo_.fundoPressionado ? estilo_.fundoPressionado(pal) : estilo_.fundo(pal);
    QColor frente = estilo_.frente(pal);
    if (!ativo) {
        fundo.setAlphaF(fundo.alphaF() * kOpacidadeFundoDesativado);
        frente.setAlphaF(frente.alphaF() * kOpacidadeTextoDesativado);
    }
    p.fillPath(forma, fundo);
    if (estilo_.veu) p.fillPath(forma, veuDeEstado(estilo_.frente(pal)));
    const bool focoNoContorno = mostrarAnel() && estilo_.contornoFoco;
    if (estilo_.contorno || focoNoContorno) {
        p.setPen(QPen(focoNoContorno ? estilo_.contornoFoco(pal) : estilo_.contorno(pal), estilo_.espessuraContorno));
        p.drawPath(forma);
    }
    if (mostrarAnel() && !estilo_.contornoFoco) {
        // Keyboard focus ring inside the shape, in the text colour of the look.
        QColor anel = frente;
        anel.setAlphaF(1.0);  // the text's own contrast on the fill
        p.setPen(QPen(anel, 2));
        // The radius drops by the same 2 pixels as the inset, which keeps the ring parallel to the
        // edge; qMax stops it going negative when the corners are nearly square.
        p.drawRoundedRect(r.adjusted(2, 2, -2, -2), qMax(0.0, raio - 2), qMax(0.0, raio - 2));
    }

    // Returns after the fill, outline and ring are drawn, so only the content gives way. A side of
    // 18 gives a stroke of 18 / 9 = 2.
    if (ocupado_ && estilo_.indicadorSozinho > 0) {
        const double lado = estilo_.indicadorSozinho;
        const QRectF area((width() - lado) / 2, (height() - lado) / 2, lado, lado);
        Spinner::pintar(p, area, lado / 9, estilo_.frente(pal), Spinner::agora());
        return;
    }
    const QFontMetricsF fm(estilo_.fonte);
    const bool temIcone = ocupado_ || !icone_.isEmpty();
    const double lado = ladoIcone();
    const double espacoIcone = temIcone ? lado + (text().isEmpty() ? 0 : estilo_.espacoIcone) : 0;
    QString texto = text();
    // Elides to what the other pieces leave: at width 150, with padX 18, an icon of 18 and a gap
    // of 8, the text gets 150 - 36 - 26 = 88.
    if (estilo_.corte != Qt::ElideNone)
        texto = fm.elidedText(texto, estilo_.corte,
                              qMax(0.0, width() - 2 * estilo_.padX - espacoIcone - larguraFinal()));
    const double largTexto = fm.horizontalAdvance(texto);
    const double total = largTexto + espacoIcone + larguraFinal();
    double x = estilo_.alinhamento & Qt::AlignLeft ? estilo_.padX : (width() - total) / 2;
    QColor corIcone = estilo_.corIcone ? estilo_.corIcone(pal) : frente;
    // frente is already faded when disabled, so only a separate icon colour is faded here; without
    // the first test the shared colour would fade twice.
    if (estilo_.corIcone && !ativo) corIcone.setAlphaF(corIcone.alphaF() * kOpacidadeTextoDesativado);
    if (temIcone) {
        const QRectF areaIcone(x, (height() - lado) / 2, lado, lado);
        if (ocupado_ && estilo_.indicadorNoIcone > 0) {
            const double s = estilo_.indicadorNoIcone;
            const QRectF area(areaIcone.center().x() - s / 2, areaIcone.center().y() - s / 2, s, s);
            Spinner::pintar(p, area, 2, frente, Spinner::agora());
        } else if (ocupado_) {
            Spinner::pintar(p, areaIcone, 2, frente, Spinner::agora());
        } else {
            desenharIcone(p, areaIcone, icone_, corIcone);
        }
        x += lado + estilo_.espacoIcone;
    }
    p.setFont(estilo_.fonte);
    p.setPen(frente);
    // The extra pixel is slack for a fractional width, since drawText clips to its rectangle.
    p.drawText(QRectF(x, 0, largTexto + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, texto);
    if (!estilo_.iconeFinal.isEmpty()) {
        const double lf = estilo_.tamanhoIconeFinal;
        desenharIcone(p, QRectF(x + largTexto + estilo_.espacoIconeFinal, (height() - lf) / 2, lf, lf),
                      estilo_.iconeFinal, corIcone);
    }
}

}  // namespace portiva
