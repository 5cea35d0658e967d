/*
 * Shows one tinted icon at a fixed square size. The colour is kept as a function of the palette
 * and resolved at each paint, so a repaint is enough to pick up another theme.
 */
#include "widgets/icone_widget.h"

#include "widgets/estilo.h"
#include "widgets/icones.h"
#include "widgets/tema.h"

#include <QPainter>

namespace portiva {

// ---------------------------------------------------------------- IconeWidget

IconeWidget::IconeWidget(const QString& icone, int lado, CorTema cor, QWidget* parent)
    : QWidget(parent), icone_(icone), lado_(lado), cor_(std::move(cor)) {
    setFixedSize(lado, lado);
    // Mouse events pass to what lies beneath, so an icon laid over a button doesn't swallow its
    // clicks.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    repintarComTema(this);
}

void IconeWidget::setIcone(const QString& icone) {
    icone_ = icone;
    update();
}

void IconeWidget::setCor(CorTema cor) {
    cor_ = std::move(cor);
    update();
}

QColor IconeWidget::corAtual() const {
    return cor_(Tema::atual().pal());
}

void IconeWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    desenharIcone(p, rect(), icone_, corAtual());
}

}  // namespace portiva
