#include "widgets/sobreposicao.h"

#include "widgets/estilo.h"
#include "widgets/movimento.h"

#include <QApplication>
#include <QCoroSignal>
#include <QEasingCurve>
#include <QGraphicsEffect>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <utility>

namespace portiva {

namespace {

// Resumes whoever awaits (inside the emit), then lets the notice go.
void avisar(const QPointer<AvisoFechamento>& a) {
    if (!a) return;
    // QCoro resumes an awaiting coroutine through a queued call on `a`; deleting
    // `a` here could drop that call, so the awaiting side deletes it once resumed.
    const bool aguardado = a->aguardado;
    Q_EMIT a->pronto();
    if (!aguardado && a) a->deleteLater();
}

// A dialog coming in: its picture at `valor` opacity, scaled from 95 % to full
// size around its centre. Only there while it moves.
class EfeitoSurgir : public QGraphicsEffect {
public:
    explicit EfeitoSurgir(QObject* parent) : QGraphicsEffect(parent) {}
    void setValor(double t) {
        if (t == valor_) return;
        valor_ = t;
        update();
    }

protected:
    void draw(QPainter* p) override {
        QPoint origem;
        const QPixmap imagem = sourcePixmap(Qt::DeviceCoordinates, &origem);
        if (imagem.isNull()) return;
        const QSizeF tamanho = imagem.deviceIndependentSize();
        const QPointF centro = QPointF(origem) + QPointF(tamanho.width() / 2, tamanho.height() / 2);
        const double escala = 0.95 + 0.05 * valor_;
        p->save();
        p->setWorldTransform(QTransform());
        p->setOpacity(valor_);
        p->setRenderHint(QPainter::SmoothPixmapTransform);
        p->translate(centro);
        p->scale(escala, escala);
        p->translate(-centro);
        p->drawPixmap(origem, imagem);
        p->restore();
    }

private:
    double valor_ = 0;
};

}  // namespace

// ---------------------------------------------------------------- Sobreposicao

Sobreposicao::Sobreposicao(QWidget* janela)
    : QWidget(janela ? janela->window() : nullptr), duracaoMs_(movimento::kFolhaMs) {
    aviso_ = new AvisoFechamento;
    focoAnterior_ = QApplication::focusWidget();
    if (focoAnterior_) nomeFocoAnterior_ = focoAnterior_->objectName();
    // Modal: the focus never goes to what lies below while this is open.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* novo) { prenderFoco(novo); });
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_NoMousePropagation);
    if (parentWidget()) parentWidget()->installEventFilter(this);
    anim_.setStartValue(0.0);
    anim_.setEndValue(1.0);
    connect(&anim_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& v) { definirProgresso(v.toDouble()); });
    repintarComTema(this);
}

Sobreposicao::~Sobreposicao() {
    // Whoever awaits must always resume, even when the window takes us down.
    if (!fechada_) {
        fechada_ = true;
        Q_EMIT fechada(QVariant());
    }
    if (aviso_) {
        QPointer<AvisoFechamento> a = aviso_;
        QMetaObject::invokeMethod(
            aviso_, [a] { avisar(a); }, Qt::QueuedConnection);
    }
}

void Sobreposicao::abrir() {
    if (parentWidget()) setGeometry(parentWidget()->rect());
    reposicionar();
    show();
    raise();
    if (movimento::reduzido()) {
        definirProgresso(1.0);
    } else {
        definirProgresso(0.0);
        anim_.setDuration(duracaoMs_);
        anim_.setEasingCurve(QEasingCurve::OutCubic);
        anim_.setStartValue(0.0);
        anim_.setEndValue(1.0);
        anim_.start();
    }
    // The text fields' Enter is theirs: the overlay hears of it before they do.
    for (auto* campo : painel_->findChildren<QLineEdit*>()) campo->installEventFilter(this);
    // Focus the default button, else the first control of the panel, else the
    // overlay itself (for Escape).
    const QList<QWidget*> cadeia = focaveis();
    QWidget* alvo = botaoPadrao_ && cadeia.contains(botaoPadrao_.data()) ? botaoPadrao_.data()
                    : cadeia.isEmpty()                                   ? static_cast<QWidget*>(this)
                                                                         : cadeia.first();
    // With nothing to focus in the panel, the overlay holds the focus under the
    // panel's name; an unnamed control (a calendar's grid) takes the name of
    // the nearest named element around it.
    if (alvo == this) setAccessibleName(painel_->accessibleName());
    QWidget* focado = alvo;  // what really gets the focus
    while (focado->focusProxy()) focado = focado->focusProxy();
    for (QWidget* w = focado; focado->accessibleName().isEmpty() && w && w != this; w = w->parentWidget())
        if (!w->accessibleName().isEmpty()) focado->setAccessibleName(w->accessibleName());
    alvo->setFocus(Qt::OtherFocusReason);
}

QList<QWidget*> Sobreposicao::focaveis() const {
    // In the window's tab order.
    QList<QWidget*> lista;
    for (QWidget* w = painel_->nextInFocusChain(); w && w != painel_; w = w->nextInFocusChain())
        if (painel_->isAncestorOf(w) && w->isVisibleTo(this) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            lista.append(w);
    return lista;
}

void Sobreposicao::setEntrada(Entrada entrada, int duracaoMs) {
    entrada_ = entrada;
    duracaoMs_ = duracaoMs;
}

bool Sobreposicao::animando() const {
    return anim_.state() == QAbstractAnimation::Running;
}

void Sobreposicao::definirProgresso(double t) {
    progresso_ = t;
    if (entrada_ == Entrada::Surgir && painel_) {
        auto* efeito = dynamic_cast<EfeitoSurgir*>(painel_->graphicsEffect());
        if (t >= 1.0) {
            if (efeito) painel_->setGraphicsEffect(nullptr);
        } else {
            if (!efeito) {
                efeito = new EfeitoSurgir(painel_);
                painel_->setGraphicsEffect(efeito);
            }
            efeito->setValor(t);
        }
    }
    reposicionar();
    update();
}

void Sobreposicao::reposicionar() {
    if (!parentWidget() || !painel_) return;
    if (geometry() != parentWidget()->rect()) setGeometry(parentWidget()->rect());
    // A dialog stays in its place while it fades; a sheet or drawer slides.
    painel_->setGeometry(geometriaPainel(rect(), entrada_ == Entrada::Surgir ? 1.0 : progresso_));
}

void Sobreposicao::fechar(const QVariant& valor, Saida saida) {
    if (fechada_) return;
    fechada_ = true;
    if (aviso_) {
        aviso_->valor = valor;
        QPointer<AvisoFechamento> a = aviso_;
        QMetaObject::invokeMethod(
            aviso_, [a] { avisar(a); }, Qt::QueuedConnection);
        aviso_ = nullptr;  // signalled once; the awaiting side owns it now
    }
    Q_EMIT fechada(valor);
    restaurarFocoAnterior();
    setAttribute(Qt::WA_TransparentForMouseEvents);
    anim_.stop();
    if (saida == Saida::Imediata || movimento::reduzido()) {
        hide();
        deleteLater();
        return;
    }
    // From wherever the opening had got to, at the same pace.
    anim_.setDuration(qMax(1, qRound(duracaoMs_ * progresso_)));
    anim_.setEasingCurve(QEasingCurve::InCubic);
    anim_.setStartValue(progresso_);
    anim_.setEndValue(0.0);
    connect(&anim_, &QVariantAnimation::finished, this, &QObject::deleteLater);
    anim_.start();
}

void Sobreposicao::prenderFoco(QWidget* novo) {
    if (fechada_ || !novo || !parentWidget() || novo == this || isAncestorOf(novo) || novo->window() != window())
        return;
    // The window's message bar may take it (its action), and so may an overlay opened above this one.
    for (QWidget* w = novo; w && w != parentWidget(); w = w->parentWidget())
        if (w->objectName() == QLatin1String("barra-mensagens") || qobject_cast<Sobreposicao*>(w)) return;
    const QList<QWidget*> cadeia = focaveis();
    QWidget* alvo = cadeia.isEmpty() ? static_cast<QWidget*>(this) : cadeia.first();
    QTimer::singleShot(0, this, [this, alvo = QPointer<QWidget>(alvo)] {
        if (fechada_) return;
        QWidget* foco = QApplication::focusWidget();
        if (foco && (foco == this || isAncestorOf(foco))) return;
        if (alvo) alvo->setFocus(Qt::OtherFocusReason);
    });
}

void Sobreposicao::restaurarFocoAnterior() {
    // To the control that opened it; when a reload replaced that control, to
    // the one with its name now in the window.
    QWidget* alvo = focoAnterior_;
    if (!alvo && !nomeFocoAnterior_.isEmpty() && parentWidget())
        for (QWidget* w : parentWidget()->findChildren<QWidget*>(nomeFocoAnterior_))
            if (w->isVisible() && !isAncestorOf(w)) {
                alvo = w;
                break;
            }
    if (alvo && alvo->isEnabled()) alvo->setFocus(Qt::OtherFocusReason);
}

QCoro::Task<QVariant> Sobreposicao::aguardar(QPointer<AvisoFechamento> aviso) {
    if (!aviso) co_return QVariant();
    aviso->aguardado = true;
    co_await qCoro(aviso.data(), &AvisoFechamento::pronto);
    if (!aviso) co_return QVariant();
    QVariant valor = aviso->valor;
    aviso->deleteLater();
    co_return valor;
}

void Sobreposicao::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QColor veu = QColor::fromRgba(kCorVeu);
    veu.setAlphaF(veu.alphaF() * progresso_);
    p.fillRect(rect(), veu);
}

void Sobreposicao::mousePressEvent(QMouseEvent* e) {
    if (!painel_->geometry().contains(e->position().toPoint())) fechar();
    e->accept();
}

void Sobreposicao::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        fechar();
        e->accept();
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // A field's Enter handled by the field (its form may have moved the focus
        // onto a button meanwhile: that button must not be pressed by the same key).
        if (std::exchange(enterDeCampo_, false)) {
            e->accept();
            return;
        }
    }
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !fechada_) {
        // Reaches here only when the focused control did not take Enter itself.
        auto* focado = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
        QAbstractButton* alvo = focado && painel_->isAncestorOf(focado) ? focado : botaoPadrao_.data();
        if (alvo && alvo->isEnabled() && alvo->isVisible()) {
            alvo->click();
            e->accept();
            return;
        }
    }
    QWidget::keyPressEvent(e);
}

bool Sobreposicao::focusNextPrevChild(bool next) {
    // Tab cycles through the panel's controls only: the page below is inert.
    const QList<QWidget*> cadeia = focaveis();
    if (cadeia.isEmpty()) return true;
    const int atual = static_cast<int>(cadeia.indexOf(QApplication::focusWidget()));
    const int n = static_cast<int>(cadeia.size());
    const int alvo = atual < 0 ? (next ? 0 : n - 1) : (atual + (next ? 1 : n - 1)) % n;
    cadeia[alvo]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

bool Sobreposicao::eventFilter(QObject* o, QEvent* e) {
    if (o == parentWidget() && e->type() == QEvent::Resize) reposicionar();
    if (e->type() == QEvent::KeyPress && qobject_cast<QLineEdit*>(o)) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            // Set for the rest of this key's delivery only (the field may keep it).
            enterDeCampo_ = true;
            QTimer::singleShot(0, this, [this] { enterDeCampo_ = false; });
        }
    }
    return QWidget::eventFilter(o, e);
}

bool Sobreposicao::abertaSobre(const QWidget* qualquer) {
    if (!qualquer) return false;
    for (auto* s : qualquer->window()->findChildren<Sobreposicao*>(QString(), Qt::FindDirectChildrenOnly))
        if (!s->fechando()) return true;
    return false;
}

}  // namespace portiva
