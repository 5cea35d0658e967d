/*
 * Turns links into tabs and draws the widgets that switch between them. A link is split into a
 * path, looked up as a tab index, and a fragment, looked up as a settings tab; the index is also
 * the position in destinos(), in the side menu and in the bottom bar. The menu and the bar select
 * nothing on a click: they emit a signal, and the highlight moves when setAtual is called. Views
 * reach navigation by walking up their parents, to a ShellNavegacao or to the nearest
 * PilhaPaginas. Avatars share one photo loader, which answers by callback.
 */
#include "widgets/navegacao.h"

#include "core/app_state.h"
#include "widgets/botao_icone.h"
#include "widgets/common_estilo.h"
#include "widgets/formularios.h"
#include "widgets/portiva_logo.h"
#include "widgets/texto_cortado.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace portiva {

namespace {

// Fixed colours in 0xAARRGGBB form. ItemMenu and MenuLateral paint with these and do not read
// Tema, so a theme change leaves the menu as it is, unlike the bottom bar.
constexpr QRgb kFundoMenu = cores::fundoEscuroFixo;
constexpr QRgb kFundoItemAtual = 0xFF2A2210;
constexpr QRgb kTextoItem = 0xFFD4D4D8;
constexpr QRgb kDivisor = 0xFF26262B;
constexpr QRgb kPerfil = 0xFF9A9AA3;
constexpr QRgb kPontoVerde = 0xFF22C55E;
constexpr QRgb kBotaoSair = 0xFFB0B0B8;

// Photos by address for the whole run: the menu is rebuilt every time the
// drawer opens and must not flash the initial while the photo reloads.
class CarregadorFotos {
public:
    using Pronto = std::function<void(const QImage&)>;

    // One instance for all avatars, built on first use. No lock guards its maps, so calls have to
    // come from a single thread.
    static CarregadorFotos& instancia() {
        static CarregadorFotos c;
        return c;
    }

    // A cached photo is handed over before pedir returns. Otherwise pronto waits in the queue of
    // its address and runs when the download ends, with a null image on failure, so callbacks must
    // check for that.
    void pedir(const QString& endereco, Pronto pronto) {
        if (auto it = cache_.constFind(endereco); it != cache_.constEnd()) {
            pronto(*it);
            return;
        }
        // operator[] creates the empty queue on the first request, so a size of 1 after the append
        // means this call has to start the download. Three avatars asking for one address see
        // sizes 1, 2 and 3, and one request goes out.
        auto& fila = esperando_[endereco];
        fila.append(std::move(pronto));
        if (fila.size() > 1) return;  // already on its way
        // Created with the first download, when qApp exists. qApp owns it, and the QPointer reads
        // null once it is gone.
        if (!rede_) rede_ = new QNetworkAccessManager(qApp);
        QNetworkRequest req{QUrl(endereco)};
        // Redirects are followed within the same origin; one that leads elsewhere ends the reply
        // with an error and therefore a null image.
        req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
        // In milliseconds. A stalled transfer is aborted after 25 s and finished still fires, so
        // the waiting callbacks get their answer.
        req.setTransferTimeout(25000);
        QNetworkReply* r = rede_->get(req);
        QObject::connect(r, &QNetworkReply::finished, r, [this, r, endereco] {
            QImage img;
            const int status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            // A reply without an HTTP status reads as 0 and counts as good if there was no error.
            // 204 / 100 is 2 and passes, 404 / 100 is 4 and does not. Data that cannot be decoded
            // leaves img null.
            if (r->error() == QNetworkReply::NoError && (status == 0 || status / 100 == 2)) img.loadFromData(r->readAll());
            // Failures are not stored, so a later request for the same address downloads again.
            if (!img.isNull()) cache_.insert(endereco, img);
            // The queue leaves the map before the callbacks run. One that calls pedir again then
            // finds the cache or opens a new queue, and cannot alter the list being walked.
            const auto prontos = esperando_.take(endereco);
            r->deleteLater();
            for (const auto& f : prontos) f(img);
        });
    }

private:
    QPointer<QNetworkAccessManager> rede_;
    QHash<QString, QImage> cache_;
    QHash<QString, QList<Pronto>> esperando_;
};

// Small filled circle (the "online" dot of the user block).
class Ponto : public QWidget {
public:
    // The widget is exactly the circle's bounding box: a radius of 3 gives a fixed 6 by 6 square.
    Ponto(QColor cor, int raio, QWidget* parent) : QWidget(parent), cor_(cor), raio_(raio) {
        setFixedSize(2 * raio, 2 * raio);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(cor_);
        p.drawEllipse(QRectF(0, 0, 2 * raio_, 2 * raio_));
    }

private:
    QColor cor_;
    int raio_;
};

// A 2 px pen is centred on its path, so moving the path in by 1 keeps the whole stroke inside r.
// The colour is taken by value because its alpha is changed here.
void anelDeFoco(QPainter& p, const QRectF& r, double raio, QColor cor) {
    cor.setAlphaF(0.8);
    p.setPen(QPen(cor, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(1, 1, -1, -1), raio, raio);
}

}  // namespace

// ---------------------------------------------------------------- links

QString chaveDaAba(AbaConfig aba) {
    // There is no default case, which lets the compiler warn when a new tab is added to the enum
    // and forgotten here. The return after the switch covers values outside the enum.
    switch (aba) {
        case AbaConfig::perfil: return QStringLiteral("perfil");
        case AbaConfig::aparencia: return QStringLiteral("aparencia");
        case AbaConfig::notificacoes: return QStringLiteral("notificacoes");
        case AbaConfig::sistema: return QStringLiteral("sistema");
        case AbaConfig::integracoes: return QStringLiteral("integracoes");
        case AbaConfig::seguranca: return QStringLiteral("seguranca");
        case AbaConfig::aplicativo: return QStringLiteral("aplicativo");
    }
    return QStringLiteral("perfil");
}

// "/configuracoes#iot" has its "#" at 14, so the fragment is "iot", an alias of the integrations
// tab. The match is exact and case-sensitive; a missing, empty or unknown fragment gives the
// profile tab.
AbaConfig abaDoLink(const QString& link) {
    const qsizetype cerca = link.indexOf(QLatin1Char('#'));
    const QString fragmento = cerca < 0 ? QString() : link.mid(cerca + 1);
    static const QHash<QString, AbaConfig> tabela{
        {QStringLiteral("perfil"), AbaConfig::perfil},
        {QStringLiteral("aparencia"), AbaConfig::aparencia},
        {QStringLiteral("notificacoes"), AbaConfig::notificacoes},
        {QStringLiteral("sistema"), AbaConfig::sistema},
        {QStringLiteral("integracoes"), AbaConfig::integracoes},
        {QStringLiteral("iot"), AbaConfig::integracoes},
        {QStringLiteral("seguranca"), AbaConfig::seguranca},
    };
    return tabela.value(fragmento, AbaConfig::perfil);
}

// "/acessos?mes=3#topo" becomes "/acessos?mes=3" and then "/acessos". A link with neither mark
// comes back whole.
QString caminhoDoLink(const QString& link) {
    QString caminho = link.section(QLatin1Char('#'), 0, 0);
    return caminho.section(QLatin1Char('?'), 0, 0);
}

// The numbers must stay in step with the order of destinos() and with kAbaAssistente. Paths match
// exactly, so "/painel/" gives -1; caminhoDoLink has to strip the query and fragment first.
int abaDoCaminho(const QString& caminho) {
    static const QHash<QString, int> tabela{
        {QStringLiteral("/painel"), 0},     {QStringLiteral("/acessos"), 1},    {QStringLiteral("/pessoas"), 2},
        {QStringLiteral("/assistente"), 3}, {QStringLiteral("/relatorios"), 4},
    };
    return tabela.value(caminho, -1);
}

// The position in this table is the tab index. Reordering it means changing abaDoCaminho and
// kAbaAssistente too. The array is built once, so the returned reference stays valid.
const std::array<Destino, kNumAbas>& destinos() {
    static const std::array<Destino, kNumAbas> tabela{{
        {QStringLiteral("Painel"), QStringLiteral("Painel"), QStringLiteral("pie_chart_outline_rounded"),
         QStringLiteral("pie_chart_rounded"), true},
        {QStringLiteral("Análise mensal"), QStringLiteral("Análise"), QStringLiteral("calendar_today_outlined"),
         QStringLiteral("calendar_today_rounded"), true},
        {QStringLiteral("Pessoas"), QStringLiteral("Pessoas"), QStringLiteral("people_outline_rounded"),
         QStringLiteral("people_alt_rounded"), true},
        {QStringLiteral("Assistente IA"), QStringLiteral("IA"), QStringLiteral("chat_bubble_outline_rounded"),
         QStringLiteral("chat_bubble_rounded"), false},
        {QStringLiteral("Relatórios"), QStringLiteral("Relatórios"), QStringLiteral("assessment_outlined"),
         QStringLiteral("assessment_rounded"), true},
    }};
    return tabela;
}

// ---------------------------------------------------------------- ShellNavegacao

ShellNavegacao::ShellNavegacao(QWidget* conteudo, std::function<void(const QString&)> abrirLink,
                               std::function<void(AbaConfig)> abrirConfig)
    : QObject(conteudo), abrirLink_(std::move(abrirLink)), abrirConfig_(std::move(abrirConfig)) {
    setObjectName(QStringLiteral("shell-navegacao"));
}

// Searches view itself and then its ancestors, and returns the closest match. Looking at direct
// children is enough because the constructor parents the object to its content widget; a deeper
// search could pick up one that belongs to a sibling branch.
ShellNavegacao* ShellNavegacao::maybeOf(const QWidget* view) {
    for (const QWidget* w = view; w; w = w->parentWidget())
        if (auto* n = w->findChild<ShellNavegacao*>(QString(), Qt::FindDirectChildrenOnly)) return n;
    return nullptr;
}

// ---------------------------------------------------------------- PilhaPaginas

PilhaPaginas::PilhaPaginas(QWidget* base, QWidget* parent) : QStackedWidget(parent) {
    // The base goes in first and keeps index 0, which base() and the "count() > 1" tests rely on.
    setObjectName(QStringLiteral("pilha-paginas"));
    addWidget(base);
}

// Adds one entry to focos_ for the page it pushes, and remover takes one back, so the list stays
// matched to the pages above the base. Pages must therefore come in through here and not through
// addWidget.
void PilhaPaginas::empilhar(QWidget* pagina) {
    // Read before the page switch, since hiding the old page takes the focus away from it. With
    // nothing focused a null entry is stored, which keeps the list matched.
    focos_.append(QApplication::focusWidget());
    addWidget(pagina);
    setCurrentWidget(pagina);
    QWidget* alvo = pagina;
    for (auto* w : pagina->findChildren<QWidget*>()) {
        // isVisibleTo asks whether the widget would show if the page did, so this also works while
        // the stack itself is not on screen. With no candidate, the page itself receives the
        // focus.
        if (w->isVisibleTo(pagina) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            alvo = w;
            break;
        }
    }
    alvo->setFocus(Qt::OtherFocusReason);
    Q_EMIT mudou();
}

// Returns false at the base, which is how fecharAcimaDaBase knows when to stop.
bool PilhaPaginas::voltar() {
    if (count() <= 1) return false;
    remover(topo());
    return true;
}

// Goes page by page, so focos_ shrinks along with the stack and mudou is emitted once for each
// page closed.
void PilhaPaginas::fecharAcimaDaBase() {
    while (voltar()) {
    }
}

void PilhaPaginas::remover(QWidget* pagina) {
    removeWidget(pagina);
    pagina->hide();
    // Its own button may be what asked for this: free it on a later turn.
    pagina->deleteLater();
    // The page below has to be current before the focus is restored: until then the remembered
    // widget is hidden and would fail the isVisible test.
    setCurrentIndex(count() - 1);
    // The QPointer is null if the remembered widget was destroyed while the page was open; the
    // focus is then left alone.
    QPointer<QWidget> foco = focos_.isEmpty() ? nullptr : focos_.takeLast();
    if (foco && foco->isVisible()) foco->setFocus(Qt::OtherFocusReason);
    // Emitted last, so a slot that asks for topo() gets the new top page.
    Q_EMIT mudou();
}

// The search includes view itself and stops at the nearest stack if several are nested.
PilhaPaginas* PilhaPaginas::de(const QWidget* view) {
    for (const QWidget* w = view; w; w = w->parentWidget())
        if (auto* p = qobject_cast<PilhaPaginas*>(const_cast<QWidget*>(w))) return p;
    return nullptr;
}

// ---------------------------------------------------------------- UserAvatar

UserAvatar::UserAvatar(const QString& nome, const std::optional<QString>& foto, int raio, QWidget* parent)
    : QWidget(parent), raio_(raio) {
    setObjectName(QStringLiteral("avatar-usuario"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setUsuario(nome, foto);
}

// " ana" gives "A" and a blank name gives "?". A character stored as a surrogate pair takes two
// QChars, so both are kept; half a pair would not be a valid character.
QString UserAvatar::inicial(const QString& nome) {
    const QString t = nome.trimmed();
    if (t.isEmpty()) return QStringLiteral("?");
    const int n = t.at(0).isHighSurrogate() && t.size() > 1 ? 2 : 1;
    return t.left(n).toUpper();
}

void UserAvatar::setUsuario(const QString& nome, const std::optional<QString>& foto) {
    nome_ = nome;
    setAccessibleName(nome.trimmed());
    const QString novaFoto = foto.value_or(QString()).trimmed();
    // MenuLateral calls this on every change of the app state. Comparing addresses keeps the
    // loaded image in place when the photo is the same; a new address drops the old image at once,
    // so the initial shows until the next one arrives.
    if (novaFoto != foto_) {
        foto_ = novaFoto;
        imagem_ = QImage();
        pedirFoto();
    }
    update();
}

void UserAvatar::pedirFoto() {
    if (foto_.isEmpty()) return;
    // The loader has no way to cancel a waiting callback, so it may run after the avatar is gone;
    // the QPointer detects that. With a cached photo the callback runs inside this call, before
    // the first paint.
    QPointer<UserAvatar> self(this);
    const QString pedida = foto_;
    CarregadorFotos::instancia().pedir(pedida, [self, pedida](const QImage& img) {
        // A later change of photo wins over an older answer.
        if (!self || self->foto_ != pedida || img.isNull()) return;
        self->imagem_ = img;
        self->update();
        Q_EMIT self->fotoCarregada();
    });
}

void UserAvatar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Centred, so a layout that makes the widget larger than the diameter does not stretch the
    // circle.
    const QRectF circulo((width() - 2.0 * raio_) / 2, (height() - 2.0 * raio_) / 2, 2.0 * raio_, 2.0 * raio_);
    if (!imagem_.isNull()) {
        QPainterPath corte;
        corte.addEllipse(circulo);
        p.setClipPath(corte);
        // Fill the circle: scale the shorter side to the diameter, centre the rest.
        const QSizeF tam = QSizeF(imagem_.size()).scaled(circulo.size(), Qt::KeepAspectRatioByExpanding);
        const QRectF alvo(circulo.center().x() - tam.width() / 2, circulo.center().y() - tam.height() / 2,
                          tam.width(), tam.height());
        p.drawImage(alvo, imagem_);
        return;
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(cores::amber));
    p.drawEllipse(circulo);
    // The letter grows with the circle: a radius of 21 gives a size of 17.85.
    QFont f = AppText::fonte(0.85 * raio_, QFont::ExtraBold);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(circulo, Qt::AlignCenter, inicial());
}

// ---------------------------------------------------------------- confirmLogout

QCoro::Task<bool> confirmLogout(QWidget* view) {
    co_return co_await confirmar(view, QStringLiteral("Sair"),
                                 QStringLiteral("Você precisará entrar novamente para acessar os dados."),
                                 QStringLiteral("Sair do PORTIVA?"));
}

// ---------------------------------------------------------------- ItemMenu

ItemMenu::ItemMenu(const QString& rotulo, const QString& icone, QWidget* parent)
    : BotaoFocavel(parent), icone_(icone) {
    setText(rotulo);
    setAccessibleName(rotulo);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ItemMenu::setAtual(bool atual) {
    // MenuLateral::setAtual visits all items, so this test limits repainting to the one that loses
    // the highlight and the one that gains it.
    if (atual_ == atual) return;
    atual_ = atual;
    update();
}

void ItemMenu::enterEvent(QEnterEvent* e) {
    sobre_ = true;
    update();
    BotaoFocavel::enterEvent(e);
}

void ItemMenu::leaveEvent(QEvent* e) {
    sobre_ = false;
    update();
    BotaoFocavel::leaveEvent(e);
}

void ItemMenu::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    // The current item keeps its own background and shows no hover or pressed veil. For the others
    // a press wins over hover, with alpha 22 against 12 out of 255.
    if (atual_) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgba(kFundoItemAtual));
        p.drawRoundedRect(r, 12, 12);
    } else if (sobre_ || isDown()) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, isDown() ? 22 : 12));
        p.drawRoundedRect(r, 12, 12);
    }
    const QColor cor = QColor::fromRgba(atual_ ? cores::amber : kTextoItem);
    if (mostrarAnel()) anelDeFoco(p, r, 12, QColor::fromRgba(cores::amber));
    const double ladoIcone = 21;
    desenharIcone(p, QRectF(14, (height() - ladoIcone) / 2, ladoIcone, ladoIcone), icone_, cor);
    // The font must be set before the text is elided, because p.fontMetrics() measures with the
    // painter's current font.
    p.setFont(AppText::fonte(15, atual_ ? QFont::DemiBold : QFont::Medium));
    p.setPen(cor);
    // The text starts at 14 + 21 + 14 = 49 and ends 10 before the right edge. An item 240 wide,
    // which is kLargura less the two side margins of 16, leaves 181 for the label.
    const QRectF areaTexto(14 + ladoIcone + 14, 0, width() - (14 + ladoIcone + 14) - 10, height());
    p.drawText(areaTexto, Qt::AlignVCenter | Qt::AlignLeft,
               p.fontMetrics().elidedText(text(), Qt::ElideRight, int(areaTexto.width())));
}

// ---------------------------------------------------------------- MenuLateral

MenuLateral::MenuLateral(AppController& app, bool gaveta, QWidget* parent)
    : QWidget(parent), app_(app), gaveta_(gaveta) {
    setObjectName(gaveta ? QStringLiteral("menu-gaveta") : QStringLiteral("menu-lateral"));
    setAccessibleName(QStringLiteral("Menu"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(16, 22, 16, 16);
    col->setSpacing(4);
    auto* logo = new PortivaLogo(196, this);
    logo->setAccessibleName(QStringLiteral("PORTIVA"));
    col->addWidget(logo, 0, Qt::AlignLeft);
    col->addSpacing(26);

    const auto& ds = destinos();
    for (int i = 0; i < kNumAbas; ++i) {
        auto* item = new ItemMenu(ds[i].rotulo, ds[i].iconePreenchido, this);
        item->setObjectName(QStringLiteral("menu-aba-%1").arg(i));
        // i is captured by value, so each item reports its own index.
        connect(item, &QAbstractButton::clicked, this, [this, i] { Q_EMIT abaEscolhida(i); });
        itens_[i] = item;
        col->addWidget(item);
    }
    auto* config = new ItemMenu(QStringLiteral("Configurações"), QStringLiteral("settings_rounded"), this);
    config->setObjectName(QStringLiteral("menu-configuracoes"));
    connect(config, &QAbstractButton::clicked, this, [this] { Q_EMIT configuracoesEscolhidas(); });
    col->addWidget(config);
    col->addStretch(1);

    auto* divisor = new QWidget(this);
    divisor->setFixedHeight(1);
    // A plain QWidget paints no background by itself; with this flag it is filled with the
    // palette's Window colour set below.
    divisor->setAutoFillBackground(true);
    QPalette pd = divisor->palette();
    pd.setColor(QPalette::Window, QColor::fromRgba(kDivisor));
    divisor->setPalette(pd);
    col->addWidget(divisor);
    col->addSpacing(14);

    auto* usuario = new QHBoxLayout;
    usuario->setContentsMargins(4, 0, 0, 0);
    usuario->setSpacing(12);
    avatar_ = new UserAvatar(QString(), std::nullopt, 21, this);
    usuario->addWidget(avatar_);
    auto* textos = new QVBoxLayout;
    textos->setSpacing(2);
    nome_ = new TextoCortado(QString(), AppText::fonte(14.5, QFont::DemiBold), fixa(QColor(Qt::white)), this);
    nome_->setObjectName(QStringLiteral("menu-usuario-nome"));
    textos->addWidget(nome_);
    auto* linhaPerfil = new QHBoxLayout;
    linhaPerfil->setSpacing(6);
    perfil_ = new Rotulo(QString(), AppText::fonte(12.5), fixa(kPerfil), this);
    perfil_->setObjectName(QStringLiteral("menu-usuario-perfil"));
    linhaPerfil->addWidget(perfil_);
    linhaPerfil->addWidget(new Ponto(QColor::fromRgba(kPontoVerde), 3, this));
    linhaPerfil->addStretch(1);
    textos->addLayout(linhaPerfil);
    usuario->addLayout(textos, 1);
    auto* botaoSair =
        new BotaoIcone(QStringLiteral("logout_rounded"), 21, fixa(kBotaoSair), QStringLiteral("Sair"), this);
    botaoSair->setObjectName(QStringLiteral("btn-sair-menu"));
    connect(botaoSair, &QAbstractButton::clicked, this, [this] { sair(); });
    usuario->addWidget(botaoSair);
    col->addLayout(usuario);

    // The signal reports later changes only, so the current user is filled in by hand once. This
    // needs avatar_, nome_ and perfil_ to exist.
    atualizarUsuario();
    connect(&app_, &AppController::changed, this, &MenuLateral::atualizarUsuario);
    setAtual(0);
}

// An index outside the range, such as the -1 from abaDoCaminho, clears the highlight on all items,
// and atual() then returns that value.
void MenuLateral::setAtual(int aba) {
    atual_ = aba;
    for (int i = 0; i < kNumAbas; ++i) itens_[i]->setAtual(i == aba);
}

// With no user signed in the texts are empty, the avatar falls back to "?" and any photo is
// dropped.
void MenuLateral::atualizarUsuario() {
    const auto& u = app_.usuario();
    const QString nome = u ? u->nome : QString();
    avatar_->setUsuario(nome, u ? u->foto : std::nullopt);
    nome_->setTexto(nome);
    nome_->setToolTip(nome);
    perfil_->setText(u ? u->perfilRotulo() : QString());
}

// The click handler discards the returned task; QCoro starts the coroutine at once and it carries
// on by itself. saindo_ stops a second click from opening another confirmation while one is
// pending.
QCoro::Task<> MenuLateral::sair() {
    if (saindo_) co_return;
    saindo_ = true;
    QPointer<MenuLateral> self(this);
    bool confirmado = false;
    try {
        confirmado = co_await confirmLogout(this);
    } catch (...) {
        confirmado = false;
    }
    // The menu may be destroyed while the dialog is open, for instance with its drawer. No member
    // may be touched before this test.
    if (!self) co_return;
    saindo_ = false;
    // A menu that was hidden in the meantime drops the answer.
    if (confirmado && isVisible()) Q_EMIT saidaConfirmada();
}

void MenuLateral::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor::fromRgba(kFundoMenu));
}

// ---------------------------------------------------------------- Gaveta

Gaveta::Gaveta(QWidget* janela, MenuLateral* menu) : Sobreposicao(janela), menu_(menu) {
    setObjectName(QStringLiteral("gaveta"));
    // The panel has to be set and placed inside the overlay before abrir() runs. setParent hides a
    // widget, hence the explicit show(); it also makes the drawer the owner of the menu.
    painel_ = menu;
    menu->setParent(this);
    menu->show();
    abrir();
}

// Leaves at least 56 px of the window uncovered: an area 400 wide gives the full 272, one 300 wide
// gives 244, and below 56 the width is 0. t runs from 0, fully off to the left, to 1, flush with
// the edge; at 0.5 a 272 panel is shifted by 136.
QRect Gaveta::geometriaPainel(const QRect& area, double t) const {
    const int largura = qMin(MenuLateral::kLargura, qMax(0, area.width() - 56));
    return {area.x() - qRound(largura * (1 - t)), area.y(), largura, area.height()};
}

// ---------------------------------------------------------------- ItemBarra

ItemBarra::ItemBarra(const Destino& destino, QWidget* parent) : BotaoFocavel(parent), destino_(destino) {
    // The bar draws the short label, while the tooltip and the accessible name carry the full one.
    setText(destino.rotuloCurto);
    setAccessibleName(destino.rotulo);
    setToolTip(destino.rotulo);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(&Tema::atual(), &Tema::mudou, this, qOverload<>(&QWidget::update));
}

void ItemBarra::setAtual(bool atual) {
    if (atual_ == atual) return;
    atual_ = atual;
    update();
}

void ItemBarra::paintEvent(QPaintEvent*) {
    const AppPalette& pal = Tema::atual().pal();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The pill is 60 by 30 and centred, so an item 72 wide has it from x 6 to 66. It ends at y 39,
    // above the label that starts at 42.
    const QRectF pilula(width() / 2.0 - 30, 9, 60, 30);
    if (atual_) {
        p.setPen(Qt::NoPen);
        p.setBrush(pal.amberSoft);
        p.drawRoundedRect(pilula, 15, 15);
    } else if (underMouse() || isDown()) {
        QColor veu = pal.text;
        veu.setAlphaF(isDown() ? 0.10 : 0.05);
        p.setPen(Qt::NoPen);
        p.setBrush(veu);
        p.drawRoundedRect(pilula, 15, 15);
    }
    // The ring goes round the pill, not the whole item; growing the rectangle by 2 takes the
    // corner radius from 15 to 17.
    if (mostrarAnel()) anelDeFoco(p, pilula.adjusted(-2, -2, 2, 2), 17, pal.text);
    const QColor cor = atual_ ? pal.text : pal.muted;
    desenharIcone(p, QRectF(pilula.center().x() - 12, pilula.center().y() - 12, 24, 24),
                  atual_ ? destino_.iconePreenchido : destino_.iconeContorno, cor);
    p.setFont(AppText::fonte(12, atual_ ? QFont::DemiBold : QFont::Medium));
    p.setPen(cor);
    p.drawText(QRectF(0, 42, width(), 18), Qt::AlignHCenter | Qt::AlignVCenter, text());
}

// ---------------------------------------------------------------- BarraNavegacao

BarraNavegacao::BarraNavegacao(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("barra-navegacao"));
    setFixedHeight(kAltura);
    auto* linha = new QHBoxLayout(this);
    linha->setContentsMargins(4, 0, 4, 0);
    linha->setSpacing(0);
    const auto& ds = destinos();
    for (int i = 0; i < kNumAbas; ++i) {
        auto* item = new ItemBarra(ds[i], this);
        item->setObjectName(QStringLiteral("barra-aba-%1").arg(i));
        connect(item, &QAbstractButton::clicked, this, [this, i] { Q_EMIT abaEscolhida(i); });
        itens_[i] = item;
        // Equal stretch shares the width evenly: a bar 408 wide less its margins of 4 gives 80 to
        // each of the five tabs.
        linha->addWidget(item, 1);
    }
    connect(&Tema::atual(), &Tema::mudou, this, qOverload<>(&QWidget::update));
    setAtual(0);
}

// The bar does not store the index. A value outside the range leaves no tab highlighted.
void BarraNavegacao::setAtual(int aba) {
    for (int i = 0; i < kNumAbas; ++i) itens_[i]->setAtual(i == aba);
}

void BarraNavegacao::paintEvent(QPaintEvent*) {
    const AppPalette& pal = Tema::atual().pal();
    QPainter p(this);
    p.fillRect(rect(), pal.surface);
    // Drawn after the surface fill, which would otherwise cover this 1 px line at the top.
    p.fillRect(QRect(0, 0, width(), 1), pal.border);
}

}  // namespace portiva
