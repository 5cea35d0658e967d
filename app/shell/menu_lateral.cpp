/*
 * Draws the dark side menu and turns clicks into signals. The constructor makes one entry for each
 * item of destinos(), a separate settings entry and the user block, then follows AppController so
 * that the block tracks the user and the server. A click on a tab entry just emits abaEscolhida;
 * the highlight moves when setAtual is called. The exit button runs sair, a coroutine that asks
 * for confirmation and emits saidaConfirmada after a yes.
 */
#include "shell/menu_lateral.h"

#include "core/app_state.h"
#include "core/tarefa.h"
#include "shell/navegacao.h"
#include "shell/user_avatar.h"
#include "widgets/acessibilidade.h"
#include "widgets/botao_base.h"
#include "widgets/botao_icone.h"
#include "widgets/dialogo_confirmacao.h"
#include "widgets/estilo.h"
#include "widgets/icones.h"
#include "widgets/medidas.h"
#include "widgets/portiva_logo.h"
#include "widgets/rotulo.h"
#include "widgets/tema.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace portiva {

namespace {

// A filled circle in a widget of its own size: a radius of 3 gives 6 by 6. The colour is set at
// construction and does not follow the theme.
class Ponto : public QWidget {
public:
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

}  // namespace

// ---------------------------------------------------------------- confirmLogout

QCoro::Task<bool> confirmLogout(QWidget* view) {
    // A failure inside confirmar passes on to the caller; MenuLateral::sair counts it as a no.
    co_return co_await confirmar(view, QStringLiteral("Sair"),
                                 QStringLiteral("Você precisará entrar novamente para acessar os dados."),
                                 QStringLiteral("Sair do PORTIVA?"));
}

// ---------------------------------------------------------------- ItemMenu

ItemMenu::ItemMenu(const QString& rotulo, const QString& icone, QWidget* parent) : BotaoBase(parent), icone_(icone) {
    setText(rotulo);
    setAccessibleName(rotulo);
    // Exposed to assistive tools as a tab, so it needs a selected state from the start; setAtual
    // keeps that state in step with the painted one.
    definirPapel(this, QAccessible::PageTab);
    definirSelecionado(this, false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ItemMenu::setAtual(bool atual) {
    // MenuLateral::setAtual calls this on every tab entry, though at most two of them change; the
    // others skip the repaint and the accessibility update.
    if (atual_ == atual) return;
    atual_ = atual;
    definirSelecionado(this, atual);
    update();
}

void ItemMenu::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    // The current entry has its own fill and takes no hover or pressed veil. For the others, a
    // veil with alpha 0 means there is nothing to paint.
    if (atual_) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgba(cores::menuItemAtual));
        p.drawRoundedRect(r, raio::padrao, raio::padrao);
    } else if (const QColor veu = veuDeEstado(Qt::white, 12 / 255.0, 22 / 255.0); veu.alpha()) {
        p.setPen(Qt::NoPen);
        p.setBrush(veu);
        p.drawRoundedRect(r, raio::padrao, raio::padrao);
    }
    const QColor cor = QColor::fromRgba(atual_ ? cores::amber : cores::menuTexto);
    if (mostrarAnel()) anelDeFoco(p, r, raio::padrao, QColor::fromRgba(cores::amber));
    const double ladoIcone = 21;
    desenharIcone(p, QRectF(14, (height() - ladoIcone) / 2, ladoIcone, ladoIcone), icone_, cor);
    p.setFont(AppText::fonte(tipo::subtitulo, atual_ ? QFont::DemiBold : QFont::Medium));
    p.setPen(cor);
    // The text starts at 14 + 21 + 14 = 49 and keeps 10 free at the right: at width 240 the area
    // is 181 wide, and a longer label ends in an ellipsis.
    const QRectF areaTexto(14 + ladoIcone + 14, 0, width() - (14 + ladoIcone + 14) - 10, height());
    p.drawText(areaTexto, Qt::AlignVCenter | Qt::AlignLeft,
               p.fontMetrics().elidedText(text(), Qt::ElideRight, int(areaTexto.width())));
}

// ---------------------------------------------------------------- MenuLateral

MenuLateral::MenuLateral(AppController& app, bool gaveta, QWidget* parent)
    : QWidget(parent), app_(app), gaveta_(gaveta) {
    setObjectName(gaveta ? QStringLiteral("menu-gaveta") : QStringLiteral("menu-lateral"));
    setAccessibleName(QStringLiteral("Menu"));
    // paintEvent draws its hairline in the dark theme alone, so a theme change has to repaint the
    // menu.
    repintarComTema(this);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(16, 22, 16, 16);
    col->setSpacing(espaco::minimo);
    auto* logo = new PortivaLogo(196, this);
    logo->setAccessibleName(QStringLiteral("PORTIVA"));
    col->addWidget(logo, 0, Qt::AlignLeft);
    col->addSpacing(26);

    for (const Destino& d : destinos()) {
        auto* item = new ItemMenu(d.rotulo, d.iconePreenchido, this);
        item->setObjectName(QStringLiteral("menu-aba-%1").arg(indice(d.aba)));
        // The tab is captured by value, since d does not outlive its turn of the loop.
        connect(item, &QAbstractButton::clicked, this, [this, aba = d.aba] { Q_EMIT abaEscolhida(aba); });
        itens_[d.aba] = item;
        col->addWidget(item);
    }
    // Kept out of itens_: settings is not a tab, so setAtual never marks this entry as current.
    auto* config = new ItemMenu(QStringLiteral("Configurações"), QStringLiteral("settings_rounded"), this);
    config->setObjectName(QStringLiteral("menu-configuracoes"));
    connect(config, &QAbstractButton::clicked, this, [this] { Q_EMIT configuracoesEscolhidas(); });
    col->addWidget(config);
    col->addStretch(1);

    auto* divisor = new QWidget(this);
    divisor->setFixedHeight(1);
    // A plain QWidget paints its palette's Window colour only with this flag on; without it the
    // line would not show.
    divisor->setAutoFillBackground(true);
    QPalette pd = divisor->palette();
    pd.setColor(QPalette::Window, QColor::fromRgba(cores::menuDivisor));
    divisor->setPalette(pd);
    col->addWidget(divisor);
    col->addSpacing(espaco::amplo);

    auto* usuario = new QHBoxLayout;
    usuario->setContentsMargins(4, 0, 0, 0);
    usuario->setSpacing(espaco::padrao);
    // The avatar and both labels start empty. atualizarUsuario fills them below, so it may run
    // only once all three exist.
    avatar_ = new UserAvatar(QString(), std::nullopt, 21, this);
    usuario->addWidget(avatar_);
    auto* textos = new QVBoxLayout;
    textos->setSpacing(espaco::colado);
    nome_ = new Rotulo(QString(), AppText::fonte(tipo::corpoMaior, QFont::DemiBold), fixa(QColor(Qt::white)),
                       Rotulo::Ajuste::Corta, this);
    nome_->setObjectName(QStringLiteral("menu-usuario-nome"));
    textos->addWidget(nome_);
    auto* linhaPerfil = new QHBoxLayout;
    linhaPerfil->setSpacing(espaco::curto);
    perfil_ = new Rotulo(QString(), AppText::fonte(tipo::apoio), fixa(cores::menuPerfil), this);
    perfil_->setObjectName(QStringLiteral("menu-usuario-perfil"));
    linhaPerfil->addWidget(perfil_);
    linhaPerfil->addWidget(new Ponto(QColor::fromRgba(cores::online), 3, this));
    linhaPerfil->addStretch(1);
    textos->addLayout(linhaPerfil);
    usuario->addLayout(textos, 1);
    auto* botaoSair = new BotaoIcone(QStringLiteral("logout_rounded"), 21, fixa(cores::iconeSobreEscuro),
                                     QStringLiteral("Sair"), this);
    botaoSair->setObjectName(QStringLiteral("btn-sair-menu"));
    connect(botaoSair, &QAbstractButton::clicked, this, [this] { semAguardar(sair(), "menu: sair"); });
    usuario->addWidget(botaoSair);
    col->addLayout(usuario);

    atualizarUsuario();
    connect(&app_, &AppController::usuarioMudou, this, &MenuLateral::atualizarUsuario);
    // The avatar fetches its photo through the current server.
    connect(&app_, &AppController::servidorMudou, this, &MenuLateral::atualizarUsuario);
    // atual_ already holds this value, but no entry is highlighted until this call.
    setAtual(Aba::painel);
}

// Marks one entry and clears the rest. It emits nothing, so it can be called in answer to
// abaEscolhida without setting off a loop.
void MenuLateral::setAtual(Aba aba) {
    atual_ = aba;
    for (const Destino& d : destinos()) itens_[d.aba]->setAtual(d.aba == aba);
}

void MenuLateral::atualizarUsuario() {
    // With no user, the name and profile become empty and the avatar gets no photo, so the
    // previous user's data does not linger.
    const auto& u = app_.usuario();
    const QString nome = u ? u->nome : QString();
    avatar_->setUsuario(nome, u ? u->foto : std::nullopt, app_.api());
    nome_->setTexto(nome);
    // The label may cut a long name, so the tooltip carries it whole.
    nome_->setToolTip(dicaSimples(nome));
    perfil_->setText(u ? u->perfilRotulo() : QString());
}

QCoro::Task<> MenuLateral::sair() {
    // A second click while the question is open is ignored. The flag is cleared after a yes, a no
    // or a failure, so the button works again.
    if (saindo_) co_return;
    saindo_ = true;
    // The menu can be destroyed while the dialog waits; no member may be touched after the
    // co_await until this pointer is checked.
    QPointer<MenuLateral> self(this);
    bool confirmado = false;
    try {
        confirmado = co_await confirmLogout(this);
    } catch (...) {
        confirmado = false;
    }
    if (!self) co_return;
    // Cleared before the signal goes out: a slot may destroy the menu, and nothing here touches it
    // afterwards.
    saindo_ = false;
    if (confirmado) Q_EMIT saidaConfirmada();  // hidden (a closed drawer) still means yes
}

void MenuLateral::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor::fromRgba(cores::fundoEscuroFixo));
    // On the dark page the menu's fill is nearly the page's: a hairline keeps them apart.
    if (Tema::atual().escuro()) p.fillRect(QRect(width() - 1, 0, 1, height()), Tema::atual().pal().border);
}

}  // namespace portiva
