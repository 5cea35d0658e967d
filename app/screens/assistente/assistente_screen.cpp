/*
 * Runs a chat page with three stacked states: loading, error and conversation. The constructor
 * builds the widgets and starts carregarInfo, whose result passes through definirInfo to fill the
 * top strip, add the welcome message and show the chat. Questions from the field, the button and
 * the chips all go through enviar, which adds the question, locks the inputs, waits for the
 * answer, adds it and unlocks. The loading and asking tasks can outlive the page, so they test a
 * guarded pointer after waiting. Bubbles have a fixed size, recomputed when the list's width
 * changes.
 */
#include "screens/assistente/assistente_screen.h"

#include "core/app_state.h"
#include "core/assistente_service.h"
#include "core/format.h"
#include "core/tarefa.h"
#include "shell/page_header.h"
#include "widgets/botao_pintado.h"
#include "widgets/campo_decorado.h"
#include "widgets/coluna_pagina.h"
#include "widgets/error_state.h"
#include "widgets/estilo.h"
#include "widgets/icone_widget.h"
#include "widgets/loading_state.h"
#include "widgets/medidas.h"
#include "widgets/movimento.h"
#include "widgets/painel_arredondado.h"
#include "widgets/regra_roda.h"
#include "widgets/rotulo.h"
#include "widgets/spinner.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace portiva {

namespace {

// Turns the wheel over a sideways row into a sideways scroll.
class RodaDeLado : public QObject {
public:
    // Being a child of the scroll area, the filter goes away with it, so area_ stays valid as long
    // as the filter is in use.
    explicit RodaDeLado(QScrollArea* area) : QObject(area), area_(area) {}
    bool eventFilter(QObject*, QEvent* e) override {
        // The type is tested first because the cast holds only for wheel events. A true result
        // stops the event here, and other events go on to the viewport.
        return e->type() == QEvent::Wheel && rodaDeLado(area_->horizontalScrollBar(), static_cast<QWheelEvent*>(e));
    }

private:
    QScrollArea* area_;
};

// One message: the text (selectable) and its time under it, on a bubble with
// the corner radii of its side.
class Bolha : public QWidget {
public:
    explicit Bolha(const AssistenteScreen::Mensagem& m) : usuario_(m.doUsuario), erro_(m.erro) {
        setObjectName(m.doUsuario ? QStringLiteral("bolha-usuario") : QStringLiteral("bolha-assistente"));
        auto* l = new QVBoxLayout(this);
        l->setContentsMargins(14, 10, 14, 8);
        l->setSpacing(espaco::minimo);
        // The user's bubble is amber in every theme, so its ink is a fixed black; the assistant's
        // bubble takes the theme's surface and needs the theme's text colour.
        CorTema tinta = usuario_ ? fixa(cores::preto) : papel(&AppPalette::text);
        texto_ = new Rotulo(m.texto, AppText::fonte(tipo::corpoMaior), tinta);
        texto_->setObjectName(QStringLiteral("texto"));
        texto_->setWordWrap(true);
        texto_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        texto_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // A click gives the text the focus for selecting and copying, while Tab passes over the
        // messages.
        texto_->setFocusPolicy(Qt::ClickFocus);
        l->addWidget(texto_);
        // The time uses the ink of the message at 55 % opacity, worked out from the palette it is
        // handed, so it follows a change of theme.
        auto* hora = new Rotulo(m.hora, AppText::fonte(tipo::etiqueta), [tinta](const AppPalette& p) {
            QColor c = tinta(p);
            c.setAlphaF(0.55f);
            return c;
        });
        hora->setObjectName(QStringLiteral("hora"));
        hora->setAlignment(Qt::AlignRight);
        l->addWidget(hora);
        texto_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        hora_ = hora;
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // The name tells a screen reader who spoke and when, and the description carries the
        // message itself.
        setAccessibleName((usuario_ ? QStringLiteral("Você, ") : QStringLiteral("Assistente, ")) + m.hora);
        setAccessibleDescription(m.texto);
        repintarComTema(this);
    }

    // The widest the bubble may be (82 % of the message list's width).
    void setLarguraMax(int largura) {
        larguraMax_ = largura;
        // A fixed size, so the list never lays the bubble out at another width.
        setFixedSize(sizeHint());
    }

    // As wide as the text needs up to the limit, as tall as it wraps there.
    QSize sizeHint() const override {
        // With the limit at 600 and side margins of 14 each, the text gets at most 572 px. A
        // message 100 px wide gives a bubble of 100 + 2 + 28 = 130, and one of 900 px is held at
        // 572 and wraps in a bubble of 600. The text room does not drop below 40 px, however small
        // the limit.
        const QMargins m = layout()->contentsMargins();
        const int maxTexto = qMax(40, larguraMax_ - m.left() - m.right());
        const QFontMetrics fm(texto_->font());
        // The widest of the lines set by the text's own line breaks decides, since wrapping only
        // starts beyond the limit. The 2 px are slack so that a line that just fits is not
        // wrapped.
        int natural = 0;
        for (const QString& linha : texto_->text().split(QLatin1Char('\n')))
            natural = qMax(natural, fm.horizontalAdvance(linha) + 2);
        // The time can be wider than a very short message, and must not be cut.
        natural = qMax(natural, QFontMetrics(hora_->font()).horizontalAdvance(hora_->text()) + 2);
        const int w = qMin(natural, maxTexto);
        // An empty text (an answer without one) still takes a line, so the bubble has its usual height.
        const int alturaTexto = qMax(texto_->heightForWidth(w), fm.height());
        const int h = alturaTexto + layout()->spacing() + hora_->sizeHint().height();
        return {w + m.left() + m.right(), h + m.top() + m.bottom()};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override {
        const AppPalette& pal = Tema::atual().pal();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The half pixel inset puts the 1 px outline on whole pixels and keeps it inside the
        // widget.
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        // Radii clockwise from the top left: the user's bubble points down right,
        // the assistant's down left.
        const double tl = 16, tr = 16, br = usuario_ ? 4 : 16, bl = usuario_ ? 16 : 4;
        // Drawn clockwise from the top edge; each corner is a curve whose control point is the
        // corner of the rectangle, which lets the four radii differ.
        QPainterPath c;
        c.moveTo(r.left() + tl, r.top());
        c.lineTo(r.right() - tr, r.top());
        c.quadTo(r.right(), r.top(), r.right(), r.top() + tr);
        c.lineTo(r.right(), r.bottom() - br);
        c.quadTo(r.right(), r.bottom(), r.right() - br, r.bottom());
        c.lineTo(r.left() + bl, r.bottom());
        c.quadTo(r.left(), r.bottom(), r.left(), r.bottom() - bl);
        c.lineTo(r.left(), r.top() + tl);
        c.quadTo(r.left(), r.top(), r.left() + tl, r.top());
        if (usuario_) {
            p.fillPath(c, QColor::fromRgba(cores::amber));
        } else {
            // Failed answers keep the assistant's shape and outline and differ only in their
            // orange fill.
            p.fillPath(c, erro_ ? pal.orangeSoft : pal.surface);
            p.setPen(QPen(pal.border, 1));
            p.drawPath(c);
        }
    }

private:
    bool usuario_, erro_;
    Rotulo* texto_;
    Rotulo* hora_ = nullptr;
    // Stands until setLarguraMax is called, which adicionar does before it inserts the bubble.
    int larguraMax_ = 600;
};

// A chip of the strip: icon in its colour, label, stadium outline.
BotaoPintado* chip(const QString& texto, const QString& icone, QRgb cor) {
    BotaoPintado::Estilo e;
    e.fundo = papel(&AppPalette::surface);
    e.frente = papel(&AppPalette::text);
    e.contorno = papel(&AppPalette::border);
    e.padX = 12;
    e.padY = 7;
    e.tamanhoIcone = 16;
    e.fonte = AppText::fonte(tipo::apoio, QFont::DemiBold);
    // The given colour tints only the icon; text, fill and outline come from the theme.
    e.corIcone = fixa(cor);
    return new BotaoPintado(texto, icone, e);
}

// The question box: a fully rounded field painted around the line edit.
class CaixaPergunta : public QWidget {
public:
    explicit CaixaPergunta(QLineEdit* campo) : campo_(campo) {
        auto* l = new QHBoxLayout(this);
        l->setContentsMargins(18, 4, 18, 4);
        l->addWidget(campo);
        // The focus belongs to the line edit but its ring is painted by this box, so the box has
        // to watch the field's events.
        campo->installEventFilter(this);
        repintarComTema(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        // Only asks for a repaint. The event is not consumed, so the field still handles its own
        // focus.
        if (o == campo_ && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)) update();
        return QWidget::eventFilter(o, e);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // Half the height as radius gives round ends at any font size. Focus and enabled state are
        // read from the field at each paint, so no copy of them is kept here.
        pintarCaixaCampo(p, rect(), height() / 2.0, campo_->hasFocus(), false, campo_->isEnabled());
    }

private:
    QLineEdit* campo_;
};

}  // namespace

AssistenteScreen::AssistenteScreen(AppController& app, QWidget* parent) : QWidget(parent), app_(&app) {
    setObjectName(QStringLiteral("tela-assistente"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    cabecalho_ = new PageHeader(QStringLiteral("Assistente IA"), QStringLiteral("Previsões de pessoas e alimentos"),
                                [this] { Q_EMIT menuPedido(); });
    l->addWidget(cabecalho_);
    auto* corpo = new QWidget;
    // The pages live in a separate container so that the header above stays put while the states
    // change.
    pilha_ = new QStackedLayout(corpo);
    l->addWidget(corpo, 1);
    carregando_ = new LoadingState;
    pilha_->addWidget(carregando_);

    chat_ = new QWidget;
    auto* lc = new QVBoxLayout(chat_);
    lc->setContentsMargins(0, 0, 0, 0);
    lc->setSpacing(0);
    topo_ = new QWidget;
    topo_->setObjectName(QStringLiteral("faixa-topo"));
    lc->addWidget(topo_);

    rolagem_ = new QScrollArea;
    rolagem_->setObjectName(QStringLiteral("lista-mensagens"));
    rolagem_->setFrameShape(QFrame::NoFrame);
    rolagem_->setWidgetResizable(true);
    rolagem_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rolagem_->viewport()->setAutoFillBackground(false);
    lista_ = new QWidget;
    lista_->setAutoFillBackground(false);
    linhas_ = new QVBoxLayout(lista_);
    linhas_->setContentsMargins(16, 12, 16, 12);
    linhas_->setSpacing(espaco::medio);
    // The stretch comes first and takes the spare height, so a short conversation sits at the
    // bottom beside the question field. The layout order is stretch, bubbles, typing bubble, and
    // adicionar depends on it.
    linhas_->addStretch(1);
    digitando_ = new PainelArredondado(nullptr, papel(&AppPalette::surface), raio::cartao, false);
    digitando_->setObjectName(QStringLiteral("digitando"));
    digitando_->setAccessibleName(QStringLiteral("O assistente está respondendo"));
    auto* ld = new QHBoxLayout(digitando_);
    ld->setContentsMargins(16, 12, 16, 12);
    ld->addWidget(new Spinner(18, 2, fixa(cores::amber)));
    digitando_->setFixedWidth(60);
    linhas_->addWidget(digitando_, 0, Qt::AlignLeft);
    digitando_->hide();
    rolagem_->setWidget(lista_);
    new ColunaPagina(rolagem_, linhas_);
    // The bubbles' limit follows the list's own width (the menu beside it takes the rest of the window).
    rolagem_->viewport()->installEventFilter(this);
    lc->addWidget(rolagem_, 1);

    auto* barra = new QWidget;
    barra->setObjectName(QStringLiteral("barra-pergunta"));
    auto* lb = new QHBoxLayout(barra);
    lb->setContentsMargins(16, 10, 16, 12);
    lb->setSpacing(espaco::medio);
    campo_ = new QLineEdit;
    campo_->setObjectName(QStringLiteral("campo-pergunta"));
    campo_->setPlaceholderText(QStringLiteral("Digite sua pergunta..."));
    campo_->setAccessibleName(QStringLiteral("Pergunta ao assistente"));
    // The limit holds for what is typed or pasted here; a chip hands its text to enviar directly
    // and does not pass through it.
    campo_->setMaxLength(kMaxPergunta);
    campo_->setFrame(false);
    campo_->setFont(AppText::fonte(tipo::corpoMaior));
    campo_->setMinimumHeight(40);
    // The field paints no background or frame of its own, so the rounded box around it shows
    // through.
    campo_->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; }"));
    connect(campo_, &QLineEdit::returnPressed, this,
            [this] { semAguardar(enviar(campo_->text()), "assistente: enviar"); });
    lb->addWidget(new CaixaPergunta(campo_), 1);
    BotaoPintado::Estilo e;
    e.fundo = fixa(cores::amber);
    e.frente = fixa(cores::preto);
    e.padX = 12;
    e.padY = 12;
    e.tamanhoIcone = 20;
    botaoEnviar_ = new BotaoPintado(QString(), QStringLiteral("send_rounded"), e);
    botaoEnviar_->setObjectName(QStringLiteral("btn-enviar-pergunta"));
    botaoEnviar_->setAccessibleName(QStringLiteral("Enviar pergunta"));
    botaoEnviar_->setToolTip(QStringLiteral("Enviar pergunta"));
    connect(botaoEnviar_, &QAbstractButton::clicked, this,
            [this] { semAguardar(enviar(campo_->text()), "assistente: enviar"); });
    lb->addWidget(botaoEnviar_);
    new ColunaPagina(barra, lb);
    // The colours are written into the style sheet as text, so the sheet has to be built again for
    // each theme.
    seguirTema(barra, [barra] {
        const AppPalette& p = Tema::atual().pal();
        barra->setStyleSheet(QStringLiteral("#barra-pergunta { background: %1; border-top: 1px solid %2; }")
                                 .arg(p.bg.name(), p.border.name()));
    });
    // Makes the plain widget paint the background and top border its style sheet sets.
    barra->setAttribute(Qt::WA_StyledBackground);
    lc->addWidget(barra);
    pilha_->addWidget(chat_);

    // Comes last because the task runs at once up to its first wait, and mostrarEstado already
    // uses the stack built above.
    semAguardar(carregarInfo(), "assistente: carregarInfo");
}

QString AssistenteScreen::agora() {
    return QTime::currentTime().toString(QStringLiteral("HH:mm"));
}

// Loaded info wins over an error, and an error over loading. Once info_ is set the chat therefore
// stays on show, whatever a later load does.
void AssistenteScreen::mostrarEstado() {
    if (info_) {
        pilha_->setCurrentWidget(chat_);
    } else if (erroInfo_) {
        auto* novo = new ErrorState(erroInfo_, [this] { semAguardar(carregarInfo(), "assistente: carregarInfo"); });
        if (erro_) {
            pilha_->removeWidget(erro_);
            // Deletion is deferred because a retry can fail before its first wait, when the
            // controller is gone, and this code then runs inside the old page's own callback.
            erro_->deleteLater();
        }
        erro_ = novo;
        pilha_->addWidget(erro_);
        pilha_->setCurrentWidget(erro_);
    } else {
        pilha_->setCurrentWidget(carregando_);
    }
}

QCoro::Task<> AssistenteScreen::carregarInfo() {
    QPointer<AssistenteScreen> self(this);
    // With the old error cleared, mostrarEstado moves from the error page to the loading one while
    // the retry runs.
    erroInfo_ = nullptr;
    mostrarEstado();
    try {
        if (!app_) throw ApiException(ErrorState::kGenerica);
        auto pedido = AssistenteService(app_->api()).carregar();
        AssistenteInfo info = co_await std::move(pedido);
        // The page may have been closed during the wait, so no member is touched before this test;
        // the failure path does the same.
        if (!self) co_return;
        definirInfo(std::move(info));
    } catch (...) {
        if (!self) co_return;
        erroInfo_ = std::current_exception();
        if (!info_) mostrarEstado();
    }
}

void AssistenteScreen::definirInfo(AssistenteInfo info) {
    // Stored before the calls below, since montarTopo and mostrarEstado both read it.
    info_ = std::move(info);
    montarTopo();
    // The welcome is added only to an empty conversation, so loading the info again does not
    // repeat it. The values are text, whether the user wrote it, time and whether it is an error.
    if (mensagens_.empty()) adicionar({info_->boasVindas, false, agora(), false});
    mostrarEstado();
}

void AssistenteScreen::montarTopo() {
    // The old layout must go before a new one is made, because a widget accepts no second layout.
    // Deleting it leaves its widgets alive, so the loop below disposes of them.
    delete topo_->layout();
    for (auto* w : topo_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) w->deleteLater();
    auto* l = new QVBoxLayout(topo_);
    l->setContentsMargins(16, 12, 16, 4);
    l->setSpacing(espaco::pequeno);
    new ColunaPagina(topo_, l);

    auto* caixa = new PainelArredondado(nullptr, fixa(cores::tinta), raio::campo, false);
    caixa->setObjectName(QStringLiteral("precisao-ia"));
    auto* lc = new QHBoxLayout(caixa);
    lc->setContentsMargins(14, 10, 14, 10);
    lc->setSpacing(espaco::pequeno);
    lc->addWidget(new IconeWidget(QStringLiteral("track_changes_rounded"), 20, fixa(cores::amber)));
    lc->addWidget(new Rotulo(QStringLiteral("Precisão da IA"), AppText::fonte(tipo::nota, QFont::DemiBold),
                             fixa(cores::menuTexto)));
    lc->addStretch(1);
    // Without a measured precision the box shows a dash, and the note says how many days of data
    // are needed.
    const auto& p = info_->precisao;
    auto* valor = new Rotulo(p ? fmtNum(p->precisao, 1) + QStringLiteral("%") : QStringLiteral("—"),
                             AppText::fonte(tipo::numero, QFont::Bold, QStringLiteral("Sora")), fixa(cores::amber));
    valor->setObjectName(QStringLiteral("valor-precisao"));
    lc->addWidget(valor);
    l->addWidget(caixa);
    auto* nota = new Rotulo(p ? QStringLiteral("Baseado nos últimos 30 dias (%1 dias avaliados)").arg(p->dias)
                              : QStringLiteral("Dados insuficientes: são necessários ao menos 5 dias com movimento."),
                            AppText::muted(tipo::detalhe), papel(&AppPalette::muted));
    nota->setObjectName(QStringLiteral("nota-precisao"));
    nota->setWordWrap(true);
    l->addWidget(nota);

    auto* fila = new QWidget;
    auto* lf = new QHBoxLayout(fila);
    lf->setContentsMargins(0, 0, 0, 0);
    lf->setSpacing(espaco::pequeno);
    // Counts through both loops, so names stay unique: three quick questions and two events give
    // chip-0 to chip-4.
    int n = 0;
    // A chip sends its own label as the question. The text is copied into the connection, so a
    // click does not depend on the list it came from.
    auto ligar = [this](BotaoPintado* b) {
        const QString texto = b->text();
        connect(b, &QAbstractButton::clicked, this,
                [this, texto] { semAguardar(enviar(texto), "assistente: enviar"); });
    };
    for (const QString& q : info_->perguntasRapidas) {
        auto* b = chip(q, QStringLiteral("bolt_rounded"), cores::amberEscuro);
        b->setObjectName(QStringLiteral("chip-%1").arg(n++));
        ligar(b);
        lf->addWidget(b);
    }
    for (const Alerta& a : info_->eventos) {
        // Warnings get the orange triangle, and every other type the blue calendar.
        const bool aviso = a.tipo == QLatin1String("aviso");
        auto* b = chip(QStringLiteral("Previsão para ") + a.data.value_or(QString()),
                       aviso ? QStringLiteral("warning_amber_rounded") : QStringLiteral("event_rounded"),
                       aviso ? cores::laranja : cores::azul);
        b->setObjectName(QStringLiteral("chip-%1").arg(n++));
        ligar(b);
        lf->addWidget(b);
    }
    // Keeps the chips together at the left when they need less than the full width.
    lf->addStretch(1);
    auto* rol = new QScrollArea;
    rol->setObjectName(QStringLiteral("chips"));
    rol->setFrameShape(QFrame::NoFrame);
    rol->setWidgetResizable(true);
    rol->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // No bar under the chips: the wheel moves the row sideways, and Tab
    // scrolls the focused chip into view.
    rol->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Installed on the viewport, which is where a scroll area receives the wheel.
    rol->viewport()->installEventFilter(new RodaDeLado(rol));
    rol->viewport()->setAutoFillBackground(false);
    rol->setWidget(fila);
    // Must follow setWidget, which turns the automatic background on for the widget it takes.
    fila->setAutoFillBackground(false);
    // The height comes from the finished row plus 4 px, because a scroll area would otherwise not
    // size itself to a single line of chips.
    rol->setFixedHeight(fila->sizeHint().height() + 4);
    rol->setFocusPolicy(Qt::NoFocus);
    l->addWidget(rol);
    // Built once the data came, after the question field: Tab still reaches
    // them first, as they are drawn above it.
    QWidget* ultimo = n > 0 ? fila->findChild<QWidget*>(QStringLiteral("chip-%1").arg(n - 1)) : nullptr;
    // The last chip is looked up from the new row and not from topo_, which may still hold old
    // chips of the same names awaiting deletion. With no chips the tab order is left alone.
    if (ultimo && campo_ && botaoEnviar_) {
        QWidget::setTabOrder(ultimo, campo_);
        QWidget::setTabOrder(campo_, botaoEnviar_);
    }
}

void AssistenteScreen::adicionar(Mensagem m) {
    auto* bolha = new Bolha(m);
    // Sized before it enters the layout, so its first appearance already has the right width.
    bolha->setLarguraMax(larguraMaxBolha_);
    // Before the typing bubble, which stays last.
    linhas_->insertWidget(linhas_->count() - 1, bolha, 0, m.doUsuario ? Qt::AlignRight : Qt::AlignLeft);
    // The move comes after the last read of m, since the bubble and its side are taken from it.
    // The signal follows, so a listener finds the message already in the list.
    mensagens_.push_back(std::move(m));
    Q_EMIT mensagemAdicionada();
}

void AssistenteScreen::setEnviando(bool enviando) {
    // This flag is what makes enviar refuse a second question; the disabled button and chips show
    // the same state to the user.
    enviando_ = enviando;
    // Read-only rather than disabled: the focus stays in the field through a
    // question (a disabled field would hand it to the next control, the menu).
    campo_->setReadOnly(enviando);
    botaoEnviar_->setEnabled(!enviando);
    digitando_->setVisible(enviando);
    for (auto* b : topo_->findChildren<BotaoPintado*>()) b->setEnabled(!enviando);
}

bool AssistenteScreen::noFim() const {
    const QScrollBar* sb = rolagem_->verticalScrollBar();
    // Within 48 px of the end still counts as the end: with a maximum of 1000, any value from 952
    // up. A list too short to scroll has maximum 0 and also counts.
    return sb->value() >= sb->maximum() - 48;
}

void AssistenteScreen::descer(bool sempre) {
    if (!sempre && !noFim()) return;  // the reader scrolled up: leave the place
    QPointer<AssistenteScreen> self(this);
    // After the next frame, once the new bubble is laid out: to the list's end
    // and 80 px past it (the scroll bar stops at the end), again when the
    // motion ends in case the last bubble grew meanwhile.
    QTimer::singleShot(0, this, [self] {
        if (!self) return;
        // Forces the pending layout through now; otherwise the scroll bar's maximum would still be
        // that of the list without the new bubble.
        if (self->lista_->layout()) self->lista_->layout()->activate();
        QCoreApplication::sendPostedEvents(self->lista_, QEvent::LayoutRequest);
        QScrollBar* sb = self->rolagem_->verticalScrollBar();
        // A hidden page or reduced motion jumps straight to the end, as there is no motion to
        // show.
        if (!self->rolagem_->isVisible() || movimento::reduzido()) {
            sb->setValue(sb->maximum() + kAlemDoFim);
            return;
        }
        auto* anim = new QPropertyAnimation(sb, "value", sb);
        anim->setDuration(250);
        anim->setEasingCurve(QEasingCurve::OutCubic);
        anim->setEndValue(sb->maximum() + kAlemDoFim);
        // The end value above is fixed when the motion starts, so the handler reads the maximum
        // afresh when it ends.
        QPointer<QScrollBar> barra(sb);
        connect(anim, &QAbstractAnimation::finished, sb, [barra] {
            if (barra) barra->setValue(barra->maximum());
        });
        // The animation deletes itself when it stops, so no member has to keep it.
        anim->start(QAbstractAnimation::DeleteWhenStopped);
    });
}

// Takes the question by value because the task goes on after the caller has returned, when a
// reference might no longer be valid.
QCoro::Task<> AssistenteScreen::enviar(QString pergunta) {
    const QString texto = pergunta.trimmed();
    // Blank input and a question sent while another is waiting are dropped before anything
    // changes, so the field keeps its text.
    if (texto.isEmpty() || enviando_) co_return;
    QPointer<AssistenteScreen> self(this);
    campo_->clear();
    // The question appears before the request is made and stays in the list if the request fails.
    adicionar({texto, true, agora(), false});
    setEnviando(true);
    descer(true);
    // Filled inside the try block and used after it, so success and API errors share the closing
    // steps. Any other exception leaves it empty, and the page is only unlocked.
    std::optional<Mensagem> resposta;
    try {
        if (!app_) throw ApiException(ErrorState::kGenerica);
        auto pedido = AssistenteService(app_->api()).perguntar(texto);
        const RespostaAssistente r = co_await std::move(pedido);
        if (!self) co_return;
        // An answer without a text becomes an empty message, and one without a time takes the
        // local clock.
        resposta = Mensagem{r.resposta.value_or(QString()), false, r.hora.value_or(agora()), false};
    } catch (const ApiException& e) {
        if (!self) co_return;
        resposta = Mensagem{e.mensagem, false, agora(), true};
    } catch (...) {
        if (!self) co_return;
    }
    // Follow the answer only when the reader is still at the end.
    const bool seguir = noFim();
    // Added only after noFim was read: the new bubble lengthens the list, and a reader at the end
    // would then seem to have scrolled up.
    if (resposta) adicionar(std::move(*resposta));
    // Reached after success and failure alike while the page exists, so the inputs do not stay
    // locked. It also hides the typing bubble before the list scrolls.
    setEnviando(false);
    descer(seguir);
}

void AssistenteScreen::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    ajustarBolhas();
}

bool AssistenteScreen::eventFilter(QObject* o, QEvent* e) {
    // After the page column has set the list's margins for the new width.
    if (o == rolagem_->viewport() && e->type() == QEvent::Resize)
        QTimer::singleShot(0, this, [this] { ajustarBolhas(); });
    // The filter only watches; the viewport still handles its own resize.
    return QWidget::eventFilter(o, e);
}

int AssistenteScreen::larguraLista() const {
    // The margins are read each time because the page column changes them with the width.
    const QMargins m = linhas_->contentsMargins();
    return qMax(0, rolagem_->viewport()->width() - m.left() - m.right());
}

void AssistenteScreen::ajustarBolhas() {
    // Rounded down to whole pixels: 610 px of list at 82 % gives 500.
    const int limite = static_cast<int>(larguraLista() * kFracaoBolha);
    // Nothing is done before the list has a width, or when the limit is unchanged, as happens when
    // both resize paths report the same size.
    if (limite <= 0 || limite == larguraMaxBolha_) return;
    // Kept in the field as well, so bubbles added later start with the same limit.
    larguraMaxBolha_ = limite;
    // The cast relies on the name alone, since Bolha has no meta-object of its own to test. No
    // other direct child of the list may have a name starting with "bolha-".
    for (auto* w : lista_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w->objectName().startsWith(QLatin1String("bolha-"))) static_cast<Bolha*>(w)->setLarguraMax(limite);
}

}  // namespace portiva
