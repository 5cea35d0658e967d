/*
 * Shows a page whose data loads in the background: a progress indicator first, then the content or
 * a failure message. A load opens with iniciar and closes through concluirComConteudo or
 * concluirComFalha, which replace the page in the stack and let mostrar pick the visible one from
 * estado_. PageList turns a drag past its top into puxando and puxou; the body answers by moving
 * its round indicator and running onRefresh_.
 */
#include "widgets/common_async.h"

#include "widgets/common.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QShortcut>
#include <QStackedLayout>
#include <QTimer>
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

// The stretch added by the constructor must stay last, so items go in just before it: with three
// items count() is 4 and the new one takes index 3.
void PageList::adicionar(QWidget* item) { lista_->insertWidget(lista_->count() - 1, item); }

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
        // Accepting the press makes Qt send the following moves and the release here too.
        return true;
    }
    case QEvent::MouseMove: {
        auto* m = static_cast<QMouseEvent*>(e);
        if (!pressionado_) break;
        const int dy = m->position().toPoint().y() - inicio_.y();
        // Under 6 pixels it still counts as a click. Once arrastando_ is set the threshold no
        // longer applies, so dragging back to the start keeps scrolling.
        if (!arrastando_ && std::abs(dy) < 6) return true;
        if (!arrastando_) viewport()->setCursor(Qt::ClosedHandCursor);
        arrastando_ = true;
        // Measured from the press, not from the last move. Starting at 30 and dragging down 110
        // gives -80: the bar stops at its minimum and the pull becomes 40.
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
        // Decided before puxao_ is cleared below. puxando(0) goes out ahead of puxou, so the
        // indicator hides first and the refresh then places it anew.
        const bool disparou = puxao_ >= kLimiarPuxar;
        if (puxao_ > 0) {
            puxao_ = 0;
            Q_EMIT puxando(0);
        }
        if (disparou) Q_EMIT puxou();
        return true;
    }
    default: break;
    }
    return QScrollArea::viewportEvent(e);
}

// ---------------------------------------------------------------- BarraProgresso

BarraProgresso::BarraProgresso(QWidget* parent) : QWidget(parent), timer_(new QTimer(this)) {
    setObjectName(QStringLiteral("barra-recarga"));
    setFixedHeight(2);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    timer_->setInterval(16);
    connect(timer_, &QTimer::timeout, this, qOverload<>(&QWidget::update));
}

// The timer drives repaints only while the bar is visible.
void BarraProgresso::showEvent(QShowEvent*) { timer_->start(); }
void BarraProgresso::hideEvent(QHideEvent*) { timer_->stop(); }

void BarraProgresso::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // A segment of 40 % of the width sweeping left to right every 1.4 s.
    const double fase = std::fmod(Spinner::agora() / 1400.0, 1.0);
    const double w = width() * 0.4;
    // Starts fully outside the left edge and ends at the right one. With a width of 200 the
    // segment is 80 wide and x runs from -80 to 200, passing 60 at half phase.
    const double x = -w + (width() + w) * fase;
    p.fillRect(QRectF(x, 0, w, height()), QColor::fromRgba(cores::amber));
}

// ---------------------------------------------------------------- AsyncBodyBase

AsyncBodyBase::AsyncBodyBase(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("corpo-assincrono"));
    pilha_ = new QStackedLayout(this);
    pilha_->setContentsMargins(0, 0, 0, 0);
    carregando_ = new LoadingState;
    pilha_->addWidget(carregando_);

    // The bar and the indicator are children of the body but not pages of the stack, so they float
    // over the current page and are positioned by hand.
    barra_ = new BarraProgresso(this);
    barra_->hide();
    indicador_ = new Spinner(36, 2.5, fixa(QColor(Qt::black)), this);
    indicador_->setObjectName(QStringLiteral("indicador-atualizar"));
    indicador_->setFundo(fixa(cores::amber));
    indicador_->hide();

    auto* atalho = new QShortcut(QKeySequence::Refresh, this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(atalho, &QShortcut::activated, this, [this] {
        if (estado_ == Estado::Dados) executarAtualizacao();
        else if (estado_ == Estado::Falha && onRetry_) onRetry_();
    });
}

// Leaves estado_ alone, so a reload keeps the current page on show. The number returned grows with
// each load and tells a newer one from an older; the concluir methods do not check it.
quint64 AsyncBodyBase::iniciar() {
    rodando_ = true;
    mostrar();
    return ++geracao_;
}

void AsyncBodyBase::concluirComFalha(std::exception_ptr erro) {
    rodando_ = false;
    falha_ = erro;
    estado_ = Estado::Falha;
    auto* novo = new ErrorState(erro, [this] {
        if (onRetry_) onRetry_();
    });
    if (erro_) {
        pilha_->removeWidget(erro_);
        // Deletion is deferred because this call may come from the old message's own retry button,
        // whose click handler is still running.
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
}

void AsyncBodyBase::concluirComConteudo(QWidget* conteudo) {
    rodando_ = false;
    falha_ = nullptr;
    estado_ = Estado::Dados;
    // Keep the reader's place when the same kind of page is rebuilt.
    int rolagem = -1;
    if (conteudo_) {
        auto* lista = qobject_cast<PageList*>(conteudo_);
        if (!lista) lista = conteudo_->findChild<PageList*>();
        // Must be read before the old page leaves; -1 means there was no list to restore from.
        if (lista) rolagem = lista->verticalScrollBar()->value();
        pilha_->removeWidget(conteudo_);
        conteudo_->deleteLater();
    }
    if (erro_) {
        pilha_->removeWidget(erro_);
        erro_->deleteLater();
        erro_ = nullptr;
    }
    // A null page becomes an empty widget, so the Dados state has something to show.
    conteudo_ = conteudo ? conteudo : new QWidget;
    pilha_->addWidget(conteudo_);
    auto* lista = qobject_cast<PageList*>(conteudo_);
    if (!lista) lista = conteudo_->findChild<PageList*>();
    if (lista) {
        connect(lista, &PageList::puxando, this, [this](double d) {
            if (!atualizando_) posicionarIndicador(d);
        });
        connect(lista, &PageList::puxou, this, [this] { executarAtualizacao(); });
        if (rolagem > 0) {
            QPointer<PageList> alvo(lista);
            // Waits for the event loop: until the new list is laid out its scroll range is too
            // short and the value would be clamped.
            QTimer::singleShot(0, lista, [alvo, rolagem] {
                if (alvo) alvo->verticalScrollBar()->setValue(rolagem);
            });
        }
    }
    mostrar();
}

void AsyncBodyBase::mostrar() {
    switch (estado_) {
    case Estado::Carregando: pilha_->setCurrentWidget(carregando_); break;
    case Estado::Falha: pilha_->setCurrentWidget(erro_); break;
    case Estado::Dados: pilha_->setCurrentWidget(conteudo_); break;
    }
    // Only for a reload over existing content; a first load already shows its own page.
    barra_->setVisible(estado_ == Estado::Dados && rodando_);
    barra_->setGeometry(0, 0, width(), 2);
    barra_->raise();
    indicador_->raise();
    Q_EMIT estadoMudou();
}

void AsyncBodyBase::posicionarIndicador(double distancia) {
    if (distancia <= 0) {
        indicador_->hide();
        return;
    }
    // The pull sets the indicator's lower edge, capped at 96. At a height of 36, a pull of 20
    // gives y = -16, partly hidden above the top.
    const double y = qMin(distancia, 96.0) - indicador_->height();
    indicador_->move((width() - indicador_->width()) / 2, qRound(y));
    indicador_->show();
    indicador_->raise();
}

QCoro::Task<> AsyncBodyBase::executarAtualizacao() {
    if (atualizando_ || !onRefresh_) co_return;
    // The body can be destroyed while the refresh is awaited, so self is tested before members are
    // touched again.
    QPointer<AsyncBodyBase> self(this);
    atualizando_ = true;
    posicionarIndicador(16 + indicador_->height());
    // An exception must not escape here, or atualizando_ would stay true and block later
    // refreshes.
    try {
        auto tarefa = onRefresh_();
        co_await std::move(tarefa);
    } catch (...) {
        // The body shows the failure of the load itself.
    }
    if (!self) co_return;
    atualizando_ = false;
    posicionarIndicador(0);
}

void AsyncBodyBase::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    barra_->setGeometry(0, 0, width(), 2);
    if (indicador_->isVisible()) indicador_->move((width() - indicador_->width()) / 2, indicador_->y());
}

}  // namespace portiva
