#include "widgets/barra_mensagens.h"

#include "widgets/acessibilidade.h"
#include "widgets/botao_base.h"
#include "widgets/botao_icone.h"
#include "widgets/botao_pintado.h"
#include "widgets/estilo.h"
#include "widgets/icone_widget.h"
#include "widgets/medidas.h"
#include "widgets/rotulo.h"
#include "widgets/sobreposicao.h"
#include "widgets/tema.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>

namespace portiva {

namespace {
// The constructor sets this name and existente() searches for it; if the two differed, each call
// of de() would create another bar.
constexpr const char* kNome = "barra-mensagens";
const QColor kTextoBarra = QColor::fromRgba(cores::textoSobreEscuro);
}  // namespace

BarraMensagens& BarraMensagens::de(QWidget* qualquer) {
    Q_ASSERT(qualquer);
    if (auto* b = existente(qualquer)) return *b;
    // The window becomes the parent and deletes the bar, so the reference is good for as long as
    // the window lives.
    return *new BarraMensagens(qualquer->window());
}

BarraMensagens* BarraMensagens::existente(const QWidget* qualquer) {
    if (!qualquer) return nullptr;
    // Direct children only: a dialog that is a child of this window keeps its own bar, which must
    // not be taken for this one.
    return qualquer->window()->findChild<BarraMensagens*>(QLatin1String(kNome), Qt::FindDirectChildrenOnly);
}

BarraMensagens::BarraMensagens(QWidget* janela) : QWidget(janela) {
    setObjectName(QLatin1String(kNome));
    setAttribute(Qt::WA_NoMousePropagation);
    repintarComTema(this);
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] { esconder(); });

    auto* linha = new QHBoxLayout(this);
    linha->setContentsMargins(16, 6, 8, 6);
    linha->setSpacing(espaco::padrao);
    icone_ = new IconeWidget(QString(), 20, fixa(cores::amber), this);
    icone_->setObjectName(QStringLiteral("barra-mensagens-icone"));
    linha->addWidget(icone_);
    texto_ = new Rotulo(QString(), AppText::fonte(tipo::corpo), fixa(kTextoBarra), this);
    definirPapel(texto_, QAccessible::AlertMessage);
    texto_->setObjectName(QStringLiteral("barra-mensagens-texto"));
    texto_->setWordWrap(true);
    texto_->setMinimumHeight(36);
    texto_->setTextInteractionFlags(Qt::NoTextInteraction);
    linha->addWidget(texto_, 1);
    BotaoPintado::Estilo e;
    e.fundo = fixa(Qt::transparent);
    e.frente = fixa(cores::amber);
    e.padX = 12;
    e.padY = 8;
    e.raio = raio::realce;
    e.fonte = AppText::fonte(tipo::corpo, QFont::DemiBold);
    acao_ = new BotaoPintado(QString(), QString(), e, this);
    acao_->setObjectName(QStringLiteral("barra-mensagens-acao"));
    linha->addWidget(acao_);
    connect(acao_, &QAbstractButton::clicked, this, &BarraMensagens::acionar);
    fechar_ = new BotaoIcone(QStringLiteral("close_rounded"), 20, fixa(cores::iconeSobreEscuro),
                             QStringLiteral("Fechar"), this);
    fechar_->setObjectName(QStringLiteral("barra-mensagens-fechar"));
    fechar_->setLado(36);
    linha->addWidget(fechar_);
    connect(fechar_, &QAbstractButton::clicked, this, [this] { esconder(); });

    janela->installEventFilter(this);
    // Where the focus was before it came into the bar: it goes back there when the bar hides.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* antes, QWidget* agora) {
        if (agora && isAncestorOf(agora) && !(antes && isAncestorOf(antes))) focoAnterior_ = antes;
        // The focus moved under the bar: the bar moves.
        if (atual_ && agora && agora->window() == window() && !isAncestorOf(agora)) reposicionar();
    });
    hide();
}

quint64 BarraMensagens::mostrar(Mensagem m) {
    if (m.aoVivo && atual_ && !mensagem_.aoVivo) {
        // The user's own result stays; the notice shows once it goes.
        espera_ = std::move(m);
        esperaDesde_.start();
        return 0;
    }
    if (!m.aoVivo) espera_.reset();
    if (atual_) {
        const quint64 antigo = atual_;
        atual_ = 0;
        Q_EMIT escondida(antigo);
    }
    mensagem_ = std::move(m);
    atual_ = ++contador_;
    icone_->setVisible(!mensagem_.icone.isEmpty());
    if (!mensagem_.icone.isEmpty()) {
        icone_->setIcone(mensagem_.icone);
        const QColor c = mensagem_.corIcone.isValid() ? mensagem_.corIcone : QColor::fromRgba(cores::amber);
        icone_->setCor(fixa(c));
    }
    texto_->setText(mensagem_.texto);
    setAccessibleName(mensagem_.texto);
    acao_->setText(mensagem_.acao);
    acao_->setAccessibleName(mensagem_.acao);
    acao_->setVisible(!mensagem_.acao.isEmpty());
    acao_->updateGeometry();
    // A message that stays needs a way out; a timed one goes by itself.
    fechar_->setVisible(mensagem_.duracaoMs <= 0);
    timer_.stop();
    if (mensagem_.duracaoMs > 0) timer_.start(mensagem_.duracaoMs);
    show();
    // The user's own result shows above an open sheet or dialog (it is the
    // result of what is done there: "Token copiado.", a template saved); a live
    // notice belongs to the page below and stays under them.
    raise();
    if (mensagem_.aoVivo && parentWidget())
        for (auto* camada : parentWidget()->findChildren<Sobreposicao*>(Qt::FindDirectChildrenOnly))
            if (!camada->fechando()) camada->raise();
    anunciar(texto_, mensagem_.texto);
    reposicionar();
    Q_EMIT mostrada(atual_);
    return atual_;
}

void BarraMensagens::esconder() {
    if (!atual_) return;
    const quint64 id = atual_;
    atual_ = 0;
    timer_.stop();
    // The action may hold the last reference to whatever it captured.
    mensagem_.aoAcionar = nullptr;
    // Hiding would let Qt pass a focus held here to the next control in the window.
    if (QWidget* foco = QApplication::focusWidget(); foco && isAncestorOf(foco)) {
        if (focoAnterior_ && focoAnterior_->isVisible())
            focoAnterior_->setFocus(BotaoBase::entradaPeloTeclado() ? Qt::TabFocusReason : Qt::OtherFocusReason);
        else
            foco->clearFocus();
    }
    hide();
    Q_EMIT escondida(id);
    if (espera_) {
        Mensagem m = std::move(*espera_);
        espera_.reset();
        // A timed notice that waited past its time is old news.
        if (m.duracaoMs <= 0 || esperaDesde_.elapsed() < m.duracaoMs) mostrar(std::move(m));
    }
}

void BarraMensagens::esconderAoVivo() {
    espera_.reset();
    if (atual_ && mensagem_.aoVivo) esconder();
}

void BarraMensagens::esconder(quint64 id) {
    // A caller holding an old number cannot hide a newer message: esconder(1) while 2 is shown
    // does nothing.
    if (id && id == atual_) esconder();
}

QString BarraMensagens::texto() const {
    // mensagem_ keeps its text after hiding, so atual_ decides whether there is one to report.
    return atual_ ? mensagem_.texto : QString();
}
QString BarraMensagens::acao() const {
    return atual_ ? mensagem_.acao : QString();
}

void BarraMensagens::acionar() {
    if (!atual_) return;
    // The action is moved out first because esconder() clears it. It runs last, so a message it
    // shows is not hidden again by this call, and the local copy keeps its captures alive until it
    // returns.
    auto acao = std::move(mensagem_.aoAcionar);
    esconder();
    if (acao) acao();
}

void BarraMensagens::setMargemInferior(int margem) {
    if (margemInferior_ == margem) return;
    margemInferior_ = margem;
    reposicionar();
}

void BarraMensagens::reposicionar() {
    QWidget* janela = parentWidget();
    if (!janela) return;
    const int largura = qMax(0, qMin(kLarguraMax, janela->width() - 2 * kMargem));
    const int altura = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(largura) : sizeHint().height();
    const int x = (janela->width() - largura) / 2;
    QRect embaixo(x, janela->height() - margemInferior_ - kMargem - altura, largura, altura);
    // Never over the focused control or a text field in view: then at the top.
    const auto cobre = [&](const QRect& r) {
        const auto ocupado = [&](const QWidget* w) {
            if (!w || isAncestorOf(w) || w == this || !w->isVisible() || w->window() != janela) return false;
            // Where it shows: its rectangle clipped by its parents (a field scrolled away does not count).
            QRect onde(w->mapTo(janela, QPoint(0, 0)), w->size());
            for (const QWidget* p = w->parentWidget(); p && p != janela; p = p->parentWidget())
                onde &= QRect(p->mapTo(janela, QPoint(0, 0)), p->size());
            return onde.intersects(r);
        };
        // A focused list or page body is not covered by a bar over its end: it
        // scrolls its items out from under it (PageList gives it the room).
        if (QWidget* foco = QApplication::focusWidget(); foco && !qobject_cast<QAbstractScrollArea*>(foco) &&
                                                         foco->height() < janela->height() / 2 && ocupado(foco))
            return true;
        for (const QLineEdit* campo : janela->findChildren<QLineEdit*>())
            if (ocupado(campo)) return true;
        // Over an open sheet or dialog: nor its buttons.
        for (const Sobreposicao* camada : janela->findChildren<Sobreposicao*>(Qt::FindDirectChildrenOnly))
            if (!camada->fechando())
                for (const QAbstractButton* botao : camada->findChildren<QAbstractButton*>())
                    if (ocupado(botao)) return true;
        return false;
    };
    noTopo_ = cobre(embaixo);
    setGeometry(noTopo_ ? QRect(x, kMargem, largura, altura) : embaixo);
}

bool BarraMensagens::eventFilter(QObject* o, QEvent* e) {
    // A hidden bar can skip this, as mostrar() places it anew.
    if (o == parentWidget() && e->type() == QEvent::Resize && atual_) reposicionar();
    return QWidget::eventFilter(o, e);
}

void BarraMensagens::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath forma;
    forma.addRoundedRect(QRectF(rect()), raio::pequeno, raio::pequeno);
    p.fillPath(forma, QColor::fromRgba(cores::barraMensagem));
    // On the dark theme the bar's fill is close to the page's and darker than
    // the cards it floats over: a lighter hairline sets it apart.
    if (Tema::atual().escuro()) {
        p.setPen(QPen(QColor::fromRgba(cores::contornoFlutuante), 1));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), raio::pequeno, raio::pequeno);
    }
}

void mostrarMensagem(QWidget* contexto, const QString& texto, int duracaoMs) {
    // de() requires a widget, so a null context is turned away here and the message is dropped.
    if (!contexto) return;
    BarraMensagens::de(contexto).mostrar(Mensagem::simples(texto, duracaoMs));
}

}  // namespace portiva
