/*
 * Keeps a scrollable column of sections that a page can rebuild without losing the reader's place.
 * During a rebuild montando_ is set: declared sections, reused from secoes_ or new, gather in
 * novas_ and take their layout index as they come. Then the old ones left over are deleted, novas_
 * becomes secoes_ and the scroll is anchored again. Outside a rebuild, sections are appended.
 * Apart from that, mouse events on the viewport drive scrolling and pulling, and events of the
 * window's message bar adjust the bottom margin.
 */
#include "widgets/page_list.h"

#include "widgets/barra_mensagens.h"
#include "widgets/coluna_pagina.h"
#include "widgets/estilo.h"
#include "widgets/medidas.h"
#include "widgets/tema.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace portiva {

namespace {

constexpr QMargins kMargens(kMargemPagina, 16, kMargemPagina, 24);

// The hairline under the top edge of a scrolled list.
class Divisor : public QWidget {
public:
    explicit Divisor(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("divisor-rolagem"));
        // The line lies over the content, so a click on it has to reach what is beneath.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        repintarComTema(this);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Tema::atual().pal().border);
    }
};

}  // namespace

// ---------------------------------------------------------------- PageList

// Home and End go to the list's ends, as PageUp and PageDown page through it
// (a field that has the focus keeps them for its own text).
void PageList::keyPressEvent(QKeyEvent* e) {
    if (e->modifiers() == Qt::NoModifier && (e->key() == Qt::Key_Home || e->key() == Qt::Key_End)) {
        QScrollBar* barra = verticalScrollBar();
        barra->setValue(e->key() == Qt::Key_Home ? barra->minimum() : barra->maximum());
        e->accept();
        return;
    }
    QScrollArea::keyPressEvent(e);
}

PageList::PageList(const QList<QWidget*>& itens, QWidget* parent) : QScrollArea(parent) {
    setObjectName(QStringLiteral("lista-pagina"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    auto* conteudo = new QWidget;
    conteudo->setAutoFillBackground(false);
    lista_ = new QVBoxLayout(conteudo);
    lista_->setContentsMargins(kMargens);
    lista_->setSpacing(espaco::grande);
    // Takes the spare height when the sections are short. It has to stay last: appending inserts
    // at count() - 1, just before it.
    lista_->addStretch(1);
    setWidget(conteudo);
    coluna_ = new ColunaPagina(this, lista_);
    divisor_ = new Divisor(this);
    divisor_->hide();
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int valor) {
        divisor_->setVisible(valor > 0);
        divisor_->raise();
    });
    for (auto* i : itens) adicionar(i);
}

bool PageList::divisorVisivel() const {
    // isHidden() reflects the divider's own show and hide calls, so the answer holds even while
    // the page is off screen.
    return !divisor_->isHidden();
}

void PageList::resizeEvent(QResizeEvent* e) {
    QScrollArea::resizeEvent(e);
    divisor_->setGeometry(0, 0, width(), 1);
    atualizarEspacoMensagens();
}

void PageList::showEvent(QShowEvent* e) {
    QScrollArea::showEvent(e);
    // Done on show because the list may not yet be inside its window when constructed. barra_ is a
    // QPointer, so if the bar is deleted the next show looks it up again.
    if (!barra_ && window() != this) {
        // The window's bar, made now if no message has come yet, so its first one finds us listening.
        barra_ = &BarraMensagens::de(this);
        barra_->installEventFilter(this);
    }
    atualizarEspacoMensagens();
}

bool PageList::eventFilter(QObject* o, QEvent* e) {
    if (o == barra_) {
        switch (e->type()) {
            case QEvent::Show:
            case QEvent::Hide:
            case QEvent::Move:
            case QEvent::Resize:
                atualizarEspacoMensagens();
                break;
            default:
                break;
        }
    }
    return QScrollArea::eventFilter(o, e);
}

void PageList::atualizarEspacoMensagens() {
    int espaco = 0;
    if (barra_ && barra_->mostrando() && !barra_->isHidden() && !barra_->noTopo() && isVisible()) {
        // The bar floats over the window; how far it reaches into our bottom edge.
        const QRect nosso(mapTo(window(), QPoint(0, 0)), size());
        const QRect barra = barra_->geometry();
        // QRect::bottom() is the last row inside the rectangle, hence the + 1: a list whose bottom
        // is 799 and a bar starting at 740 give 60 pixels, plus kMargem.
        if (nosso.intersects(barra)) espaco = nosso.bottom() - barra.top() + 1 + BarraMensagens::kMargem;
    }
    if (espaco == espacoMensagens_) return;
    espacoMensagens_ = espaco;
    coluna_->setBase(kMargens + QMargins(0, 0, 0, espaco));
}

void PageList::adicionar(QWidget* item) {
    if (!item) return;
    if (!montando_) {
        lista_->insertWidget(lista_->count() - 1, item);
        secoes_.push_back({QStringLiteral("#%1").arg(secoes_.size()), {}, item});
        return;
    }
    // The old sections are not searched, so the widget counts as new. Its key is its position
    // ("#2" for the third section declared), which lets the focus and the scroll anchor find the
    // section that takes the same position after a rebuild.
    ++criadas_;
    colocar(item, static_cast<int>(novas_.size()));
    novas_.push_back({QStringLiteral("#%1").arg(novas_.size()), {}, item});
}

// In a rebuild, an old section with the same key and an equal version is returned untouched; with
// another version it goes through atualizar if there is one. Failing both, criar makes a new
// widget and the old one stays in secoes_ to be deleted. An emptied entry is skipped, so a key
// declared again moves on to the next old section that has it, or gets a new widget.
QWidget* PageList::secaoVersao(const QString& chave, const Versao& versao, const Criar& criar,
                               const Atualizar& atualizar) {
    QWidget* w = nullptr;
    if (montando_) {
        for (auto& s : secoes_) {
            if (s.chave != chave || !s.widget) continue;
            if (s.versao == versao) {
                w = s.widget;
            } else if (atualizar) {
                w = s.widget;
                atualizar(w);
            }
            if (w) s.versao = versao;
            if (w) s.widget = nullptr;  // taken: not deleted at the end
            break;
        }
    }
    if (!w) {
        w = criar();
        ++criadas_;
    }
    // Outside a rebuild nothing is searched: the section is appended even if its key is already in
    // the list.
    if (!montando_) {
        lista_->insertWidget(lista_->count() - 1, w);
        secoes_.push_back({chave, versao, w});
        return w;
    }
    colocar(w, static_cast<int>(novas_.size()));
    novas_.push_back({chave, versao, w});
    return w;
}

// Sections already declared fill the places before indice, so an old one is found at indice or
// after it, and taking it out does not shift the target. With A B C in the layout and C declared
// first, C moves from 2 to 0, giving C A B; A and B wait behind to be declared or deleted.
void PageList::colocar(QWidget* w, int indice) {
    const int atual = lista_->indexOf(w);
    if (atual == indice) return;
    Qt::Alignment alinhamento;
    if (atual >= 0) {
        // The alignment belongs to the layout item, which removeWidget() discards, so it is
        // carried over to the new one.
        alinhamento = lista_->itemAt(atual)->alignment();
        lista_->removeWidget(w);
    }
    lista_->insertWidget(indice, w, 0, alinhamento);
}

void PageList::montarNoLugar(const std::function<void()>& montagem) {
    // Where the reader is, before anything moves: the section in the middle of
    // the view (its top against the viewport's) and the section holding the focus.
    QString ancora, chaveFoco, nomeFoco;
    int deslocamento = 0;
    const int valor = verticalScrollBar()->value();
    const int meio = valor + viewport()->height() / 2;
    QWidget* foco = QApplication::focusWidget();
    for (const auto& s : secoes_) {
        if (!s.widget) continue;
        // At the top no anchor is taken, and the list stays at the top. Scrolled to 300 with a
        // viewport 600 high, the middle is 600: a section from 500 to 900 becomes the anchor, with
        // an offset of 200.
        if (ancora.isEmpty() && valor > 0 && s.widget->geometry().bottom() >= meio) {
            ancora = s.chave;
            deslocamento = s.widget->y() - valor;
        }
        if (foco && (s.widget == foco || s.widget->isAncestorOf(foco))) {
            chaveFoco = s.chave;
            nomeFoco = foco->objectName();
        }
    }
    montando_ = true;
    criadas_ = 0;
    novas_.clear();
    const auto concluir = [&] {
        concluirMontagem(chaveFoco, nomeFoco);
        ancorar(ancora, deslocamento);
    };
    try {
        montagem();
    } catch (...) {
        // An exception must not leave montando_ set, or later additions would go to novas_. The
        // list ends up with the sections declared before the throw.
        concluir();
        throw;
    }
    concluir();
}

void PageList::concluirMontagem(const QString& chaveFoco, const QString& nomeFoco) {
    montando_ = false;
    bool focoSaiu = false;
    for (auto& s : secoes_) {
        if (!s.widget) continue;
        QWidget* foco = QApplication::focusWidget();
        if (foco && (s.widget == foco || s.widget->isAncestorOf(foco))) {
            // Held by the list meanwhile, so Qt does not pass it along the chain.
            setFocus(Qt::OtherFocusReason);
            focoSaiu = true;
        }
        // Removed and deleted at once, so the layout pass in ancorar() measures the new sections
        // alone.
        lista_->removeWidget(s.widget);
        delete s.widget.data();
    }
    secoes_ = std::move(novas_);
    novas_.clear();
    // A kept section still has its focus; only one lost with a deleted section needs restoring.
    if (!focoSaiu || chaveFoco.isEmpty()) return;
    for (const auto& s : secoes_) {
        if (s.chave != chaveFoco || !s.widget) continue;
        QWidget* alvo = nullptr;
        // A control without an objectName cannot be matched in the new section, so the focus stays
        // on the list.
        if (!nomeFoco.isEmpty())
            alvo = s.widget->objectName() == nomeFoco ? s.widget.data() : s.widget->findChild<QWidget*>(nomeFoco);
        if (alvo && alvo->focusPolicy() != Qt::NoFocus) alvo->setFocus(Qt::OtherFocusReason);
        break;
    }
}

void PageList::ancorar(const QString& chave, int deslocamento) {
    if (chave.isEmpty()) return;
    QWidget* alvo = nullptr;
    for (const auto& s : secoes_)
        if (s.chave == chave && s.widget) alvo = s.widget;
    if (!alvo) return;
    // Laid out now, so the anchor is at its new place before the next frame.
    if (widget()->layout()) widget()->layout()->activate();
    // setValue() clamps to the bar's range, so pending layout requests are delivered first;
    // otherwise a list that grew could stop at the old maximum.
    QCoreApplication::sendPostedEvents(widget(), QEvent::LayoutRequest);
    QScrollBar* barra = verticalScrollBar();
    barra->setValue(alvo->y() - deslocamento);
    // Late heights (wrapped text) settle on the next turn; follow them unless
    // the reader has scrolled since.
    const int posto = barra->value();
    // Another rebuild may delete the section before the timer fires, hence the QPointer. posto is
    // read back from the bar because the requested value may have been clamped.
    QPointer<QWidget> ancora(alvo);
    QTimer::singleShot(0, this, [this, ancora, deslocamento, posto] {
        QScrollBar* b = verticalScrollBar();
        if (ancora && b->value() == posto) b->setValue(ancora->y() - deslocamento);
    });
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
            // Under 6 pixels the movement is still taken as a click, so an unsteady hand does not
            // scroll.
            if (!arrastando_ && std::abs(dy) < 6) return true;
            if (!arrastando_) viewport()->setCursor(Qt::ClosedHandCursor);
            arrastando_ = true;
            // Measured from the press, not from the last move. Pressed at scroll 20 and dragged
            // down 160, alvo is -140: the bar stops at 0 and the pull is 70, enough to pass
            // kLimiarPuxar on release.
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
            // Decided before puxao_ is cleared; puxando(0) then goes out ahead of puxou(), so
            // listeners see the pull end before the refresh is asked for.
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
