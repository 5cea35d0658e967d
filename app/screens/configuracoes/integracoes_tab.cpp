#include "screens/configuracoes/integracoes_tab.h"

#include "core/ao_vivo.h"
#include "core/app_state.h"
#include "core/format.h"
#include "core/tarefa.h"
#include "models/texto.h"
#include "widgets/barra_mensagens.h"
#include "widgets/botao_enviar.h"
#include "widgets/botao_pintado.h"
#include "widgets/campo_decorado.h"
#include "widgets/card_title.h"
#include "widgets/copiar_segredo.h"
#include "widgets/dialogo_confirmacao.h"
#include "widgets/empty_note.h"
#include "widgets/estilo.h"
#include "widgets/folha.h"
#include "widgets/icone_widget.h"
#include "widgets/icones.h"
#include "widgets/movimento.h"
#include "widgets/nota_config.h"
#include "widgets/page_list.h"
#include "widgets/painel_arredondado.h"
#include "widgets/painel_dialogo.h"
#include "widgets/pill.h"
#include "widgets/rotulo.h"
#include "widgets/tema.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace portiva {

namespace {

QFont fonteMono(double tamanho) {
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    f.setPixelSize(qRound(tamanho));
    return f;
}

// The type icon on a rounded square, with the status dot at its lower right.
class IconeStatus : public QWidget {
public:
    IconeStatus(const QString& icone, bool online) : icone_(icone), online_(online) {
        setFixedSize(44, 44);
        repintarComTema(this);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const AppPalette& pal = Tema::atual().pal();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(pal.surface);
        const QRectF quadrado(0, 0, 40, 40);
        p.drawRoundedRect(quadrado, 11, 11);
        desenharIcone(p, QRectF(9, 9, 22, 22), icone_, pal.text);
        // The dot sits on a ring of the line's fill, so it reads on any icon.
        const QRectF ponto(29, 29, 13, 13);
        p.setBrush(pal.surfaceAlt);
        p.drawEllipse(ponto);
        p.setBrush(online_ ? QColor::fromRgba(cores::verde) : pal.muted);
        p.drawEllipse(ponto.adjusted(2, 2, -2, -2));
    }

private:
    QString icone_;
    bool online_;
};

// The revealed token: monospace, selectable, wrapping anywhere (a token has
// no spaces). A copy from it carries the same clipboard hints as "Copiar".
class TextoToken : public QTextEdit {
public:
    explicit TextoToken(const QString& token) {
        setObjectName(QStringLiteral("token-revelado"));
        setAccessibleName(QStringLiteral("Token do dispositivo"));
        setReadOnly(true);
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setWordWrapMode(QTextOption::WrapAnywhere);
        setTabChangesFocus(true);
        setContextMenuPolicy(Qt::NoContextMenu);
        viewport()->setAutoFillBackground(false);
        setAutoFillBackground(false);
        setStyleSheet(QStringLiteral("QTextEdit { background: transparent; border: none; }"));
        document()->setDocumentMargin(0);
        document()->setDefaultFont(fonteMono(13));
        setFont(fonteMono(13));
        setPlainText(token);
        QTextCursor c(document());
        c.select(QTextCursor::Document);
        QTextBlockFormat linha;
        linha.setLineHeight(140, QTextBlockFormat::ProportionalHeight);
        c.mergeBlockFormat(linha);
        QSizePolicy sp(QSizePolicy::Expanding, QSizePolicy::Fixed);
        sp.setHeightForWidth(true);
        setSizePolicy(sp);
        seguirTema(this, [this] {
            QPalette p = palette();
            p.setColor(QPalette::Text, Tema::atual().pal().text);
            p.setColor(QPalette::Highlight, QColor::fromRgba(cores::selecao));
            p.setColor(QPalette::HighlightedText, Tema::atual().pal().text);
            setPalette(p);
        });
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int largura) const override {
        std::unique_ptr<QTextDocument> d(document()->clone());
        d->setTextWidth(qMax(1, largura));
        return qMax(18, static_cast<int>(std::ceil(d->size().height())));
    }
    QSize sizeHint() const override { return {240, heightForWidth(width() > 0 ? width() : 240)}; }
    QSize minimumSizeHint() const override { return {60, heightForWidth(width() > 0 ? width() : 240)}; }

protected:
    QMimeData* createMimeDataFromSelection() const override {
        return mimeDeSegredo(textCursor().selection().toPlainText());
    }
    void resizeEvent(QResizeEvent* e) override {
        QTextEdit::resizeEvent(e);
        if (height() != heightForWidth(width())) updateGeometry();
    }
};

QLineEdit* novoCampo(const QString& nome, const QString& rotulo, int maximo) {
    auto* e = new QLineEdit;
    e->setObjectName(nome);
    e->setAccessibleName(rotulo);
    e->setMaxLength(maximo);
    return e;
}

}  // namespace

// ---------------------------------------------------------------- IntegracoesTab

QWidget* criarIntegracoesTab(AppController& app) {
    return new IntegracoesTab(app);
}

IntegracoesTab::IntegracoesTab(AppController& app, QWidget* parent)
    : AbaCarregada<DispositivosData>(app, QStringLiteral("aba-integracoes"), parent) {
    // A failed reload discards the view: the tools step out first and keep their state.
    connect(corpo(), &AsyncBodyBase::estadoMudou, this, [this] {
        if (corpo()->estado() == AsyncBodyBase::Estado::Falha) guardarFerramentas();
    });
    connect(&app.aoVivo(), &AoVivo::mudancasChanged, this, [this] { recarregar(); });
    iniciar();
}

bool IntegracoesTab::atualizarNoLugar(const DispositivosData& d, QWidget* vista) {
    auto* lista = qobject_cast<PageList*>(vista);
    if (!lista) return false;
    lista->montarNoLugar([&] { montarSecoes(d, *lista); });
    return true;
}

std::vector<OpcaoValor> IntegracoesTab::tiposPadrao() {
    return {{QStringLiteral("rfid"), QStringLiteral("Cartão RFID")},
            {QStringLiteral("biometria"), QStringLiteral("Biometria")},
            {QStringLiteral("hibrido"), QStringLiteral("RFID + biometria")},
            {QStringLiteral("balanca"), QStringLiteral("Balança de desperdício")}};
}

QString IntegracoesTab::iconeDoTipo(const QString& tipo) {
    if (tipo == QLatin1String("balanca")) return QStringLiteral("scale_rounded");
    if (tipo == QLatin1String("biometria")) return QStringLiteral("fingerprint_rounded");
    return QStringLiteral("contactless_rounded");
}

QString IntegracoesTab::textoDesperdicio(const QString& data) {
    QString t = QStringLiteral("Totais em kg por refeição");
    if (!data.isEmpty()) t += QStringLiteral(", em ") + isoParaBr(data);
    return t + QStringLiteral(". Os valores enviados pelas balanças alimentam a análise de desperdício.");
}

ConfigService IntegracoesTab::servico() const {
    if (!app_) throw ApiException(textos::kNaoFoiPossivelConcluir);
    return ConfigService(app_->api());
}

QCoro::Task<DispositivosData> IntegracoesTab::carregar() {
    const ConfigService s = servico();
    std::function<QCoro::Task<DispositivosData>()> carga = [s] { return s.dispositivos(); };
    auto tarefa = comAvisoDeServidorAntigo<DispositivosData>(std::move(carga));
    co_return co_await std::move(tarefa);
}

void IntegracoesTab::guardarFerramentas() {
    for (QWidget* f : {static_cast<QWidget*>(simulacao_.data()), static_cast<QWidget*>(pesagem_.data())}) {
        if (!f || f->parentWidget() == this) continue;
        f->hide();
        f->setParent(this);
    }
}

QWidget* IntegracoesTab::montar(const DispositivosData& d) {
    auto* lista = new PageList;
    lista->montarNoLugar([&] { montarSecoes(d, *lista); });
    return lista;
}

void IntegracoesTab::montarSecoes(const DispositivosData& d, PageList& lista) {
    // The live poller reloads this view often: every section is keyed by what
    // it shows, so an unchanged one is kept (focus, scroll, typed text stay).
    const bool editar = d.podeEditar;
    lista.secao(QStringLiteral("cartao-dispositivos"), std::pair(d.dispositivos, editar), [&] {
        auto* card = new AppCard;
        card->setObjectName(QStringLiteral("cartao-dispositivos"));
        auto* l = card->corpo();
        l->setSpacing(12);
        l->addWidget(new CardTitle(QStringLiteral("Dispositivos IoT")));
        auto* explicacao =
            new Rotulo(QStringLiteral("Catracas, leitores RFID e balanças vinculados à empresa. Cada "
                                      "dispositivo usa seu próprio token para enviar acessos ou pesagens."),
                       AppText::muted(), papel(&AppPalette::muted));
        explicacao->setWordWrap(true);
        l->addWidget(explicacao);
        if (d.dispositivos.empty()) {
            auto* vazio = new EmptyNote(QStringLiteral("Nenhum dispositivo cadastrado ainda."));
            vazio->setObjectName(QStringLiteral("sem-dispositivos"));
            l->addWidget(vazio);
        }
        for (const DispositivoIot& disp : d.dispositivos) {
            std::function<void()> acao;
            if (editar) acao = [this, disp] { semAguardar(novoToken(disp), "integrações: novoToken"); };
            l->addWidget(new ItemDispositivo(disp, std::move(acao)));
        }
        if (editar) {
            auto* adicionar =
                new BotaoEnviar(QStringLiteral("Adicionar dispositivo"), QStringLiteral("add_rounded"), false);
            adicionar->setObjectName(QStringLiteral("btn-adicionar-dispositivo"));
            adicionar->setAoPressionar([this] { semAguardar(this->adicionar(), "integrações: adicionar"); });
            l->addSpacing(4);
            l->addWidget(adicionar, 0, Qt::AlignLeft);
        } else {
            auto* nota = new NotaConfig(
                QStringLiteral("Somente o administrador da empresa pode adicionar dispositivos e gerar tokens."),
                QStringLiteral("lock_outline_rounded"));
            nota->setObjectName(QStringLiteral("nota-somente-admin"));
            l->addWidget(nota);
        }
        return card;
    });
    lista.secao(QStringLiteral("desperdicio-hoje"), std::pair(d.desperdicioHoje, d.data),
                [&] { return new DesperdicioHoje(d); });

    // The tools outlive the view: typed text, choices and the last result stay.
    const std::vector<DispositivoIot> catracas = d.catracas(), balancas = d.balancas();
    QPointer<AppController> app = app_;
    FabricaConfig fabrica = [app] {
        if (!app) throw ApiException(textos::kNaoFoiPossivelConcluir);
        return ConfigService(app->api());
    };
    if (editar && !catracas.empty()) {
        if (simulacao_)
            simulacao_->setCatracas(catracas);
        else
            simulacao_ = new SimularLeitura(fabrica, catracas);
        QWidget* ferramenta = simulacao_;
        lista.secao(QStringLiteral("simular-leitura"), 0, [ferramenta] { return ferramenta; });
        simulacao_->show();
    } else if (simulacao_) {
        simulacao_->deleteLater();
        simulacao_ = nullptr;
    }
    if (editar && !balancas.empty()) {
        if (pesagem_) {
            pesagem_->setEntradas(balancas, d.refeicoes);
        } else {
            QPointer<IntegracoesTab> self(this);
            pesagem_ = new TestarPesagem(fabrica, balancas, d.refeicoes, [self] {
                if (self) self->recarregar();
            });
        }
        QWidget* ferramenta = pesagem_;
        lista.secao(QStringLiteral("testar-pesagem"), 0, [ferramenta] { return ferramenta; });
        pesagem_->show();
    } else if (pesagem_) {
        pesagem_->deleteLater();
        pesagem_ = nullptr;
    }

    lista.secao(QStringLiteral("nota-firmware"), 0, [] {
        auto* firmware =
            new NotaConfig(QStringLiteral("Passo a passo do firmware (ESP32), do circuito e do Wokwi: pasta iot/ do "
                                          "SystemTarvo."),
                           QStringLiteral("memory_rounded"));
        firmware->setObjectName(QStringLiteral("nota-firmware"));
        return firmware;
    });
}

QCoro::Task<> IntegracoesTab::adicionar() {
    const auto& valor = corpo()->valor();
    if (!app_ || !valor || !valor->podeEditar) co_return;
    const std::vector<OpcaoValor> tipos = valor->tipos;
    const ConfigService s = servico();
    auto saida = std::make_shared<std::optional<ResultadoToken>>();
    QPointer<IntegracoesTab> self(this);
    // The sheet lives on the window: a token issued while the tab went away is still shown there.
    QPointer<QWidget> janela = window();
    Folha::Builder montarFolha = [s, tipos, saida](Folha& folha) -> QWidget* {
        return new FormularioDispositivo(folha, s, tipos, saida);
    };
    auto folha = mostrarFolha(this, montarFolha);
    co_await std::move(folha);
    if (!saida->has_value()) co_return;
    const QString titulo = (*saida)->dispositivo.nome + QStringLiteral(" criado");
    const QString token = (*saida)->token;
    saida->reset();
    if (self) self->recarregar();
    QWidget* contexto = self ? static_cast<QWidget*>(self.data()) : janela.data();
    auto dialogo = mostrarToken(contexto, titulo, token);
    co_await std::move(dialogo);
}

QCoro::Task<> IntegracoesTab::novoToken(DispositivoIot dispositivo) {
    const auto& valor = corpo()->valor();
    if (!valor || !valor->podeEditar) co_return;
    QPointer<IntegracoesTab> self(this);
    QPointer<QWidget> janela = window();
    const QString titulo = QStringLiteral("Gerar outro token para ") + dispositivo.nome + QStringLiteral("?");
    const QString texto = QStringLiteral(
        "O aparelho que usa o token atual deixa de ser aceito até você colar o novo token no firmware dele.");
    auto pergunta = confirmar(this, QStringLiteral("Gerar token"), texto, titulo, Risco::Destrutivo);
    const bool sim = co_await std::move(pergunta);
    if (!sim || !self) co_return;
    std::optional<ResultadoToken> novo;
    std::exception_ptr falha;
    try {
        const ConfigService s = self->servico();
        auto pedido = s.novoToken(dispositivo.id);
        ResultadoToken r = co_await std::move(pedido);
        novo.emplace(std::move(r));
    } catch (...) {
        falha = std::current_exception();
    }
    if (!novo) {
        if (janela) mostrarMensagem(janela, mensagemDoErro(falha), Mensagem::kDuracaoPadraoMs);
        co_return;
    }
    if (self) self->recarregar();
    // The old token no longer works: the new one is shown even if the tab went away meanwhile.
    QWidget* contexto = self ? static_cast<QWidget*>(self.data()) : janela.data();
    const QString tituloToken = QStringLiteral("Novo token de ") + dispositivo.nome;
    const QString token = novo->token;
    novo.reset();
    auto dialogo = mostrarToken(contexto, tituloToken, token);
    co_await std::move(dialogo);
}

// ---------------------------------------------------------------- ItemDispositivo

ItemDispositivo::ItemDispositivo(const DispositivoIot& d, std::function<void()> novoToken, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("dispositivo-%1").arg(d.id));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(14, 12, 14, 12);
    v->setSpacing(4);
    linha_ = new QHBoxLayout;
    linha_->setSpacing(12);
    v->addLayout(linha_);
    auto* h = linha_;
    h->addWidget(new IconeStatus(IntegracoesTab::iconeDoTipo(d.tipo), d.online), 0, Qt::AlignTop);

    auto* coluna = new QVBoxLayout;
    coluna->setSpacing(2);
    auto* nome = new Rotulo(d.nome, AppText::strong(14.5), papel(&AppPalette::text));
    nome->setObjectName(QStringLiteral("nome-dispositivo"));
    nome->setWordWrap(true);
    coluna->addWidget(nome);
    QString tipo = isolado(d.tipoRotulo);
    if (d.localizacao) tipo += QStringLiteral(" · ") + isolado(*d.localizacao);
    auto* linhaTipo = new Rotulo(tipo, AppText::muted(12.5), papel(&AppPalette::muted));
    linhaTipo->setObjectName(QStringLiteral("tipo-dispositivo"));
    linhaTipo->setWordWrap(true);
    coluna->addWidget(linhaTipo);
    auto* token = new Rotulo(d.token, fonteMono(12), papel(&AppPalette::muted));
    token->setObjectName(QStringLiteral("token-dispositivo"));
    token->setAccessibleName(QStringLiteral("Token"));
    token->setWordWrap(true);
    coluna->addWidget(token);
    h->addLayout(coluna, 1);

    auto* estado = new QVBoxLayout;
    estado->setSpacing(4);
    auto* pill = d.online ? new Pill(QStringLiteral("Online"), papel(&AppPalette::greenSoft), fixa(cores::verde))
                          : new Pill(QStringLiteral("Offline"), papel(&AppPalette::surface), papel(&AppPalette::muted));
    pill->setObjectName(QStringLiteral("status-dispositivo"));
    estado->addWidget(pill, 0, Qt::AlignRight);
    auto* sinal = new Rotulo(d.ultimoSinal, AppText::muted(11.5), papel(&AppPalette::muted));
    sinal->setObjectName(QStringLiteral("sinal-dispositivo"));
    sinal->setAlignment(Qt::AlignRight);
    estado->addWidget(sinal, 0, Qt::AlignRight);
    estado->addStretch(1);
    h->addLayout(estado);

    if (novoToken) {
        BotaoPintado::Estilo e = estiloBotaoTexto();
        e.tamanhoIcone = 18;
        e.padX = 10;
        botao_ = new BotaoPintado(QStringLiteral("Novo token"), QStringLiteral("autorenew_rounded"), e);
        botao_->setObjectName(QStringLiteral("btn-novo-token-%1").arg(d.id));
        botao_->setAccessibleName(QStringLiteral("Novo token para ") + d.nome);
        connect(botao_, &QAbstractButton::clicked, this, [acao = std::move(novoToken)] { acao(); });
        h->addWidget(botao_, 0, Qt::AlignVCenter);
        abaixo_ = new QHBoxLayout;
        abaixo_->setContentsMargins(0, 0, 0, 0);
        abaixo_->addStretch(1);
        v->addLayout(abaixo_);
    }

    // What a screen reader says of the line; the token stays out of it.
    QStringList partes{d.nome, tipo, d.online ? QStringLiteral("Online") : QStringLiteral("Offline")};
    if (!d.ultimoSinal.isEmpty()) partes << QStringLiteral("último sinal ") + d.ultimoSinal;
    setAccessibleName(partes.join(QStringLiteral(", ")));
    repintarComTema(this);
}

void ItemDispositivo::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (!botao_) return;
    // Narrow, the button goes under the line so the name keeps its width.
    const bool estreito = width() < kLarguraEstreita;
    QBoxLayout* alvo = estreito ? abaixo_ : linha_;
    if (alvo->indexOf(botao_) >= 0) return;
    (estreito ? linha_ : abaixo_)->removeWidget(botao_);
    alvo->addWidget(botao_, 0, estreito ? Qt::AlignRight : Qt::AlignVCenter);
}

void ItemDispositivo::paintEvent(QPaintEvent*) {
    pintarPainelContornado(this, Tema::atual().pal().surfaceAlt, 14);
}

// ---------------------------------------------------------------- DesperdicioHoje

DesperdicioHoje::DesperdicioHoje(const DispositivosData& dados, QWidget* parent) : AppCard(nullptr, 18, parent) {
    setObjectName(QStringLiteral("desperdicio-hoje"));
    auto* l = corpo();
    l->setSpacing(12);
    l->addWidget(new CardTitle(QStringLiteral("Desperdício de hoje")));
    auto* texto = new Rotulo(IntegracoesTab::textoDesperdicio(dados.data), AppText::muted(), papel(&AppPalette::muted));
    texto->setObjectName(QStringLiteral("texto-desperdicio"));
    texto->setWordWrap(true);
    l->addWidget(texto);
    for (const DesperdicioRefeicao& r : dados.desperdicioHoje) {
        auto* linha = new QWidget;
        auto* h = new QHBoxLayout(linha);
        h->setContentsMargins(0, 2, 0, 2);
        h->setSpacing(10);
        h->addWidget(new IconeWidget(QStringLiteral("restaurant_rounded"), 20, papel(&AppPalette::muted)));
        auto* rotulo = new Rotulo(r.rotulo, AppText::fonte(14, QFont::DemiBold), papel(&AppPalette::text));
        rotulo->setWordWrap(true);
        h->addWidget(rotulo, 1);
        Rotulo* valor =
            r.kg ? new Rotulo(fmtNum(*r.kg, 2) + QStringLiteral(" kg"), AppText::fonte(14, QFont::DemiBold),
                              papel(&AppPalette::text))
                 : new Rotulo(QStringLiteral("Sem registro"), AppText::fonte(13.5), papel(&AppPalette::muted));
        valor->setObjectName(QStringLiteral("desperdicio-") + r.tipo);
        h->addWidget(valor);
        linha->setAccessibleName(r.rotulo + QStringLiteral(": ") + valor->text());
        l->addWidget(linha);
    }
}

// ---------------------------------------------------------------- FormularioDispositivo

FormularioDispositivo::FormularioDispositivo(Folha& folha, ConfigService servico, std::vector<OpcaoValor> tipos,
                                             Saida saida)
    : MolduraFormulario(QStringLiteral("Adicionar dispositivo"),
                        QStringLiteral("Depois de criar, o token aparece uma única vez para você colar no firmware."),
                        13, new BotaoEnviar(QStringLiteral("Criar"), QStringLiteral("add_rounded")),
                        QStringLiteral("dispositivo")),
      folha_(&folha),
      servico_(std::move(servico)),
      saida_(std::move(saida)) {
    setObjectName(QStringLiteral("formulario-dispositivo"));
    if (tipos.empty()) tipos = IntegracoesTab::tiposPadrao();
    tipo_ = tipos.front().valor;

    nome_ = novoCampo(QStringLiteral("dispositivo-nome"), QStringLiteral("Nome"), 150);
    adicionarCampo(decoracaoCampo(nome_, QStringLiteral("Nome"), QStringLiteral("label_outline_rounded"),
                                  QStringLiteral("Ex.: Catraca · Entrada Principal")));

    tipos_ = new QComboBox;
    tipos_->setObjectName(QStringLiteral("dispositivo-tipo"));
    tipos_->setAccessibleName(QStringLiteral("Tipo"));
    tipos_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    for (const auto& t : tipos) tipos_->addItem(t.rotulo, t.valor);
    tipos_->setCurrentIndex(0);
    connect(tipos_, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0) tipo_ = tipos_->itemData(i).toString();
    });
    adicionarCampo(decoracaoCampo(tipos_, QStringLiteral("Tipo"), QStringLiteral("category_outlined")));

    local_ = novoCampo(QStringLiteral("dispositivo-local"), QStringLiteral("Localização (opcional)"), 150);
    adicionarCampo(decoracaoCampo(local_, QStringLiteral("Localização (opcional)"), QStringLiteral("place_outlined"),
                                  QStringLiteral("Ex.: Portaria principal")));

    auto* criar = static_cast<BotaoEnviar*>(botaoPrincipal());
    criar->setObjectName(QStringLiteral("btn-criar-dispositivo"));
    criar->setAoPressionar([this] { semAguardar(this->criar(), "integrações: criar"); });
    connect(botaoCancelar(), &QAbstractButton::clicked, this, [this] {
        if (folha_) folha_->fechar();
    });
    connect(nome_, &QLineEdit::returnPressed, this, [this] { semAguardar(this->criar(), "integrações: criar"); });
    connect(local_, &QLineEdit::returnPressed, this, [this] { semAguardar(this->criar(), "integrações: criar"); });
    folha.installEventFilter(this);
    if (folha.painelFolha()) folha.painelFolha()->setAccessibleName(QStringLiteral("Adicionar dispositivo"));
    QPointer<QLineEdit> alvo(nome_);
    QTimer::singleShot(0, this, [alvo] {
        if (alvo) alvo->setFocus(Qt::OtherFocusReason);
    });
}

bool FormularioDispositivo::eventFilter(QObject* o, QEvent* e) {
    // While the device is being created the sheet stays: closing it then
    // would lose the token the answer brings.
    if (o == folha_ && enviando()) {
        if (e->type() == QEvent::MouseButtonPress) return true;
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) return true;
    }
    return QWidget::eventFilter(o, e);
}

QCoro::Task<> FormularioDispositivo::criar() {
    if (enviando()) co_return;
    const QString nome = nome_->text().trimmed();
    if (nome.isEmpty()) {
        mostrarErro(kSemNome);
        co_return;
    }
    setEnviando(true);
    mostrarErro(QString());
    QPointer<FormularioDispositivo> self(this);
    const ConfigService s = servico_;
    const Saida saida = saida_;
    std::exception_ptr falha;
    try {
        auto pedido = s.criarDispositivo(local_->text().trimmed(), nome, tipo_);
        ResultadoToken criado = co_await std::move(pedido);
        saida->emplace(std::move(criado));
    } catch (...) {
        falha = std::current_exception();
    }
    if (!self || !self->folha_ || self->folha_->fechando()) co_return;
    if (falha) {
        mostrarErro(mensagemDoErro(falha));
        setEnviando(false);
        co_return;
    }
    // Busy until the sheet is gone.
    folha_->fechar(true);
}

// ---------------------------------------------------------------- DialogoToken

DialogoToken::DialogoToken(QWidget* janela, const QString& titulo, const QString& token)
    : Sobreposicao(janela), token_(token) {
    setObjectName(QStringLiteral("dialogo-token"));
    const PainelDialogo p =
        montarPainelDialogo(this, titulo,
                            QStringLiteral("Copie agora e cole no firmware da ESP32 (TOKEN_DISPOSITIVO). Por "
                                           "segurança ele não será mostrado de novo."),
                            13.5, 18);
    painel_ = p.painel;
    p.corpo->addSpacing(14);
    auto* caixa = new PainelArredondado(nullptr, papel(&AppPalette::surfaceAlt), 12, false);
    caixa->setObjectName(QStringLiteral("caixa-token"));
    auto* cl = new QVBoxLayout(caixa);
    cl->setContentsMargins(14, 12, 14, 8);
    cl->addWidget(new TextoToken(token));
    p.corpo->addWidget(caixa);
    p.corpo->addSpacing(18);

    BotaoPintado::Estilo texto = estiloBotaoTexto();
    texto.tamanhoIcone = 18;
    auto* copiar = new BotaoPintado(QStringLiteral("Copiar"), QStringLiteral("content_copy_rounded"), texto);
    copiar->setObjectName(QStringLiteral("btn-copiar-token"));
    copiar->setAccessibleName(QStringLiteral("Copiar token"));
    auto* pronto = new BotaoPintado(QStringLiteral("Já copiei"), QString(), estiloBotaoAmbar());
    pronto->setObjectName(QStringLiteral("btn-ja-copiei"));
    p.adicionarAcoes({copiar, pronto});
    connect(copiar, &QAbstractButton::clicked, this, &DialogoToken::copiar);
    connect(pronto, &QAbstractButton::clicked, this, [this] { fechar(); });
    setEntrada(Entrada::Surgir, movimento::kDialogoMs);
    abrir();
    copiar->setFocus(Qt::OtherFocusReason);
}

void DialogoToken::copiar() {
    copiarSegredo(token_);
    if (!fechando()) mostrarMensagem(this, QStringLiteral("Token copiado."), Mensagem::kDuracaoPadraoMs);
}

QRect DialogoToken::geometriaPainel(const QRect& area, double t) const {
    return geometriaDialogo(painel_, area, t, 460, 32);
}

void DialogoToken::mousePressEvent(QMouseEvent* e) {
    // Deliberately not closed by a click outside.
    e->accept();
}

void DialogoToken::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    Sobreposicao::keyPressEvent(e);
}

QCoro::Task<> mostrarToken(QWidget* contexto, QString titulo, QString token) {
    if (!contexto) co_return;
    auto* dialogo = new DialogoToken(contexto, titulo, token);
    token.clear();
    QPointer<AvisoFechamento> aviso = dialogo->aviso();
    co_await Sobreposicao::aguardar(aviso);
}

}  // namespace portiva
