#include "screens/configuracoes/aplicativo_tab.h"

#include "core/app_state.h"
#include "core/tarefa.h"
#include "shell/menu_lateral.h"
#include "shell/navegacao.h"
#include "widgets/acessibilidade.h"
#include "widgets/barra_mensagens.h"
#include "widgets/botao_pintado.h"
#include "widgets/campo_decorado.h"
#include "widgets/card_title.h"
#include "widgets/estilo.h"
#include "widgets/icone_widget.h"
#include "widgets/page_list.h"
#include "widgets/portiva_logo.h"
#include "widgets/rotulo.h"
#include "widgets/tema.h"

#include <QFile>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <nlohmann/json.hpp>

namespace portiva {

// ---------------------------------------------------------------- server

ServidorCard::ServidorCard(AppController& app, QWidget* parent) : AppCard(nullptr, 18, parent), app_(&app) {
    setObjectName(QStringLiteral("card-servidor"));
    auto* l = corpo();
    l->setSpacing(10);
    l->addWidget(new CardTitle(QStringLiteral("Servidor")));
    auto* texto = new Rotulo(QStringLiteral("Endereço do SystemTarvo (mesmo banco de dados da versão web)."),
                             AppText::muted(), papel(&AppPalette::muted));
    texto->setWordWrap(true);
    l->addWidget(texto);
    auto* linha = new QHBoxLayout;
    linha->setSpacing(12);
    campo_ = new QLineEdit(app.baseUrl());
    campo_->setObjectName(QStringLiteral("campo-servidor"));
    campo_->setInputMethodHints(Qt::ImhUrlCharactersOnly | Qt::ImhNoAutoUppercase);
    campo_->setAccessibleName(QStringLiteral("Endereço do servidor"));
    linha->addWidget(decoracaoCampo(campo_, QString(), QStringLiteral("link_rounded")), 1);
    BotaoPintado::Estilo e = estiloBotaoAmbar();
    e.raio = 14;
    e.padY = 14;
    e.indicadorSozinho = 18;
    botao_ = new BotaoPintado(QStringLiteral("Testar e salvar"), QString(), e);
    botao_->setObjectName(QStringLiteral("btn-testar-servidor"));
    linha->addWidget(botao_, 0, Qt::AlignTop);
    l->addLayout(linha);
    // As on the sign-in screen: "Testar e salvar" sends the session's token there.
    avisoHttps_ = new QWidget;
    avisoHttps_->setObjectName(QStringLiteral("aviso-https"));
    auto* la = new QHBoxLayout(avisoHttps_);
    la->setContentsMargins(0, 0, 0, 0);
    la->setSpacing(8);
    la->addWidget(new IconeWidget(QStringLiteral("warning_amber_rounded"), 16, fixa(cores::amber)), 0, Qt::AlignTop);
    auto* aviso = new Rotulo(textos::kEnderecoSemHttps, AppText::fonte(12), papel(&AppPalette::muted));
    aviso->setWordWrap(true);
    la->addWidget(aviso, 1);
    avisoHttps_->setAccessibleName(textos::kEnderecoSemHttps);
    l->addWidget(avisoHttps_);
    auto atualizarAviso = [this] { avisoHttps_->setVisible(enderecoSemHttps(campo_->text())); };
    atualizarAviso();
    connect(campo_, &QLineEdit::textChanged, this, atualizarAviso);
    connect(botao_, &QAbstractButton::clicked, this, [this] { semAguardar(salvar(), "aplicativo: salvar"); });
    connect(campo_, &QLineEdit::returnPressed, this, [this] {
        if (!ocupado_) semAguardar(salvar(), "aplicativo: salvar");
    });
}

void ServidorCard::setOcupado(bool ocupado) {
    ocupado_ = ocupado;
    botao_->setOcupado(ocupado);
    botao_->setEnabled(!ocupado);
}

QCoro::Task<> ServidorCard::salvar() {
    const QString base = ApiClient::normalizeBaseUrl(campo_->text());
    if (base.isEmpty() || ocupado_ || !app_) co_return;
    setOcupado(true);
    QPointer<ServidorCard> self(this);
    QPointer<AppController> app = app_;
    // The window's message bar outlives this card.
    QPointer<QWidget> janela = window();
    // A client of its own: its own connection pool and no sign-out on a 401.
    ApiClient teste(base, app->api().token());
    QString mensagem;
    bool ok = false;
    try {
        co_await teste.get(QStringLiteral("/me"));
        ok = true;
    } catch (const ApiException& e) {
        mensagem = e.status == 401 ? kSessaoDesconhecida : e.mensagem;
    }
    teste.close();
    if (ok && app) {
        co_await app->setBaseUrl(base);
        if (self) self->campo_->setText(base);
        mensagem = kAtualizado;
    }
    if (janela && !mensagem.isEmpty()) mostrarMensagem(janela, mensagem, Mensagem::kDuracaoPadraoMs);
    if (self) self->setOcupado(false);
}

// ---------------------------------------------------------------- about

QString SobreCard::versao() {
    return QStringLiteral(PORTIVA_VERSION);
}

SobreCard::SobreCard(AppController& app, QWidget* parent) : AppCard(nullptr, 18, parent), app_(&app) {
    setObjectName(QStringLiteral("card-sobre"));
    auto* l = corpo();
    l->setSpacing(8);
    l->addWidget(new CardTitle(QStringLiteral("Sobre")));
    auto* topo = new QHBoxLayout;
    topo->setSpacing(16);
    auto* logo = new PortivaLogo(120);
    logo->setTextoDoTema(true);
    seguirTema(logo, [logo] { logo->update(); });
    logo->setAccessibleName(QStringLiteral("PORTIVA"));
    topo->addWidget(logo, 0, Qt::AlignVCenter);
    auto* coluna = new QVBoxLayout;
    coluna->setSpacing(2);
    auto* nome = new Rotulo(QStringLiteral("PORTIVA"), AppText::title(16), papel(&AppPalette::text));
    coluna->addWidget(nome);
    auto* v = new Rotulo(QStringLiteral("Versão ") + versao(), AppText::muted(), papel(&AppPalette::muted));
    v->setObjectName(QStringLiteral("versao-app"));
    v->setTextInteractionFlags(Qt::TextSelectableByMouse);
    coluna->addWidget(v);
    topo->addLayout(coluna, 1);
    l->addLayout(topo);
    auto* descricao = new Rotulo(QStringLiteral("Aplicativo para computador do SystemTarvo: controle de acesso, "
                                                "cadastro de pessoas e cartões e previsão de refeições."),
                                 AppText::muted(13.5), papel(&AppPalette::text));
    descricao->setWordWrap(true);
    l->addWidget(descricao);
    servidor_ = new Rotulo(QString(), AppText::muted(), papel(&AppPalette::muted));
    servidor_->setObjectName(QStringLiteral("servidor-em-uso"));
    servidor_->setWordWrap(true);
    servidor_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    l->addWidget(servidor_);
    auto atualizar = [this] {
        if (app_) servidor_->setText(QStringLiteral("Servidor em uso: ") + app_->baseUrl());
    };
    atualizar();
    connect(&app, &AppController::servidorMudou, this, atualizar);

    BotaoPintado::Estilo e = estiloBotaoTexto();
    e.padX = 0;
    auto* licencas =
        new BotaoPintado(QStringLiteral("Licenças de terceiros"), QStringLiteral("info_outline_rounded"), e);
    licencas->setObjectName(QStringLiteral("btn-licencas"));
    connect(licencas, &QAbstractButton::clicked, this, [this] { new FolhaLicencas(this); });
    l->addWidget(licencas, 0, Qt::AlignLeft);
}

// ---------------------------------------------------------------- licences

QList<FolhaLicencas::Componente> FolhaLicencas::componentes() {
    return {
        {QStringLiteral("Qt 6"), QStringLiteral("GNU LGPL 3.0"), QStringLiteral(":/licencas/Qt.txt")},
        {QStringLiteral("QtKeychain"), QStringLiteral("BSD 2-Clause"), QStringLiteral(":/licencas/QtKeychain.txt")},
        {QStringLiteral("QCoro"), QStringLiteral("MIT"), QStringLiteral(":/licencas/QCoro.txt")},
        {QStringLiteral("JSON for Modern C++ (nlohmann-json)"), QStringLiteral("MIT"),
         QStringLiteral(":/licencas/nlohmann-json.txt")},
        {QStringLiteral("Fonte Inter"), QStringLiteral("SIL Open Font License 1.1"),
         QStringLiteral(":/licencas/Inter.txt")},
        {QStringLiteral("Fonte Sora"), QStringLiteral("SIL Open Font License 1.1"),
         QStringLiteral(":/licencas/Sora.txt")},
        {QStringLiteral("Material Icons"), QStringLiteral("Apache 2.0"),
         QStringLiteral(":/licencas/Material-Icons.txt")},
    };
}

FolhaLicencas::FolhaLicencas(QWidget* janela) : Folha(janela) {
    setObjectName(QStringLiteral("folha-licencas"));
    auto* c = new QWidget;
    auto* l = new QVBoxLayout(c);
    l->setContentsMargins(20, 22, 20, 20);
    l->setSpacing(6);
    auto* titulo = new Rotulo(QStringLiteral("Licenças de terceiros"), AppText::title(18), papel(&AppPalette::text));
    l->addWidget(titulo);
    auto* sub = new Rotulo(QStringLiteral("O PORTIVA é feito com estes componentes, cada um com a sua licença."),
                           AppText::muted(13.5), papel(&AppPalette::muted));
    sub->setWordWrap(true);
    l->addWidget(sub);
    l->addSpacing(6);
    const auto lista = componentes();
    for (int i = 0; i < lista.size(); ++i) {
        BotaoPintado::Estilo e;
        e.fundo = papel(&AppPalette::surface);
        e.contorno = papel(&AppPalette::border);
        e.frente = papel(&AppPalette::text);
        e.raio = 12;
        e.padX = 14;
        e.padY = 10;
        e.fonte = AppText::fonte(13.5, QFont::DemiBold);
        auto* b = new BotaoPintado(lista[i].nome + QStringLiteral(" · ") + lista[i].licenca, QString(), e);
        b->setObjectName(QStringLiteral("licenca-%1").arg(i));
        // One of the list is shown below: a choice, not a check box.
        definirPapel(b, QAccessible::RadioButton);
        b->setCheckable(true);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        connect(b, &QAbstractButton::clicked, this, [this, i] { mostrar(i); });
        botoes_ << b;
        l->addWidget(b);
    }
    texto_ = new QPlainTextEdit;
    texto_->setObjectName(QStringLiteral("texto-licenca"));
    texto_->setReadOnly(true);
    texto_->setMinimumHeight(240);
    texto_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    texto_->setAccessibleName(QStringLiteral("Texto da licença"));
    l->addSpacing(6);
    l->addWidget(texto_, 1);
    painelFolha()->setAccessibleName(titulo->text());
    setLimites(Folha::kLarguraMax + 160, 0.9);
    definirConteudo(c);
    mostrar(0);
    abrir();
}

void FolhaLicencas::mostrar(int indice) {
    const auto lista = componentes();
    if (indice < 0 || indice >= lista.size()) return;
    QFile f(lista[indice].arquivo);
    texto_->setPlainText(f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString());
    for (int i = 0; i < botoes_.size(); ++i) {
        botoes_[i]->setChecked(i == indice);
        BotaoPintado::Estilo e = botoes_[i]->estilo();
        e.contorno = i == indice ? fixa(cores::amber) : papel(&AppPalette::border);
        botoes_[i]->setEstilo(e);
    }
}

// ---------------------------------------------------------------- the tab

namespace {

// Parameters by value: the button (and its page) may be gone when it resumes.
QCoro::Task<> sairDaConta(QPointer<QWidget> botao, QPointer<AppController> app) {
    const bool sim = co_await confirmLogout(botao);
    if (!sim || !botao || !app) co_return;
    // Every page over the shell (this one included) closes before signing out.
    if (PilhaPaginas* pilha = PilhaPaginas::de(botao)) pilha->fecharAcimaDaBase();
    co_await app->logout();
}

}  // namespace

QWidget* criarAplicativoTab(AppController& app) {
    auto* lista = new PageList;
    lista->setObjectName(QStringLiteral("aba-aplicativo"));
    lista->adicionar(new ServidorCard(app));
    lista->adicionar(new SobreCard(app));

    BotaoPintado::Estilo e;
    e.fundo = fixa(cores::fundoEscuroFixo);
    e.frente = fixa(Qt::white);
    e.corIcone = fixa(cores::amber);
    e.raio = 14;
    e.padY = 15;
    e.fonte = AppText::fonte(15, QFont::DemiBold);
    auto* sair = new BotaoPintado(QStringLiteral("Sair da conta"), QStringLiteral("logout_rounded"), e);
    sair->setObjectName(QStringLiteral("btn-sair-config"));
    sair->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    QPointer<AppController> controlador(&app);
    QObject::connect(sair, &QAbstractButton::clicked, sair,
                     [sair, controlador] { semAguardar(sairDaConta(sair, controlador), "aplicativo: sairDaConta"); });
    lista->adicionar(sair);
    return lista;
}

}  // namespace portiva
