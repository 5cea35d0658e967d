#include "widgets/rotulo.h"

#include "widgets/estilo.h"
#include "widgets/tema.h"

#include <QFontMetrics>
#include <QTextDocument>

namespace portiva {

QString dicaSimples(const QString& texto) {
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
    if (!quebraNatural_) return QLabel::sizeHint();
    const QMargins m = contentsMargins();
    const int largura = QFontMetrics(font()).horizontalAdvance(text()) + m.left() + m.right() + 2 * margin() + 1;
    return {largura, heightForWidth(largura)};
}

QColor Rotulo::corAtual() const {
    return cor_(Tema::atual().pal());
}

void Rotulo::aplicarCor() {
    QPalette p = palette();
    p.setColor(QPalette::WindowText, corAtual());
    p.setColor(QPalette::Text, corAtual());
    setPalette(p);
}

}  // namespace portiva
