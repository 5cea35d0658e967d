/*
 * Moves a spinner along with a list's pull and keeps it visible while a refresh coroutine runs.
 * acompanhar connects the list's signals to posicionar and to the caller's action, while executar
 * is started separately. The two meet in atualizando_: while it is set, pulls don't move the
 * spinner and a second executar returns at once.
 */
#include "widgets/indicador_puxar.h"

#include "widgets/estilo.h"
#include "widgets/page_list.h"
#include "widgets/spinner.h"
#include "widgets/tema.h"

#include <QEvent>
#include <QPointer>

namespace portiva {

IndicadorPuxar::IndicadorPuxar(QWidget* hospedeiro) : QObject(hospedeiro), hospedeiro_(hospedeiro) {
    spinner_ = new Spinner(36, 2.5, fixa(QColor(Qt::black)), hospedeiro);
    spinner_->setObjectName(QStringLiteral("indicador-atualizar"));
    spinner_->setFundo(fixa(cores::amber));
    spinner_->hide();
    hospedeiro->installEventFilter(this);
}

void IndicadorPuxar::acompanhar(PageList* lista, std::function<void()> aoPuxar) {
    connect(lista, &PageList::puxando, this, [this](double d) {
        if (!atualizando_) posicionar(d);
    });
    connect(lista, &PageList::puxou, this, [acao = std::move(aoPuxar)] { acao(); });
}

QCoro::Task<> IndicadorPuxar::executar(std::function<QCoro::Task<>()> atualizar) {
    if (atualizando_ || !atualizar) co_return;
    // This object may be destroyed while the coroutine is suspended, so self is checked before
    // members are touched again.
    QPointer<IndicadorPuxar> self(this);
    atualizando_ = true;
    posicionar(16 + spinner_->height());
    try {
        auto tarefa = atualizar();
        co_await std::move(tarefa);
    } catch (...) {
        // The page shows the failure of the refresh itself.
    }
    if (!self) co_return;
    atualizando_ = false;
    posicionar(0);
}

void IndicadorPuxar::posicionar(double distancia) {
    if (distancia <= 0) {
        spinner_->hide();
        return;
    }
    // A pull of 20 with a 36 px spinner gives -16, so the disc slides in from above the top edge.
    const double y = qMin(distancia, 96.0) - spinner_->height();
    spinner_->move((hospedeiro_->width() - spinner_->width()) / 2, qRound(y));
    spinner_->show();
    spinner_->raise();
}

bool IndicadorPuxar::eventFilter(QObject* o, QEvent* e) {
    if (o == hospedeiro_ && e->type() == QEvent::Resize && spinner_->isVisible())
        spinner_->move((hospedeiro_->width() - spinner_->width()) / 2, spinner_->y());
    return QObject::eventFilter(o, e);
}

}  // namespace portiva
