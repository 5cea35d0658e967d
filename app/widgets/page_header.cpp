/*
 * Builds the page header and the notification sheet that its bell opens. The header shows a back
 * button, a menu button or neither, depending on onMenu and the window's width, and rechecks this
 * when it changes window or the window is resized. The bell follows the number of alerts in
 * AppController. The sheet shows the known alerts at once, replaces them when the reload ends, and
 * sends taps to ShellNavegacao after closing itself. Without a ShellNavegacao above the view, the
 * same sheet appears with no actions.
 */
#include "widgets/page_header.h"

#include "app_scope.h"
#include "core/app_state.h"
#include "widgets/common_async.h"
#include "widgets/common_botao.h"
#include "widgets/texto_cortado.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

namespace portiva {

namespace {

// A text button with its arrow after the text ("Ver recomendações…").
class BotaoComSeta : public BotaoFocavel {
public:
    BotaoComSeta(const QString& texto, const QString& icone, QWidget* parent)
        : BotaoFocavel(parent), icone_(icone) {
        setText(texto);
        setAccessibleName(texto);
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // The colours are read from the theme at paint time, so a repaint is enough to follow a
        // theme change.
        connect(&Tema::atual(), &Tema::mudou, this, qOverload<>(&QWidget::update));
    }
    // Must agree with paintEvent: 14 of padding on both sides, the text, a gap of 8 and an icon of
    // 18. A text 200 wide gives 200 + 8 + 18 + 28 = 254.
    QSize sizeHint() const override {
        const QFontMetrics fm(AppText::fonte(14, QFont::DemiBold));
        return {fm.horizontalAdvance(text()) + 8 + 18 + 28, 40};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor cor = estiloBotaoTexto().frente(Tema::atual().pal());
        const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
        if (underMouse() || isDown()) {
            QColor veu = cor;
            veu.setAlphaF(isDown() ? 0.14 : 0.08);
            p.setPen(Qt::NoPen);
            p.setBrush(veu);
            p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
        }
        if (mostrarAnel()) {
            QColor anel = cor;
            anel.setAlphaF(0.6);
            p.setPen(QPen(anel, 2));
            p.setBrush(Qt::NoBrush);
            // The ring lies 1 px further in than the veil, and its radius is smaller by the same 1
            // so that the two curves stay parallel.
            p.drawRoundedRect(r.adjusted(1, 1, -1, -1), r.height() / 2 - 1, r.height() / 2 - 1);
        }
        const QFont f = AppText::fonte(14, QFont::DemiBold);
        p.setFont(f);
        p.setPen(cor);
        const int largTexto = QFontMetrics(f).horizontalAdvance(text());
        // The rectangle has 1 px to spare because the measured advance is a whole number and
        // drawText clips to the rectangle.
        p.drawText(QRectF(14, 0, largTexto + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
        desenharIcone(p, QRectF(14 + largTexto + 8, (height() - 18) / 2.0, 18, 18), icone_, cor);
    }

private:
    QString icone_;
};

}  // namespace

// ---------------------------------------------------------------- estiloAlerta

EstiloAlerta estiloAlerta(const QString& tipo, const AppPalette& pal) {
    // Types other than "sucesso" and "aviso", including an empty one, get the blue style. The
    // background comes from the palette and changes with the theme; the accent colour and the icon
    // do not.
    if (tipo == QLatin1String("sucesso")) return {pal.greenSoft, QColor::fromRgba(cores::verde), QStringLiteral("trending_up_rounded")};
    if (tipo == QLatin1String("aviso"))
        return {pal.orangeSoft, QColor::fromRgba(cores::laranja), QStringLiteral("warning_amber_rounded")};
    return {pal.blueSoft, QColor::fromRgba(cores::azul), QStringLiteral("monitor_heart_outlined")};
}

// Uses the palette in force at the moment of the call, so a stored result keeps an old background
// after a theme change.
EstiloAlerta estiloAlerta(const QString& tipo) { return estiloAlerta(tipo, Tema::atual().pal()); }

// ---------------------------------------------------------------- AlertTile

AlertTile::AlertTile(const Alerta& alerta, std::function<void()> onTap, QWidget* parent)
    : BotaoFocavel(parent), alerta_(alerta), onTap_(std::move(onTap)) {
    setObjectName(QStringLiteral("alerta"));
    QSizePolicy pol(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The title and description wrap, so a narrower tile needs more height.
    pol.setHeightForWidth(true);
    setSizePolicy(pol);
    setText(alerta.titulo);
    setAccessibleName(alerta.titulo);
    setAccessibleDescription(alerta.descricao);
    // An empty onTap makes the tile plain text: no focus, no hand cursor, no hover veil and no
    // arrow.
    if (onTap_) {
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
        connect(this, &QAbstractButton::clicked, this, [this] {
            if (onTap_) onTap_();
        });
    } else {
        setFocusPolicy(Qt::NoFocus);
        // Not a control: presses go to the list below (drag to scroll).
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // The icon can keep this colour for good because it does not depend on the theme. The
    // background does, and paintEvent asks for it again.
    const EstiloAlerta e = estiloAlerta(alerta.tipo);
    auto* linha = new QHBoxLayout(this);
    linha->setContentsMargins(14, 12, 12, 12);
    linha->setSpacing(12);
    auto* icone = new IconeWidget(e.icone, 22, fixa(e.cor), this);
    linha->addWidget(icone, 0, Qt::AlignTop);
    auto* textos = new QVBoxLayout;
    textos->setSpacing(3);
    auto* titulo = new Rotulo(alerta.titulo, AppText::strong(14), papel(&AppPalette::text), this);
    titulo->setObjectName(QStringLiteral("alerta-titulo"));
    titulo->setWordWrap(true);
    textos->addWidget(titulo);
    auto* descricao = new Rotulo(alerta.descricao, AppText::muted(13), papel(&AppPalette::muted), this);
    descricao->setObjectName(QStringLiteral("alerta-descricao"));
    descricao->setWordWrap(true);
    // A hidden label takes no room in the layout, so an alert without a description has no gap
    // under its title.
    descricao->setVisible(!alerta.descricao.isEmpty());
    textos->addWidget(descricao);
    linha->addLayout(textos, 1);
    if (onTap_) {
        auto* seta = new IconeWidget(QStringLiteral("chevron_right_rounded"), 20, papel(&AppPalette::muted), this);
        seta->setObjectName(QStringLiteral("alerta-seta"));
        linha->addWidget(seta, 0, Qt::AlignVCenter);
    }
    connect(&Tema::atual(), &Tema::mudou, this, qOverload<>(&QWidget::update));
}

void AlertTile::paintEvent(QPaintEvent*) {
    const AppPalette& pal = Tema::atual().pal();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    QPainterPath forma;
    forma.addRoundedRect(r, 14, 14);
    // The style is looked up on each paint with the current palette, which is why repainting on
    // Tema::mudou is sufficient.
    p.fillPath(forma, estiloAlerta(alerta_.tipo, pal).fundo);
    if (onTap_ && (underMouse() || isDown())) {
        QColor veu = pal.text;
        veu.setAlphaF(isDown() ? 0.08 : 0.04);
        p.fillPath(forma, veu);
    }
    if (mostrarAnel()) {
        QColor anel = estiloAlerta(alerta_.tipo, pal).cor;
        p.setPen(QPen(anel, 2));
        // The painter still has its default empty brush, so the ring does not cover the
        // background. Radius 13 is the tile's 14 less the 1 px inset.
        p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 13, 13);
    }
}

// ---------------------------------------------------------------- AlertBell

AlertBell::AlertBell(QWidget* parent) : BotaoFocavel(parent) {
    setObjectName(QStringLiteral("btn-notificacoes"));
    setToolTip(QStringLiteral("Notificações"));
    setAccessibleName(QStringLiteral("Notificações"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, [this] { abrirNotificacoes(this); });
    connect(&Tema::atual(), &Tema::mudou, this, qOverload<>(&QWidget::update));
    // The bell may be built before it sits under an AppScope. If none is found now, event() tries
    // again.
    ligar();
}

QSize AlertBell::sizeHint() const { return {50, 48}; }

// Starts at y 4 so that the badge, which starts at 0, can rise above the circle. 4 + 44 is the
// full height of 48.
QRectF AlertBell::retanguloCirculo() const { return {0, 4, 44, 44}; }

// Empty when there are no alerts. The right edge is fixed at 44 + 6 = 50, the widget's width. Text
// 6 wide gives 16, raised to 18 so that the badge is a circle from x 32; text 14 wide gives 24,
// from x 26.
QRectF AlertBell::retanguloSelo() const {
    if (quantidade_ <= 0) return {};
    const QFontMetricsF fm(AppText::fonte(10.5, QFont::ExtraBold));
    const double altura = 18;
    const double largura = qMax(altura, fm.horizontalAdvance(textoSelo()) + 10);
    // Anchored at the circle's top-right edge, growing to the left.
    return {retanguloCirculo().right() + 6 - largura, 0, largura, altura};
}

// A change of parent or a first show can put the bell under an AppScope that was not there before,
// so both retry the connection.
bool AlertBell::event(QEvent* e) {
    if (e->type() == QEvent::ParentChange || e->type() == QEvent::Show) ligar();
    return BotaoFocavel::event(e);
}

void AlertBell::ligar() {
    // Once connected the bell keeps its controller. Without this test each show would add another
    // connection to changed.
    if (app_) return;
    AppController* app = AppScope::procurar(this);
    if (!app) return;
    app_ = app;
    connect(app, &AppController::changed, this, &AlertBell::atualizar);
    atualizar();
}

void AlertBell::atualizar() {
    // The signal covers the whole app state, so most of the work is skipped when the count is the
    // same. The count is also part of the accessible name, which is why both are updated together.
    const int n = app_ ? static_cast<int>(app_->alertas().size()) : 0;
    if (n == quantidade_) return;
    quantidade_ = n;
    setAccessibleName(n > 0 ? QStringLiteral("Notificações (%1)").arg(n) : QStringLiteral("Notificações"));
    update();
}

void AlertBell::paintEvent(QPaintEvent*) {
    const AppPalette& pal = Tema::atual().pal();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on each side keeps the 1 px border inside the circle's rectangle.
    const QRectF c = retanguloCirculo().adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(pal.border, 1));
    p.setBrush(pal.surface);
    p.drawEllipse(c);
    if (underMouse() || isDown()) {
        QColor veu = pal.text;
        veu.setAlphaF(isDown() ? 0.12 : 0.06);
        p.setPen(Qt::NoPen);
        p.setBrush(veu);
        p.drawEllipse(c);
    }
    if (mostrarAnel()) {
        QColor anel = pal.text;
        anel.setAlphaF(0.6);
        p.setPen(QPen(anel, 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c.adjusted(2, 2, -2, -2));
    }
    desenharIcone(p, QRectF(c.center().x() - 11, c.center().y() - 11, 22, 22),
                  QStringLiteral("notifications_none_rounded"), pal.text);
    // Painted last so that the badge lies on top of the circle, the ring and the icon.
    if (quantidade_ > 0) {
        const QRectF s = retanguloSelo();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgba(cores::amber));
        p.drawRoundedRect(s, s.height() / 2, s.height() / 2);
        p.setPen(Qt::black);
        p.setFont(AppText::fonte(10.5, QFont::ExtraBold));
        p.drawText(s, Qt::AlignCenter, textoSelo());
    }
}

// ---------------------------------------------------------------- IotAtalho

IotAtalho::IotAtalho(QWidget* parent)
    : BotaoIcone(QStringLiteral("sensors_rounded"), 22, papel(&AppPalette::text),
                 QStringLiteral("Dispositivos IoT (catracas e balanças)"), parent) {
    setObjectName(QStringLiteral("btn-atalho-iot"));
    setLado(44);
    // The navigation object is looked up at the click, because the button may be moved under
    // another parent after it is built. Outside the shell the click does nothing.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (auto* nav = ShellNavegacao::maybeOf(this)) nav->abrirConfig(AbaConfig::integracoes);
    });
}

// ---------------------------------------------------------------- PageHeader

PageHeader::PageHeader(const QString& titulo, const QString& subtitulo, std::function<void()> onMenu,
                       const QList<QWidget*>& acoes, bool mostrarAlertas, QWidget* parent)
    : QWidget(parent), onMenu_(std::move(onMenu)), mostrarAlertas_(mostrarAlertas) {
    setObjectName(QStringLiteral("cabecalho-pagina"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* linha = new QHBoxLayout(this);
    linha->setContentsMargins(20, 16, 20, 10);
    linha->setSpacing(8);

    // Both buttons are created in every header, and atualizarControles decides which one is
    // visible. Creating them once lets the choice change with the window's width.
    menu_ = new BotaoIcone(QStringLiteral("menu_rounded"), 24, papel(&AppPalette::text), QStringLiteral("Menu"), this);
    menu_->setObjectName(QStringLiteral("btn-menu"));
    menu_->setLado(44);
    connect(menu_, &QAbstractButton::clicked, this, [this] {
        if (onMenu_) onMenu_();
    });
    linha->addWidget(menu_);
    voltar_ = new BotaoIcone(QStringLiteral("arrow_back_rounded"), 24, papel(&AppPalette::text),
                             QStringLiteral("Voltar"), this);
    voltar_->setObjectName(QStringLiteral("btn-voltar"));
    voltar_->setLado(44);
    connect(voltar_, &QAbstractButton::clicked, this, [this] {
        // Closes the top page of the nearest stack. With no stack above, or with just its base,
        // nothing happens.
        if (auto* pilha = PilhaPaginas::de(this)) pilha->voltar();
    });
    linha->addWidget(voltar_);

    auto* textos = new QVBoxLayout;
    textos->setSpacing(2);
    titulo_ = new TextoCortado(titulo, AppText::title(22), papel(&AppPalette::text), this);
    titulo_->setObjectName(QStringLiteral("cabecalho-titulo"));
    textos->addWidget(titulo_);
    subtitulo_ = new TextoCortado(subtitulo, AppText::muted(), papel(&AppPalette::muted), this);
    subtitulo_->setObjectName(QStringLiteral("cabecalho-subtitulo"));
    textos->addWidget(subtitulo_);
    linha->addSpacing(4);
    linha->addLayout(textos, 1);

    // The layout reparents the given widgets to the header, which then owns them.
    for (QWidget* acao : acoes) linha->addWidget(acao, 0, Qt::AlignVCenter);
    if (mostrarAlertas_) {
        iot_ = new IotAtalho(this);
        linha->addWidget(iot_, 0, Qt::AlignVCenter);
        sino_ = new AlertBell(this);
        linha->addWidget(sino_, 0, Qt::AlignVCenter);
    }
    // Needs menu_, voltar_ and iot_ in place. A header still without a parent is its own window
    // here, so the result is provisional until the event handler runs it again.
    atualizarControles();
}

void PageHeader::setTitulo(const QString& titulo) { titulo_->setTexto(titulo); }
void PageHeader::setSubtitulo(const QString& subtitulo) { subtitulo_->setTexto(subtitulo); }
QString PageHeader::titulo() const { return titulo_->texto(); }
QString PageHeader::subtitulo() const { return subtitulo_->texto(); }

// isHidden reports the header's own choice, even while the page is not on screen; isVisible would
// be false for both buttons then.
PageHeader::Controle PageHeader::controle() const {
    if (!voltar_->isHidden()) return Controle::Voltar;
    if (!menu_->isHidden()) return Controle::Menu;
    return Controle::Nenhum;
}

// The window is not known at construction and can change later, so the resize filter follows the
// header from one window to the next. Comparing with janela_ avoids needless reinstallation, and a
// parentless header does not watch itself.
bool PageHeader::event(QEvent* e) {
    if (e->type() == QEvent::ParentChange || e->type() == QEvent::Show) {
        QWidget* janela = window();
        if (janela != this && janela != janela_) {
            if (janela_) janela_->removeEventFilter(this);
            janela_ = janela;
            janela->installEventFilter(this);
        }
        // Also run when the window is the same: a new parent can put the header inside or outside
        // a shell, which decides whether the IoT shortcut shows.
        atualizarControles();
    }
    return QWidget::event(e);
}

// Watches the window and not the header, since the window's width is what isWide receives. The
// event is passed on and not consumed.
bool PageHeader::eventFilter(QObject* o, QEvent* e) {
    if (o == janela_ && e->type() == QEvent::Resize) atualizarControles();
    return QWidget::eventFilter(o, e);
}

void PageHeader::atualizarControles() {
    // The window's width decides, like the shell's own layout.
    const bool amplo = isWide(window()->width());
    // Without onMenu the back button shows at any width. With it, a narrow window shows the menu
    // button and a wide one shows neither.
    voltar_->setVisible(!onMenu_);
    menu_->setVisible(onMenu_ && !amplo);
    // iot_ is null when the header was built without alerts. Its one action needs a
    // ShellNavegacao, so it is hidden where there is none.
    if (iot_) iot_->setVisible(ShellNavegacao::maybeOf(this) != nullptr);
}

// ---------------------------------------------------------------- FolhaNotificacoes

FolhaNotificacoes::FolhaNotificacoes(QWidget* janela, AppController& app, ShellNavegacao* nav)
    : Sobreposicao(janela), nav_(nav), comNavegacao_(nav != nullptr) {
    setObjectName(QStringLiteral("folha-notificacoes"));
    // The reload starts before the sheet shows what is already known.
    auto pedido = app.atualizarAlertas();
    lista_ = app.alertas();

    painel_ = new PainelArredondado(this, papel(&AppPalette::bg), Folha::kRaio, true);
    painel_->setObjectName(QStringLiteral("folha-painel"));
    painel_->setAccessibleName(QStringLiteral("Notificações"));
    auto* l = new QVBoxLayout(painel_);
    l->setContentsMargins(0, 0, 0, 0);
    rolagem_ = new QScrollArea(painel_);
    rolagem_->setFrameShape(QFrame::NoFrame);
    rolagem_->setWidgetResizable(true);
    rolagem_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rolagem_->viewport()->setAutoFillBackground(false);
    rolagem_->setAutoFillBackground(false);
    // Zero margins give the scroll area the full width of the panel, the same width
    // geometriaPainel uses to measure the content.
    l->addWidget(rolagem_);

    conteudo_ = new QWidget;
    conteudo_->setAutoFillBackground(false);
    auto* col = new QVBoxLayout(conteudo_);
    col->setContentsMargins(20, 16, 20, 18);
    col->setSpacing(12);
    auto* topo = new QHBoxLayout;
    auto* titulo = new Rotulo(QStringLiteral("Notificações"), AppText::title(18), papel(&AppPalette::text), conteudo_);
    titulo->setObjectName(QStringLiteral("notificacoes-titulo"));
    topo->addWidget(titulo, 1);
    // Asked of the flag and not of nav_, so the layout keeps to what was true when the sheet was
    // built.
    if (comNavegacao_) {
        auto e = estiloBotaoTexto();
        e.padX = 12;
        auto* prefs = new BotaoPintado(QStringLiteral("Preferências"), QStringLiteral("tune_rounded"), e, conteudo_);
        prefs->setObjectName(QStringLiteral("btn-preferencias-notificacoes"));
        connect(prefs, &QAbstractButton::clicked, this,
                [this] { agir([](ShellNavegacao& n) { n.abrirConfig(AbaConfig::notificacoes); }); });
        topo->addWidget(prefs);
    }
    col->addLayout(topo);
    barra_ = new BarraProgresso(conteudo_);
    barra_->setObjectName(QStringLiteral("notificacoes-progresso"));
    col->addWidget(barra_);
    itens_ = new QVBoxLayout;
    itens_->setSpacing(10);
    col->addLayout(itens_);
    if (comNavegacao_) {
        auto* ver = new BotaoComSeta(QStringLiteral("Ver recomendações do assistente"),
                                     QStringLiteral("arrow_forward_rounded"), conteudo_);
        ver->setObjectName(QStringLiteral("btn-ver-recomendacoes"));
        connect(ver, &QAbstractButton::clicked, this,
                [this] { agir([](ShellNavegacao& n) { n.abrirLink(QStringLiteral("/assistente")); }); });
        col->addWidget(ver, 0, Qt::AlignRight);
    }
    rolagem_->setWidget(conteudo_);
    conteudo_->setAutoFillBackground(false);  // setWidget turned it on: it would square the corners
    // Lets the sheet change its height when the content asks for a new layout.
    conteudo_->installEventFilter(this);
    // Fills in conteudo_, barra_ and itens_, and sets the position through geometriaPainel, so
    // everything above has to exist first.
    mostrarLista();
    abrir();
    // Comes last because a request that has already finished does not suspend: recarregar then
    // goes straight on to rebuild the list.
    recarregar(std::move(pedido));
}

QCoro::Task<> FolhaNotificacoes::recarregar(QCoro::Task<std::vector<Alerta>> pedido) {
    QPointer<FolhaNotificacoes> self(this);
    // Tells a failure from an empty answer. No value keeps the old list, while an empty vector
    // replaces it and brings up the "empty" text.
    std::optional<std::vector<Alerta>> nova;
    try {
        nova = co_await std::move(pedido);
    } catch (...) {
        // A failed reload leaves the list as it was; the bar simply stops.
    }
    // The sheet can be closed and destroyed during the wait, so no member is touched before this
    // test.
    if (!self) co_return;
    carregando_ = false;
    if (nova) lista_ = std::move(*nova);
    mostrarLista();
}

void FolhaNotificacoes::mostrarLista() {
    // takeAt hands over the layout item, which must be deleted here; the widget it refers to is a
    // separate object and goes on a later turn of the event loop.
    while (QLayoutItem* item = itens_->takeAt(0)) {
        if (QWidget* w = item->widget()) w->deleteLater();
        delete item;
    }
    barra_->setVisible(carregando_);
    if (lista_.empty()) {
        // An empty list reads as "loading" while the request is running and as "nothing here"
        // afterwards.
        auto* vazio = new Rotulo(carregando_ ? kCarregando : kVazio, AppText::muted(14), papel(&AppPalette::muted),
                                 conteudo_);
        vazio->setObjectName(QStringLiteral("notificacoes-vazio"));
        vazio->setWordWrap(true);
        itens_->addWidget(vazio);
    }
    int i = 0;
    for (const Alerta& a : lista_) {
        // Left empty without navigation, which makes AlertTile a passive tile.
        std::function<void()> aoTocar;
        if (comNavegacao_) {
            // An alert with a missing or empty link leads to the assistant.
            const QString link = a.link && !a.link->isEmpty() ? *a.link : QStringLiteral("/assistente");
            // The link is copied into the callback because a refers to an element of lista_, which
            // a reload replaces.
            aoTocar = [this, link] { agir([link](ShellNavegacao& n) { n.abrirLink(link); }); };
        }
        auto* tile = new AlertTile(a, aoTocar, conteudo_);
        tile->setObjectName(QStringLiteral("alerta-%1").arg(i++));
        itens_->addWidget(tile);
    }
    // The number of tiles sets the height of the panel, so it is placed again before listeners
    // hear of the new list.
    reposicionar();
    Q_EMIT listaMudou();
}

// Closes the sheet and then navigates. A second click while it is closing is ignored, so one
// action runs per sheet. nav is a local copy, so the last line does not need the sheet's members
// after fechar().
void FolhaNotificacoes::agir(std::function<void(ShellNavegacao&)> acao) {
    if (fechando()) return;
    QPointer<ShellNavegacao> nav = nav_;
    fechar();
    if (nav) acao(*nav);
}

// The panel is centred and slides up from the bottom at constant height. In an area 800 high from
// y 0 with content of 300 under the cap, y is 800 at t = 0, 650 at 0.5 and 500 at 1. Taller
// content is cut to the kFracaoAltura share and scrolls.
QRect FolhaNotificacoes::geometriaPainel(const QRect& area, double t) const {
    const int largura = qMin(kLarguraMax, area.width());
    int altura = conteudo_->hasHeightForWidth() ? conteudo_->heightForWidth(largura) : conteudo_->sizeHint().height();
    altura = qBound(0, altura, int(area.height() * kFracaoAltura));
    const int x = area.x() + (area.width() - largura) / 2;
    // QRect::bottom() is the last row inside the rectangle, one less than top plus height, hence
    // the + 1.
    const int y = area.bottom() + 1 - qRound(altura * t);
    return {x, y, largura, altura};
}

bool FolhaNotificacoes::eventFilter(QObject* o, QEvent* e) {
    if (o == conteudo_ && e->type() == QEvent::LayoutRequest) reposicionar();
    return Sobreposicao::eventFilter(o, e);
}

// Does nothing for a null view or one outside an AppScope. The navigation object may be null, and
// the sheet then leaves out its buttons and taps.
void abrirNotificacoes(QWidget* view) {
    if (!view) return;
    AppController* app = AppScope::procurar(view);
    if (!app) return;
    new FolhaNotificacoes(view, *app, ShellNavegacao::maybeOf(view));
}

}  // namespace portiva
