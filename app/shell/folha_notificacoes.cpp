/*
 * Fills the notifications sheet with the alerts already known and swaps in fresh ones when they
 * arrive. The constructor starts the reload, lays out the title, progress bar and item column,
 * opens the sheet and passes the pending task to recarregar, which ends in mostrarLista to rebuild
 * the tiles. Taps that navigate go through agir, which closes the sheet before it calls the
 * navigation. Without a navigation object the sheet just shows: no preferences or recommendations
 * button, and tiles that get an empty callback.
 */
#include "shell/folha_notificacoes.h"

#include "core/app_state.h"
#include "core/tarefa.h"
#include "shell/alert_tile.h"
#include "shell/app_scope.h"
#include "shell/navegacao.h"
#include "widgets/barra_progresso.h"
#include "widgets/botao_base.h"
#include "widgets/botao_pintado.h"
#include "widgets/estilo.h"
#include "widgets/folha.h"
#include "widgets/icones.h"
#include "widgets/medidas.h"
#include "widgets/rotulo.h"
#include "widgets/tema.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace portiva {

namespace {

// A text button with its arrow after the text ("Ver recomendações…").
class BotaoComSeta : public BotaoBase {
public:
    // The label lives in the button's own text property, which sizeHint and paintEvent both read;
    // the fixed policy holds the button at exactly sizeHint.
    BotaoComSeta(const QString& texto, const QString& icone, QWidget* parent) : BotaoBase(parent), icone_(icone) {
        setText(texto);
        setAccessibleName(texto);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override {
        const QFontMetrics fm(AppText::fonte(tipo::corpo, QFont::DemiBold));
        // Text, gap of 8, icon of 18 and 14 of padding on each side: a text 200 wide gives 254 by
        // 40. paintEvent uses the same font and offsets, so the two must change together.
        return {fm.horizontalAdvance(text()) + 8 + 18 + 28, 40};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor cor = estiloBotaoTexto().frente(Tema::atual().pal());
        const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
        if (sobre() || isDown()) {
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
            // A 2 px pen covers one pixel on each side of its path, so the path moves in by one
            // more pixel and the radius shrinks with it: at height 40, r is 38 high with radius 19
            // and the ring has radius 18.
            p.drawRoundedRect(r.adjusted(1, 1, -1, -1), r.height() / 2 - 1, r.height() / 2 - 1);
        }
        const QFont f = AppText::fonte(tipo::corpo, QFont::DemiBold);
        p.setFont(f);
        p.setPen(cor);
        const int largTexto = QFontMetrics(f).horizontalAdvance(text());
        p.drawText(QRectF(14, 0, largTexto + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
        desenharIcone(p, QRectF(14 + largTexto + 8, (height() - 18) / 2.0, 18, 18), icone_, cor);
    }

private:
    QString icone_;
};

}  // namespace

// ---------------------------------------------------------------- FolhaNotificacoes

FolhaNotificacoes::FolhaNotificacoes(QWidget* janela, AppController& app, ShellNavegacao* nav)
    : Folha(janela), nav_(nav), comNavegacao_(nav != nullptr) {
    // The reload starts before the sheet shows what is already known.
    auto pedido = app.atualizarAlertas();
    lista_ = app.alertas();

    setObjectName(QStringLiteral("folha-notificacoes"));
    painel_->setAccessibleName(QStringLiteral("Notificações"));
    setLimites(kLarguraMax, kFracaoAltura);

    auto* conteudo = new QWidget;
    auto* col = new QVBoxLayout(conteudo);
    col->setContentsMargins(20, 16, 20, 18);
    col->setSpacing(espaco::padrao);
    auto* topo = new QHBoxLayout;
    auto* titulo = new Rotulo(QStringLiteral("Notificações"), AppText::title(tipo::tituloFolha),
                              papel(&AppPalette::text), conteudo);
    titulo->setObjectName(QStringLiteral("notificacoes-titulo"));
    topo->addWidget(titulo, 1);
    // Records whether a navigation was given at construction; nav_ is a QPointer and can turn null
    // later, so agir checks it again at the tap.
    if (comNavegacao_) {
        auto e = estiloBotaoTexto();
        e.padX = 12;
        auto* prefs = new BotaoPintado(QStringLiteral("Preferências"), QStringLiteral("tune_rounded"), e, conteudo);
        prefs->setObjectName(QStringLiteral("btn-preferencias-notificacoes"));
        connect(prefs, &QAbstractButton::clicked, this,
                [this] { agir([](ShellNavegacao& n) { n.abrirConfig(AbaConfig::notificacoes); }); });
        topo->addWidget(prefs);
    }
    col->addLayout(topo);
    barra_ = new BarraProgresso(conteudo);
    barra_->setObjectName(QStringLiteral("notificacoes-progresso"));
    col->addWidget(barra_);
    itens_ = new QVBoxLayout;
    itens_->setSpacing(espaco::medio);
    col->addLayout(itens_);
    if (comNavegacao_) {
        auto* ver = new BotaoComSeta(QStringLiteral("Ver recomendações do assistente"),
                                     QStringLiteral("arrow_forward_rounded"), conteudo);
        ver->setObjectName(QStringLiteral("btn-ver-recomendacoes"));
        connect(ver, &QAbstractButton::clicked, this,
                [this] { agir([](ShellNavegacao& n) { n.abrirLink(QStringLiteral("/assistente")); }); });
        col->addWidget(ver, 0, Qt::AlignRight);
    }
    definirConteudo(conteudo);
    // Uses barra_ and itens_ and parents its tiles to conteudo(), so it comes after both exist and
    // after definirConteudo. carregando_ is still true here, so the bar shows.
    mostrarLista();
    abrir();
    semAguardar(recarregar(std::move(pedido)), "notificações: recarregar");
}

// The task is taken by value so that the coroutine's frame owns it while suspended, after the
// constructor's local is gone. The sheet may be destroyed meanwhile, hence the QPointer check
// before any member is touched.
QCoro::Task<> FolhaNotificacoes::recarregar(QCoro::Task<std::vector<Alerta>> pedido) {
    QPointer<FolhaNotificacoes> self(this);
    // Stays without a value when the reload fails. This keeps a failure, which leaves lista_
    // alone, apart from a successful reload with zero alerts, which empties it.
    std::optional<std::vector<Alerta>> nova;
    try {
        nova = co_await std::move(pedido);
    } catch (...) {
        // A failed reload leaves the list as it was; the bar simply stops.
    }
    if (!self) co_return;
    carregando_ = false;
    if (nova) lista_ = std::move(*nova);
    mostrarLista();
}

void FolhaNotificacoes::mostrarLista() {
    while (QLayoutItem* item = itens_->takeAt(0)) {
        // takeAt passes the layout item to the caller, so it is deleted here; the widget is
        // separate and lives on until control returns to the event loop.
        if (QWidget* w = item->widget()) w->deleteLater();
        delete item;
    }
    barra_->setVisible(carregando_);
    if (lista_.empty()) {
        // An empty list reads kCarregando while the reload runs and kVazio once it has ended, even
        // if it failed.
        auto* vazio = new Rotulo(carregando_ ? kCarregando : kVazio, AppText::muted(tipo::corpo),
                                 papel(&AppPalette::muted), conteudo());
        vazio->setObjectName(QStringLiteral("notificacoes-vazio"));
        vazio->setWordWrap(true);
        itens_->addWidget(vazio);
    }
    int i = 0;
    for (const Alerta& a : lista_) {
        std::function<void()> aoTocar;
        if (comNavegacao_) {
            // An alert with no link, or an empty one, leads to the assistant. The link is captured
            // by value because a reload replaces lista_ and the alert that a refers to.
            const QString link = a.link && !a.link->isEmpty() ? *a.link : QStringLiteral("/assistente");
            aoTocar = [this, link] { agir([link](ShellNavegacao& n) { n.abrirLink(link); }); };
        }
        auto* tile = new AlertTile(a, aoTocar, conteudo());
        tile->setObjectName(QStringLiteral("alerta-%1").arg(i++));
        itens_->addWidget(tile);
    }
    reposicionar();
    Q_EMIT listaMudou();
}

void FolhaNotificacoes::agir(std::function<void(ShellNavegacao&)> acao) {
    if (fechando()) return;
    // Copied to a local because the immediate close may destroy the sheet; past that call only
    // locals and parameters are used. The copy also turns null if the navigation itself goes away.
    QPointer<ShellNavegacao> nav = nav_;
    // Gone before the action: the new tab or page never shows under a closing sheet.
    fechar({}, Saida::Imediata);
    if (nav) acao(*nav);
}

// Does nothing for a null view or one with no AppController in scope, but a missing navigation
// still opens the sheet. The pointer is not kept: the constructor opens the sheet itself.
void abrirNotificacoes(QWidget* view) {
    if (!view) return;
    AppController* app = AppScope::maybeOf(view);
    if (!app) return;
    new FolhaNotificacoes(view, *app, ShellNavegacao::maybeOf(view));
}

}  // namespace portiva
