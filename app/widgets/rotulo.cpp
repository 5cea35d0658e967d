#include "widgets/rotulo.h"

#include "widgets/estilo.h"
#include "widgets/tema.h"

namespace portiva {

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
