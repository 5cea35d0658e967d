#include "shell/folha_notificacoes.h"
#include "widgets/tema.h"
#include "widgets/sobreposicao.h"
#include "widgets/icones.h"
#include "widgets/folha.h"
#include "widgets/estilo.h"
#include "widgets/botao_pintado.h"
#include "widgets/botao_icone.h"
#include "shell/navegacao.h"
#include "shell/alert_tile.h"
#include "shell/app_scope.h"
#include "core/app_state.h"
#include "widgets/barra_progresso.h"
#include "widgets/texto_cortado.h"
#include "widgets/rotulo.h"
#include "widgets/painel_arredondado.h"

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
        connect(&Tema::atual(), &Tema::mudou, this, qOverload<>(&QWidget::update));
    }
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
            p.drawRoundedRect(r.adjusted(1, 1, -1, -1), r.height() / 2 - 1, r.height() / 2 - 1);
        }
        const QFont f = AppText::fonte(14, QFont::DemiBold);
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
    conteudo_->installEventFilter(this);
    mostrarLista();
    abrir();
    recarregar(std::move(pedido));
}

QCoro::Task<> FolhaNotificacoes::recarregar(QCoro::Task<std::vector<Alerta>> pedido) {
    QPointer<FolhaNotificacoes> self(this);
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
        if (QWidget* w = item->widget()) w->deleteLater();
        delete item;
    }
    barra_->setVisible(carregando_);
    if (lista_.empty()) {
        auto* vazio = new Rotulo(carregando_ ? kCarregando : kVazio, AppText::muted(14), papel(&AppPalette::muted),
                                 conteudo_);
        vazio->setObjectName(QStringLiteral("notificacoes-vazio"));
        vazio->setWordWrap(true);
        itens_->addWidget(vazio);
    }
    int i = 0;
    for (const Alerta& a : lista_) {
        std::function<void()> aoTocar;
        if (comNavegacao_) {
            const QString link = a.link && !a.link->isEmpty() ? *a.link : QStringLiteral("/assistente");
            aoTocar = [this, link] { agir([link](ShellNavegacao& n) { n.abrirLink(link); }); };
        }
        auto* tile = new AlertTile(a, aoTocar, conteudo_);
        tile->setObjectName(QStringLiteral("alerta-%1").arg(i++));
        itens_->addWidget(tile);
    }
    reposicionar();
    Q_EMIT listaMudou();
}

void FolhaNotificacoes::agir(std::function<void(ShellNavegacao&)> acao) {
    if (fechando()) return;
    QPointer<ShellNavegacao> nav = nav_;
    fechar();
    if (nav) acao(*nav);
}

QRect FolhaNotificacoes::geometriaPainel(const QRect& area, double t) const {
    const int largura = qMin(kLarguraMax, area.width());
    int altura = conteudo_->hasHeightForWidth() ? conteudo_->heightForWidth(largura) : conteudo_->sizeHint().height();
    altura = qBound(0, altura, int(area.height() * kFracaoAltura));
    const int x = area.x() + (area.width() - largura) / 2;
    const int y = area.bottom() + 1 - qRound(altura * t);
    return {x, y, largura, altura};
}

bool FolhaNotificacoes::eventFilter(QObject* o, QEvent* e) {
    if (o == conteudo_ && e->type() == QEvent::LayoutRequest) reposicionar();
    return Sobreposicao::eventFilter(o, e);
}

void abrirNotificacoes(QWidget* view) {
    if (!view) return;
    AppController* app = AppScope::procurar(view);
    if (!app) return;
    new FolhaNotificacoes(view, *app, ShellNavegacao::maybeOf(view));
}

}  // namespace portiva
