/*
 * Stacks a loading view, an error view and the built content, and swaps them as loads finish. A
 * load starts in iniciar(), which leaves the last outcome on screen and hands out a number, and
 * ends in one of the concluir methods, which update the state before mostrar() brings the layout
 * in line with it. The concluir methods do not check that number, so the caller must test it with
 * atual() first. Focus is parked on the body before a view is removed and passed on once the new
 * one shows.
 */
#include "widgets/async_body.h"

#include "core/tarefa.h"
#include "widgets/barra_progresso.h"
#include "widgets/error_state.h"
#include "widgets/estilo.h"
#include "widgets/loading_state.h"
#include "widgets/page_list.h"
#include "widgets/spinner.h"
#include "widgets/tema.h"

#include <QApplication>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTimer>

#include <utility>

namespace portiva {

// ---------------------------------------------------------------- AsyncBodyBase

AsyncBodyBase::AsyncBodyBase(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("corpo-assincrono"));
    pilha_ = new QStackedLayout(this);
    pilha_->setContentsMargins(0, 0, 0, 0);
    carregando_ = new LoadingState;
    pilha_->addWidget(carregando_);

    // A child of the body but not in the layout, so it floats over the views and its geometry has
    // to be set by hand.
    barra_ = new BarraProgresso(this);
    barra_->hide();
    indicador_ = new IndicadorPuxar(this);
}

void AsyncBodyBase::atualizarOuTentarDeNovo() {
    if (estado_ == Estado::Dados)
        semAguardar(executarAtualizacao(), "corpo: executarAtualizacao");
    else if (estado_ == Estado::Falha)
        tentarDeNovo();
}

void AsyncBodyBase::tentarDeNovo() {
    // Whatever the retry brings, the user's attention is on the body.
    focarAoConcluir_ = true;
    if (onRetry_) onRetry_();
}

void AsyncBodyBase::focar() {
    if (!isVisible()) return;
    QWidget* vista = pilha_->currentWidget();
    if (vista && vista == conteudo_ && qobject_cast<QAbstractScrollArea*>(vista))
        vista->setFocus(Qt::OtherFocusReason);
    else
        setFocus(Qt::OtherFocusReason);
}

void AsyncBodyBase::segurarFoco() {
    QWidget* foco = QApplication::focusWidget();
    // With the focus elsewhere nothing happens, so a load that finishes in the background does not
    // steal it.
    if (!foco || (foco != this && !isAncestorOf(foco))) return;
    focarAoConcluir_ = true;
    if (foco != this) setFocus(Qt::OtherFocusReason);
}

quint64 AsyncBodyBase::iniciar() {
    rodando_ = true;
    mostrar();
    // Raising the counter makes earlier numbers stale at once: with load 1 still running, starting
    // load 2 turns atual(1) false.
    return ++geracao_;
}

void AsyncBodyBase::concluirComFalha(std::exception_ptr erro) {
    segurarFoco();
    rodando_ = false;
    falha_ = erro;
    estado_ = Estado::Falha;
    auto* novo = new ErrorState(erro, [this] { tentarDeNovo(); });
    if (erro_) {
        pilha_->removeWidget(erro_);
        // Deletion is deferred because the retry callback of this same view may still be on the
        // call stack.
        erro_->deleteLater();
    }
    if (conteudo_) {
        pilha_->removeWidget(conteudo_);
        conteudo_->deleteLater();
        conteudo_ = nullptr;
    }
    erro_ = novo;
    pilha_->addWidget(erro_);
    mostrar();
    if (std::exchange(focarAoConcluir_, false)) focar();
}

void AsyncBodyBase::concluirComConteudo(QWidget* conteudo) {
    // A rebuilt view gives the focus back to the same control, found by its name.
    QString nomeFoco;
    // The name has to be read before segurarFoco() moves the focus to the body.
    if (QWidget* foco = QApplication::focusWidget(); foco && conteudo_ && conteudo_->isAncestorOf(foco))
        nomeFoco = foco->objectName();
    segurarFoco();
    rodando_ = false;
    falha_ = nullptr;
    estado_ = Estado::Dados;
    // Keep the reader's place when the same kind of page is rebuilt.
    int rolagem = -1;
    if (conteudo_) {
        if (auto* lista = qobject_cast<PageList*>(conteudo_)) rolagem = lista->verticalScrollBar()->value();
        pilha_->removeWidget(conteudo_);
        conteudo_->deleteLater();
    }
    if (erro_) {
        pilha_->removeWidget(erro_);
        erro_->deleteLater();
        erro_ = nullptr;
    }
    // A null view becomes an empty widget, so mostrar() has something to select in the Dados
    // state.
    conteudo_ = conteudo ? conteudo : new QWidget;
    pilha_->addWidget(conteudo_);
    if (auto* lista = qobject_cast<PageList*>(conteudo_)) {
        indicador_->acompanhar(lista, [this] { semAguardar(executarAtualizacao(), "corpo: executarAtualizacao"); });
        if (rolagem > 0) {
            QPointer<PageList> alvo(lista);
            // The new list has not been laid out yet, and a scroll bar clamps to its range: 800
            // set now could end up as 0. The zero timer waits for the event loop.
            QTimer::singleShot(0, lista, [alvo, rolagem] {
                if (alvo) alvo->verticalScrollBar()->setValue(rolagem);
            });
        }
    }
    mostrar();
    if (std::exchange(focarAoConcluir_, false)) {
        QWidget* alvo = nomeFoco.isEmpty() ? nullptr : conteudo_->findChild<QWidget*>(nomeFoco);
        if (alvo && alvo->focusPolicy() != Qt::NoFocus && alvo->isEnabled())
            alvo->setFocus(Qt::OtherFocusReason);
        else
            focar();
    }
}

void AsyncBodyBase::concluirNoLugar() {
    rodando_ = false;
    falha_ = nullptr;
    mostrar();
}

void AsyncBodyBase::mostrar() {
    switch (estado_) {
        case Estado::Carregando:
            pilha_->setCurrentWidget(carregando_);
            break;
        case Estado::Falha:
            pilha_->setCurrentWidget(erro_);
            break;
        case Estado::Dados:
            pilha_->setCurrentWidget(conteudo_);
            break;
    }
    // Only a reload over shown data gets the bar; a retry keeps the error view without it.
    barra_->setVisible(estado_ == Estado::Dados && rodando_);
    barra_->setGeometry(0, 0, width(), 2);
    // Making a view current can put it above its siblings, so the overlays are raised afterwards.
    barra_->raise();
    indicador_->spinner()->raise();
    Q_EMIT estadoMudou();
}

QCoro::Task<> AsyncBodyBase::executarAtualizacao() {
    return indicador_->executar(onRefresh_);
}

void AsyncBodyBase::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    barra_->setGeometry(0, 0, width(), 2);
}

}  // namespace portiva
