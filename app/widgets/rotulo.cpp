/*
 * Shows plain text in a theme colour and decides what happens when its space is too narrow. In the
 * default mode QLabel does the painting, with the colour aplicarCor() puts in the palette; in the
 * shrinking and cutting modes paintEvent() draws the text itself and asks cor_ directly. The size
 * hints branch on the same modes, so they and the painting must change together.
 */
#include "widgets/rotulo.h"

#include "widgets/estilo.h"
#include "widgets/tema.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextDocument>
#include <QtMath>

namespace portiva {

QString dicaSimples(const QString& texto) {
    // Converting an empty text would still give paragraph tags, and so a tooltip with nothing in
    // it.
    if (texto.isEmpty()) return {};
    return Qt::convertFromPlainText(texto, Qt::WhiteSpaceNormal);
}

// ---------------------------------------------------------------- Rotulo

Rotulo::Rotulo(const QString& texto, const QFont& fonte, CorTema cor, QWidget* parent)
    : QLabel(texto, parent), cor_(std::move(cor)) {
    setFont(fonte);
    setTextFormat(Qt::PlainText);
    // Inside a button a label would inherit the ButtonText role and ignore our colour.
    setForegroundRole(QPalette::WindowText);
    seguirTema(this, [this] { aplicarCor(); });
}

Rotulo::Rotulo(const QString& texto, const QFont& fonte, CorTema cor, Ajuste ajuste, QWidget* parent)
    : Rotulo(texto, fonte, std::move(cor), parent) {
    ajuste_ = ajuste;
    setAccessibleName(texto);
    if (ajuste_ == Ajuste::Encolhe) {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // Fixed from the font set by the delegated constructor: 21 px gives 23.1, hence 24. A
        // later setFont() does not recompute it, and both size hints report this height.
        setFixedHeight(qCeil(QFontMetricsF(font()).height() * 1.1));
    } else if (ajuste_ == Ajuste::Corta) {
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    }
}

void Rotulo::setTexto(const QString& texto) {
    // The same text changes nothing, so a tooltip set for it stays.
    if (texto == text()) return;
    setText(texto);
    setAccessibleName(texto);
    setToolTip(QString());
    updateGeometry();
    update();
}

QString Rotulo::textoVisivel() const {
    if (ajuste_ != Ajuste::Corta) return text();
    return QFontMetrics(font()).elidedText(text(), Qt::ElideRight, width());
}

void Rotulo::setCor(CorTema cor) {
    cor_ = std::move(cor);
    aplicarCor();
}

void Rotulo::setQuebraNatural() {
    quebraNatural_ = true;
    setWordWrap(true);
    updateGeometry();
}

QSize Rotulo::sizeHint() const {
    if (ajuste_ == Ajuste::Encolhe) return {qCeil(QFontMetricsF(font()).horizontalAdvance(text())), height()};
    if (ajuste_ == Ajuste::Corta) {
        const QFontMetrics fm(font());
        return {fm.horizontalAdvance(text()) + 1, fm.height()};
    }
    if (!quebraNatural_) return QLabel::sizeHint();
    const QMargins m = contentsMargins();
    // The contents margins and the label's own margin are included because heightForWidth() below
    // expects the width of the whole label.
    const int largura = QFontMetrics(font()).horizontalAdvance(text()) + m.left() + m.right() + 2 * margin() + 1;
    return {largura, heightForWidth(largura)};
}

// A minimum width of 0 lets the layout make the label narrower than its text; without it there
// would be no shrinking or cutting to do.
QSize Rotulo::minimumSizeHint() const {
    if (ajuste_ == Ajuste::Encolhe) return {0, height()};
    if (ajuste_ == Ajuste::Corta) return {0, QFontMetrics(font()).height()};
    return QLabel::minimumSizeHint();
}

void Rotulo::paintEvent(QPaintEvent* e) {
    if (ajuste_ == Ajuste::Nenhum) {
        QLabel::paintEvent(e);
        return;
    }
    QPainter p(this);
    p.setFont(font());
    p.setPen(corAtual());
    if (ajuste_ == Ajuste::Corta) {
        p.drawText(rect(), Qt::AlignVCenter | Qt::AlignLeft, textoVisivel());
        return;
    }
    p.setRenderHint(QPainter::TextAntialiasing);
    const QFontMetricsF fm(font());
    const double largura = fm.horizontalAdvance(text());
    if (largura > width() && largura > 0) {
        // Scale down as a whole, keeping the baseline at the same place.
        const double f = width() / largura;
        // Scaling works around the origin, so the origin first moves to the left end of the
        // baseline.
        p.translate(0, (height() - fm.height()) / 2 + fm.ascent());
        p.scale(f, f);
        p.drawText(QPointF(0, 0), text());
    } else {
        p.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, text());
    }
}

QColor Rotulo::corAtual() const {
    return cor_(Tema::atual().pal());
}

void Rotulo::aplicarCor() {
    // Starts from the current palette, so the other roles keep their colours.
    QPalette p = palette();
    p.setColor(QPalette::WindowText, corAtual());
    p.setColor(QPalette::Text, corAtual());
    setPalette(p);
}

}  // namespace portiva
