#include "widgets/page_list.h"

#include <QEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>

namespace portiva {

// ---------------------------------------------------------------- PageList

PageList::PageList(const QList<QWidget*>& itens, QWidget* parent) : QScrollArea(parent) {
    setObjectName(QStringLiteral("lista-pagina"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    auto* conteudo = new QWidget;
    conteudo->setAutoFillBackground(false);
    lista_ = new QVBoxLayout(conteudo);
    lista_->setContentsMargins(16, 16, 16, 24);
    lista_->setSpacing(16);
    lista_->addStretch(1);
    setWidget(conteudo);
    for (auto* i : itens) adicionar(i);
}

void PageList::adicionar(QWidget* item) {
    lista_->insertWidget(lista_->count() - 1, item);
}

bool PageList::viewportEvent(QEvent* e) {
    // Mouse presses that no child took arrive here: dragging scrolls, and a
    // drag past the top turns into a pull.
    switch (e->type()) {
        case QEvent::MouseButtonPress: {
            auto* m = static_cast<QMouseEvent*>(e);
            if (m->button() != Qt::LeftButton) break;
            pressionado_ = true;
            arrastando_ = false;
            inicio_ = m->position().toPoint();
            valorInicial_ = verticalScrollBar()->value();
            puxao_ = 0;
            return true;
        }
        case QEvent::MouseMove: {
            auto* m = static_cast<QMouseEvent*>(e);
            if (!pressionado_) break;
            const int dy = m->position().toPoint().y() - inicio_.y();
            if (!arrastando_ && std::abs(dy) < 6) return true;
            if (!arrastando_) viewport()->setCursor(Qt::ClosedHandCursor);
            arrastando_ = true;
            const int alvo = valorInicial_ - dy;
            verticalScrollBar()->setValue(alvo);
            const double puxao = alvo < 0 ? -alvo * 0.5 : 0.0;  // resistance past the top
            if (puxao != puxao_) {
                puxao_ = puxao;
                Q_EMIT puxando(puxao_);
            }
            return true;
        }
        case QEvent::MouseButtonRelease: {
            if (!pressionado_) break;
            pressionado_ = false;
            if (arrastando_) viewport()->unsetCursor();
            arrastando_ = false;
            const bool disparou = puxao_ >= kLimiarPuxar;
            if (puxao_ > 0) {
                puxao_ = 0;
                Q_EMIT puxando(0);
            }
            if (disparou) Q_EMIT puxou();
            return true;
        }
        default:
            break;
    }
    return QScrollArea::viewportEvent(e);
}

}  // namespace portiva
