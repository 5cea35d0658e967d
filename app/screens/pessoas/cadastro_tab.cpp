/*
 * Runs the people registry: loads it, lists it with search, filter and order, and starts the
 * actions on it. AsyncBody takes the data from carregar() to montar(), which builds the view, or
 * to atualizarNoLugar(), which refreshes it and returns false when a rebuild is needed. busca_,
 * filtro_ and ordem_ live in the tab, so they survive a rebuild. Actions on a person receive an id
 * and look it up through pessoa(); those that write end in a message and recarregar(). Widgets and
 * data can change during a co_await, so what is used afterwards is a copy or a QPointer.
 */
#include "screens/pessoas/cadastro_tab.h"

#include "core/app_state.h"
#include "core/cadastro_service.h"
#include "core/config_service.h"
#include "core/consulta_busca.h"
#include "core/format.h"
#include "core/tarefa.h"
#include "screens/pessoas/folha_cartao.h"
#include "screens/pessoas/formulario_pessoa.h"
#include "screens/pessoas/importar_planilha.h"
#include "screens/pessoas/lista_pessoas.h"
#include "screens/pessoas/passagens_pessoa.h"
#include "screens/pessoas/vincular_cartao_folha.h"
#include "widgets/app_card.h"
#include "widgets/barra_mensagens.h"
#include "widgets/botao_base.h"
#include "widgets/botao_pintado.h"
#include "widgets/coluna_pagina.h"
#include "widgets/dialogo_confirmacao.h"
#include "widgets/entrega_csv.h"
#include "widgets/error_state.h"
#include "widgets/estilo.h"
#include "widgets/icone_widget.h"
#include "widgets/icones.h"
#include "widgets/medidas.h"
#include "widgets/menu_pintado.h"
#include "widgets/rotulo.h"
#include "widgets/search_field.h"
#include "widgets/tab_refresh.h"
#include "widgets/tema.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace portiva {

namespace {

QString escapar(const QString& s) {
    return s.toHtmlEscaped();
}

// "1.500 pessoas ativas · 3 sem cartão ativo", the numbers in strong text.
QString textoContagens(const CadastroData& d, const AppPalette& pal) {
    const QString forte = QStringLiteral("<span style=\"color:%1;font-weight:600\">%2</span>");
    // One person gives “1 pessoa ativa”; 0 and 2 take the plural. The href is a marker that is not
    // opened: contagens() answers linkActivated without reading the target.
    return forte.arg(pal.text.name(), fmtNum(d.ativas)) +
           escapar(d.ativas == 1 ? QStringLiteral(" pessoa ativa") : QStringLiteral(" pessoas ativas")) +
           QStringLiteral(" · ") +
           // A link to that view (the chip below is the keyboard's way there).
           QStringLiteral("<a href=\"#sem-cartao\" style=\"color:%1;text-decoration:underline\">")
               .arg(pal.muted.name()) +
           forte.arg(pal.text.name(), fmtNum(d.semCartaoAtivo)) + escapar(QStringLiteral(" sem cartão ativo")) +
           QStringLiteral("</a>");
}

QWidget* semPessoas(const CadastroData& d) {
    auto* card = new AppCard;
    card->setObjectName(QStringLiteral("sem-pessoas"));
    auto* l = card->corpo();
    l->setSpacing(espaco::pequeno);
    // Judged by the whole registry, not by the rows listed. With no people at all the card invites
    // adding one, or names the administrator to a user who can't edit; otherwise the search is
    // what came up empty. The filter plays no part here: that case belongs to VistaVazia.
    const bool vazio = d.pessoas.empty();
    const QString icone = vazio ? QStringLiteral("group_add_rounded") : QStringLiteral("search_off_rounded");
    l->addWidget(new IconeWidget(icone, 48, papel(&AppPalette::muted)), 0, Qt::AlignHCenter);
    const QString titulo =
        vazio ? QStringLiteral("Nenhuma pessoa cadastrada ainda") : QStringLiteral("Nenhuma pessoa encontrada");
    const QString texto = !vazio         ? QStringLiteral("Confira o que foi digitado na busca.")
                          : d.podeEditar ? QStringLiteral("Use “Adicionar pessoa” para começar.")
                                         : QStringLiteral("O administrador da empresa cadastra as pessoas.");
    auto* t = new Rotulo(titulo, AppText::strong(tipo::subtitulo), papel(&AppPalette::text));
    t->setObjectName(QStringLiteral("titulo-sem-pessoas"));
    l->addWidget(t, 0, Qt::AlignHCenter);
    auto* m = new Rotulo(texto, AppText::muted(), papel(&AppPalette::muted));
    m->setObjectName(QStringLiteral("texto-sem-pessoas"));
    m->setWordWrap(true);
    m->setAlignment(Qt::AlignHCenter);
    l->addWidget(m);
    card->setAccessibleName(titulo + QStringLiteral(". ") + texto);
    return card;
}

}  // namespace

CadastroPessoasTab::CadastroPessoasTab(AppController& app, std::chrono::milliseconds intervaloLeituras, QWidget* parent)
    : QWidget(parent), app_(&app), intervalo_(intervaloLeituras) {
    setObjectName(QStringLiteral("aba-cadastro"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    corpo_ = new AsyncBody<Dados>([this](const Dados& d) { return montar(d); }, [this] { return carregar(); });
    corpo_->setAtualizar([this](const Dados& d, QWidget* vista) { return atualizarNoLugar(d, vista); });
    l->addWidget(corpo_);
    recarregar();
}

void CadastroPessoasTab::seguirRecarga(ContadorRecarga* contador) {
    new TabRefresh(contador, this, [this] { recarregar(); });
}

void CadastroPessoasTab::recarregar() {
    corpo_->recarregar();
}

QCoro::Task<> CadastroPessoasTab::atualizar() {
    return corpo_->atualizar();
}

void CadastroPessoasTab::teclaAtualizar() {
    corpo_->atualizarOuTentarDeNovo();
}

CadastroService CadastroPessoasTab::servico() const {
    // A null app_ becomes an ApiException instead of a null dereference, so in carregar() it
    // leaves the task the same way as a failed request.
    if (!app_) throw ApiException(ErrorState::kGenerica);
    return CadastroService(app_->api());
}

QCoro::Task<CadastroPessoasTab::Dados> CadastroPessoasTab::carregar() {
    const CadastroService s = servico();
    try {
        co_return std::make_shared<const CadastroData>(co_await s.carregar());
    } catch (const ApiException& e) {
        // Any 404 here means a server without the registry routes.
        if (e.status == 404) throw ApiException(kServidorAntigo, 404);
        throw;
    }
}

// Null when there is no finished load, no data in it, no right to edit or no such id. The pointer
// reaches into the current load, which a reload may replace, so copy what must outlast a co_await,
// as alternarPessoa() and acoesDoCartao() do.
const PessoaCadastro* CadastroPessoasTab::pessoa(qint64 id) const {
    // Every action goes through here: none for a user who cannot edit.
    if (!corpo_->valor() || !*corpo_->valor() || !(*corpo_->valor())->podeEditar) return nullptr;
    for (const auto& p : (*corpo_->valor())->pessoas)
        if (p.id == id) return &p;
    return nullptr;
}

QWidget* CadastroPessoasTab::montar(const Dados& dados) {
    // Made once, then refreshed in place by each reload (atualizarNoLugar);
    // a rebuild (after a failure, a change of rights) keeps the search and,
    // when it had it, the focus in the search field.
    const bool focoNaBusca = campoBusca_ && campoBusca_->controlador()->hasFocus();
    // Read now because topo() below points campoBusca_ at the new field.
    const int cursorBusca = campoBusca_ ? campoBusca_->controlador()->cursorPosition() : 0;

    auto* raiz = new QWidget;
    raiz->setObjectName(QStringLiteral("conteudo-cadastro"));
    auto* l = new QVBoxLayout(raiz);
    l->setContentsMargins(16, 4, 16, 0);
    l->setSpacing(espaco::padrao);
    new ColunaPagina(raiz, l);
    topo_ = topo(*dados);
    l->addWidget(topo_);
    // topo() has just chosen between the editing buttons and the read-only notice;
    // atualizarNoLugar() compares this value and refuses when the right has changed.
    podeEditarMostrado_ = dados->podeEditar;

    auto* lista = new ListaPessoas(dados);
    lista_ = lista;
    lista->setVista(filtro_, ordem_);
    // The search and the buttons end where the cards do: beside the list's
    // scroll bar while it shows.
    QScrollBar* barraLista = lista->verticalScrollBar();
    // The margin is the bar's width while the list can scroll (maximum above 0) and 0 otherwise.
    // It is called once by hand for the range the list already has, then on rangeChanged; with
    // topo_ as context, the connection ends with the widget that the lambda holds as a raw
    // pointer.
    auto alinharTopo = [cima = topo_.data(), barraLista] {
        const int direita = barraLista->maximum() > 0 ? barraLista->sizeHint().width() : 0;
        cima->setContentsMargins(0, 0, direita, 0);
    };
    connect(barraLista, &QScrollBar::rangeChanged, topo_, alinharTopo);
    alinharTopo();
    vazio_ = semPessoas(*dados);
    // A filter that leaves nobody in a registry that has people says so in its own words.
    vazioVista_ = new VistaVazia;
    l->addWidget(lista, 1);
    l->addWidget(vazio_);
    l->addWidget(vazioVista_);
    // Must stay the last item: mostrarFiltradas() finds this stretch at count() - 1 and raises it
    // when there are no rows.
    l->addStretch(0);
    raiz_ = raiz;
    colunaRaiz_ = l;
    lista->filtrar(busca_);
    mostrarFiltradas();
    // lista is the context here and for vistaMudou, so destroying the list also drops these
    // connections. busca_ is stored first, for mostrarFiltradas() and for the next rebuild.
    connect(campoBusca_, &SearchField::textoMudou, lista, [this](const QString& t) {
        busca_ = t;
        if (lista_) lista_->filtrar(t);
        mostrarFiltradas();
    });
    if (barraVista_)
        connect(barraVista_, &BarraVistaCadastro::vistaMudou, lista, [this](FiltroCadastro filtro, OrdemCadastro ordem) {
            filtro_ = filtro;
            ordem_ = ordem;
            if (lista_) lista_->setVista(filtro, ordem);
            mostrarFiltradas();
        });
    connect(lista, &ListaPessoas::menuPedido, this, &CadastroPessoasTab::abrirMenu);
    // The signals carry ids, not pointers: the person is looked up when the action runs, in
    // whatever load is current by then.
    connect(lista, &ListaPessoas::cartaoTocado, this, [this](qint64 pessoaId, qint64 cartaoId) {
        semAguardar(acoesDoCartao(pessoaId, cartaoId), "cadastro: acoesDoCartao");
    });
    connect(lista, &ListaPessoas::vincularPedido, this,
            [this](qint64 id) { semAguardar(vincular(id), "cadastro: vincular"); });

    if (focoNaBusca) {
        QPointer<SearchField> campo = campoBusca_;
        // raiz has no parent yet, so the focus waits for the next turn of the event loop. With
        // raiz as context, the call is dropped if the view is destroyed first.
        QTimer::singleShot(0, raiz, [campo, cursorBusca] {
            if (!campo) return;
            campo->controlador()->setFocus(Qt::OtherFocusReason);
            campo->controlador()->setCursorPosition(cursorBusca);
        });
    }
    return raiz;
}

bool CadastroPessoasTab::atualizarNoLugar(const Dados& dados, QWidget* vista) {
    // Tested before anything is changed, so returning false leaves the old view whole. vista must
    // be the root that montar() made last.
    if (!dados || !raiz_ || vista != raiz_ || !lista_ || !topo_ || !contagens_ || !vazio_ ||
        dados->podeEditar != podeEditarMostrado_)
        return false;
    // The search field is never touched: what is typed meanwhile stays, with
    // its cursor, selection and undo.
    QWidget* novas = contagens(*dados);
    // replaceWidget() searches nested layouts, which matters because the counts sit in a row
    // inside topo_'s column. It hands back the old layout item and leaves the old widget alive,
    // hence two deletes: one for the item, one for the label.
    delete topo_->layout()->replaceWidget(contagens_, novas);
    delete contagens_.data();
    contagens_ = novas;
    if (barraVista_) {
        const VistaCadastro::Contagens n = VistaCadastro::contar(*dados);
        barraVista_->setContagens(static_cast<int>(dados->pessoas.size()), n.semCartaoAtivo, n.inativas);
    }
    lista_->trocarDados(dados, busca_);
    QWidget* vazio = semPessoas(*dados);
    // Made anew because its words depend on whether the registry has anyone. The new card takes
    // the old one's place in the column, so the stretch stays last; mostrarFiltradas() then
    // decides whether it shows.
    delete colunaRaiz_->replaceWidget(vazio_, vazio);
    delete vazio_.data();
    vazio_ = vazio;
    mostrarFiltradas();
    return true;
}

void CadastroPessoasTab::mostrarFiltradas() {
    if (!lista_ || !vazio_ || !vazioVista_ || !colunaRaiz_) return;
    QVBoxLayout* l = colunaRaiz_;
    const bool nada = lista_->linhas() == 0;
    // One of the three widgets shows at a time. With rows, it is the list. No rows under Inativas
    // in a registry of 40 people gives vazioVista_. No rows under Todas, or a registry with nobody
    // whatever the filter, gives vazio_.
    const bool daVista = nada && filtro_ != FiltroCadastro::todas && !lista_->vista().dados().pessoas.empty();
    if (daVista) vazioVista_->definir(filtro_, !ConsultaBusca(busca_).vazia());
    lista_->setVisible(!nada);
    vazio_->setVisible(nada && !daVista);
    vazioVista_->setVisible(daVista);
    // With the list hidden, the spacer takes the free height and keeps the card at the top.
    l->setStretch(l->count() - 1, nada ? 1 : 0);
}

QWidget* CadastroPessoasTab::contagens(const CadastroData& d) {
    auto* contagens = new QLabel;
    contagens->setObjectName(QStringLiteral("contagens-cadastro"));
    contagens->setTextFormat(Qt::RichText);
    contagens->setFont(AppText::muted(tipo::nota));
    contagens->setWordWrap(true);
    // The theme closure keeps this copy, so it holds just the flag and the two counts; both lists
    // are left empty rather than duplicating the registry.
    const CadastroData copia{d.podeEditar, d.ativas, d.semCartaoAtivo, {}, {}};
    seguirTema(contagens, [contagens, copia] {
        const AppPalette& pal = Tema::atual().pal();
        QPalette p = contagens->palette();
        p.setColor(QPalette::WindowText, pal.muted);
        contagens->setPalette(p);
        contagens->setText(textoContagens(copia, pal));
    });
    // Reads the text that the closure writes, so it has to follow seguirTema(). The tags go and
    // the words stay: a 3 inside its span and link becomes “3 sem cartão ativo”. A theme change
    // alters colours alone, so the name needs no update.
    contagens->setAccessibleName(contagens->text().remove(QRegularExpression(QStringLiteral("<[^>]*>"))));
    contagens->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    // barraVista_ is read at click time because topo() calls this method before it makes the bar.
    // setFiltro() checks the chip, whose toggled signal comes back as vistaMudou to the handler in
    // montar().
    connect(contagens, &QLabel::linkActivated, this, [this] {
        if (barraVista_) barraVista_->setFiltro(FiltroCadastro::semCartaoAtivo);
    });
    return contagens;
}

QWidget* CadastroPessoasTab::topo(const CadastroData& d) {
    auto* t = new QWidget;
    t->setObjectName(QStringLiteral("topo-cadastro"));
    auto* l = new QVBoxLayout(t);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(espaco::medio);

    auto* campo = new SearchField(QStringLiteral("Buscar por nome, função ou cartão..."));
    campo->setObjectName(QStringLiteral("campo-busca-cadastro"));
    // Set before montar() connects textoMudou, so restoring the search isn't taken for typing.
    campo->setTexto(busca_);
    campo->controlador()->setAccessibleName(QStringLiteral("Buscar por nome, função ou cartão"));
    campoBusca_ = campo;
    l->addWidget(campo);

    auto* linha = new QHBoxLayout;
    linha->setSpacing(espaco::pequeno);
    contagens_ = contagens(d);
    linha->addWidget(contagens_, 1);
    // Without the right the buttons are left out, not disabled, and the notice at the end explains
    // why. The actions test the right again, since a reload may have withdrawn it since the button
    // was made.
    if (d.podeEditar) {
        BotaoPintado::Estilo e;
        e.contorno = papel(&AppPalette::border);
        e.frente = papel(&AppPalette::text);
        e.raio = raio::padrao;
        e.padX = 10;
        e.padY = 10;
        e.tamanhoIcone = 20;
        auto* importar = new BotaoPintado(QString(), QStringLiteral("upload_file_outlined"), e);
        importar->setObjectName(QStringLiteral("btn-importar-planilha"));
        importar->setToolTip(QStringLiteral("Importar planilha (CSV)"));
        importar->setAccessibleName(QStringLiteral("Importar planilha (CSV)"));
        // this-> is needed here and for adicionar below: the local button hides the method of the
        // same name.
        connect(importar, &QAbstractButton::clicked, this,
                [this] { semAguardar(this->importar(), "cadastro: importar"); });
        linha->addWidget(importar);
        BotaoPintado::Estilo a = estiloBotaoAmbar();
        a.fonte = AppText::fonte(tipo::corpo, QFont::Bold);
        a.raio = raio::padrao;
        auto* adicionar = new BotaoPintado(QStringLiteral("Adicionar pessoa"), QStringLiteral("person_add_rounded"), a);
        adicionar->setObjectName(QStringLiteral("btn-adicionar-pessoa"));
        connect(adicionar, &QAbstractButton::clicked, this,
                [this] { semAguardar(this->adicionar(), "cadastro: adicionar"); });
        linha->addWidget(adicionar);
    }
    l->addLayout(linha);
    // The counts above, as views of their own; counted once per load.
    const VistaCadastro::Contagens n = VistaCadastro::contar(d);
    auto* vista =
        new BarraVistaCadastro(static_cast<int>(d.pessoas.size()), n.semCartaoAtivo, n.inativas, filtro_, ordem_);
    barraVista_ = vista;
    connect(vista, &BarraVistaCadastro::exportarPedido, this, &CadastroPessoasTab::exportarLista);
    l->addWidget(vista);
    if (!d.podeEditar) {
        auto* aviso = new QWidget;
        aviso->setObjectName(QStringLiteral("aviso-somente-leitura"));
        auto* al = new QHBoxLayout(aviso);
        al->setContentsMargins(0, 0, 0, 0);
        al->setSpacing(espaco::curto);
        al->addWidget(new IconeWidget(QStringLiteral("lock_outline_rounded"), 16, papel(&AppPalette::muted)));
        const QString texto = QStringLiteral("Somente o administrador da empresa altera o cadastro.");
        auto* r = new Rotulo(texto, AppText::muted(tipo::apoio), papel(&AppPalette::muted));
        r->setWordWrap(true);
        al->addWidget(r, 1);
        aviso->setAccessibleName(texto);
        l->addWidget(aviso);
    }
    return t;
}

// ---------------------------------------------------------------- actions

QString CadastroPessoasTab::nomeDoArquivo(FiltroCadastro filtro, const QDate& dia) {
    // With inativas the name begins “cadastro-pessoas-inativas_”, with todas “cadastro-pessoas_”,
    // and the day follows. Both values go in through one arg() call, so neither is scanned for
    // place markers.
    const QString vista = filtro == FiltroCadastro::semCartaoAtivo ? QStringLiteral("-sem-cartao-ativo")
                          : filtro == FiltroCadastro::inativas     ? QStringLiteral("-inativas")
                                                                   : QString();
    return QStringLiteral("cadastro-pessoas%1_%2.csv").arg(vista, isoData(dia));
}

void CadastroPessoasTab::exportarLista() {
    if (!lista_) return;
    if (lista_->linhas() == 0) {
        mostrarMensagem(this, QStringLiteral("A lista está vazia: não há o que exportar."), kDuracaoMensagemMs);
        return;
    }
    // A slot must not let an exception reach Qt's event loop, so whatever is thrown while building
    // or delivering the file ends as a message.
    try {
        // Built from what is on screen: the search, the filter and the order as shown.
        entregarCsv(this, csvDoCadastro(lista_->vista().dados(), lista_->indicesListados()),
                    nomeDoArquivo(filtro_, QDate::currentDate()));
    } catch (...) {
        mostrarMensagem(this, QStringLiteral("Não foi possível exportar a lista."), kDuracaoMensagemMs);
    }
}

void CadastroPessoasTab::salvo(const QString& mensagem) {
    mostrarMensagem(this, mensagem, kDuracaoMensagemMs);
    recarregar();
}

QCoro::Task<> CadastroPessoasTab::adicionar() {
    if (!corpo_->valor() || !*corpo_->valor() || !(*corpo_->valor())->podeEditar) co_return;
    // A copy, as the form stays open while a reload may replace the current load.
    const std::vector<CategoriaOpcao> categorias = (*corpo_->valor())->categorias;
    // The form may call back after the tab is gone, hence self rather than this.
    QPointer<CadastroPessoasTab> self(this);
    auto aoSalvar = [self](const QString& m) {
        if (self) self->salvo(m);
    };
    co_await abrirFormularioPessoa(this, categorias, aoSalvar, servico(), std::nullopt, intervalo_);
}

QCoro::Task<> CadastroPessoasTab::editar(qint64 pessoaId) {
    const PessoaCadastro* p = pessoa(pessoaId);
    if (!p) co_return;
    // pessoa() returned a person, which proves that corpo_ holds data, so valor() needs no test.
    const std::vector<CategoriaOpcao> categorias = (*corpo_->valor())->categorias;
    QPointer<CadastroPessoasTab> self(this);
    auto aoSalvar = [self](const QString& m) {
        if (self) self->salvo(m);
    };
    co_await abrirFormularioPessoa(this, categorias, aoSalvar, servico(), *p, intervalo_);
}

QCoro::Task<> CadastroPessoasTab::vincular(qint64 pessoaId) {
    const PessoaCadastro* p = pessoa(pessoaId);
    if (!p) co_return;
    QPointer<CadastroPessoasTab> self(this);
    auto aoSalvar = [self](const QString& m) {
        if (self) self->salvo(m);
    };
    co_await abrirVincularCartao(this, aoSalvar, *p, servico(), intervalo_);
}

QCoro::Task<> CadastroPessoasTab::importar() {
    // app_ is tested as well because ConfigService takes app_->api() directly, without servico()
    // and its check.
    if (!app_ || !corpo_->valor() || !*corpo_->valor() || !(*corpo_->valor())->podeEditar) co_return;
    QPointer<CadastroPessoasTab> self(this);
    auto aoSalvar = [self](const QString& m) {
        if (self) self->salvo(m);
    };
    co_await abrirImportarPlanilha(this, aoSalvar, ConfigService(app_->api()));
}

void CadastroPessoasTab::abrirMenu(qint64 pessoaId, QWidget* ancora) {
    const PessoaCadastro* p = pessoa(pessoaId);
    if (!p) return;
    const AppPalette& pal = Tema::atual().pal();
    auto* menu = new MenuPintado(this);
    menu->setObjectName(QStringLiteral("menu-acoes-pessoa"));
    // A new menu is made for each opening, worded for the person's present state, and deletes
    // itself on closing.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* editarAcao = menu->addAction(iconeQIcon(QStringLiteral("edit"), QStringLiteral("rounded"), pal.text, 18),
                                          QStringLiteral("Editar"));
    editarAcao->setObjectName(QStringLiteral("acao-editar"));
    QAction* alternar = menu->addAction(iconeQIcon(p->ativo ? QStringLiteral("person_off") : QStringLiteral("person"),
                                                   QStringLiteral("rounded"), pal.text, 18),
                                        p->ativo ? QStringLiteral("Desativar") : QStringLiteral("Reativar"));
    alternar->setObjectName(QStringLiteral("acao-alternar"));
    QAction* passagens =
        menu->addAction(iconeQIcon(QStringLiteral("schedule"), QStringLiteral("rounded"), pal.text, 18),
                        QStringLiteral("Passagens recentes"));
    passagens->setObjectName(QStringLiteral("acao-passagens"));
    // Captures pessoaId, not p: the menu stays open after this method returns, and a reload
    // meanwhile may replace the data p points into.
    connect(passagens, &QAction::triggered, this,
            [this, pessoaId] { semAguardar(verPassagens(pessoaId), "cadastro: verPassagens"); });
    connect(editarAcao, &QAction::triggered, this,
            [this, pessoaId] { semAguardar(editar(pessoaId), "cadastro: editar"); });
    connect(alternar, &QAction::triggered, this,
            [this, pessoaId] { semAguardar(alternarPessoa(pessoaId), "cadastro: alternarPessoa"); });
    QWidget* onde = ancora ? ancora : this;
    // Opened from the keyboard, the menu starts on its first item (a reader
    // hears the menu open) and gives the focus back to its button on closing.
    const bool teclado = BotaoBase::entradaPeloTeclado();
    if (teclado && ancora)
        connect(menu, &QMenu::aboutToHide, ancora, [ancora] { ancora->setFocus(Qt::PopupFocusReason); });
    const QRect alvo(onde->mapToGlobal(QPoint(0, 0)), onde->size());
    const QRect janela(window()->mapToGlobal(QPoint(0, 0)), window()->size());
    // popup() returns at once, unlike exec(), so the first item can still be made active while the
    // menu is open.
    menu->popup(posicaoDoMenu(alvo, menu->sizeHint(), janela));
    if (teclado) menu->setActiveAction(editarAcao);
}

QPoint CadastroPessoasTab::posicaoDoMenu(const QRect& ancora, const QSize& menu, const QRect& janela) {
    // QRect::right() and bottom() are the last pixel inside, hence the + 1. Button at (700, 560),
    // 40 by 30, menu 180 by 120, window 800 by 600 at the origin: x = 740 - 180 = 560, right edges
    // aligned. y = 590 would end at 710, beyond 600, and 560 - 120 = 440 fits, so the menu opens
    // above.
    int x = ancora.right() + 1 - menu.width();
    // The outer max wins, so a menu wider than the window starts at the window's left edge.
    x = std::max(janela.left(), std::min(x, janela.right() + 1 - menu.width()));
    int y = ancora.bottom() + 1;
    // With room neither below nor above, the menu stays below.
    if (y + menu.height() > janela.bottom() + 1 && ancora.top() - menu.height() >= janela.top())
        y = ancora.top() - menu.height();
    return {x, y};
}

QCoro::Task<> CadastroPessoasTab::verPassagens(qint64 pessoaId) {
    const PessoaCadastro* p = pessoa(pessoaId);
    if (!p || !app_) co_return;
    co_await abrirPassagensPessoa(this, *app_, *p);
}

QCoro::Task<> CadastroPessoasTab::alternarPessoa(qint64 pessoaId) {
    const PessoaCadastro* p = pessoa(pessoaId);
    if (!p) co_return;
    // Copied before the dialog: p may dangle after the co_await, and the write must do what the
    // question said even if a reload has changed the state meanwhile.
    const bool ativo = p->ativo;
    const QString nome = p->nome;
    QPointer<CadastroPessoasTab> self(this);
    if (ativo) {
        const bool sim = co_await confirmar(
            this, QStringLiteral("Desativar"),
            QStringLiteral("Ela deixa de passar na catraca e sai das contagens, mas o histórico de acessos fica "
                           "guardado. Dá para reativar quando quiser."),
            QStringLiteral("Desativar %1?").arg(nome), Risco::Destrutivo);
        // The tab may have been destroyed while the question was open, so self is tested before
        // servico() reads a member.
        if (!sim || !self) co_return;
    }
    co_await executar(servico().definirPessoaAtiva(pessoaId, !ativo));
}

QCoro::Task<> CadastroPessoasTab::acoesDoCartao(qint64 pessoaId, qint64 cartaoId) {
    const PessoaCadastro* p = pessoa(pessoaId);
    if (!p) co_return;
    // A copy of the whole person, so the iterator below and the texts shown outlast the sheet and
    // the confirmation even if a reload replaces the registry.
    const PessoaCadastro dono = *p;
    auto it =
        std::find_if(dono.cartoes.begin(), dono.cartoes.end(), [&](const CartaoPessoa& c) { return c.id == cartaoId; });
    // A reload may have dropped the card since its row was drawn.
    if (it == dono.cartoes.end()) co_return;
    const CartaoPessoa cartao = *it;
    QPointer<CadastroPessoasTab> self(this);
    const std::optional<AcaoCartao> acao = co_await FolhaCartao::escolher(this, dono, cartao);
    if (!acao || !self) co_return;
    if (*acao == AcaoCartao::remover) {
        const bool sim = co_await confirmar(
            this, QStringLiteral("Remover"),
            QStringLiteral("Ele deixa de funcionar para %1 e o UID fica livre para outra pessoa.").arg(dono.nome),
            QStringLiteral("Remover o cartão %1?").arg(cartao.uid), Risco::Destrutivo);
        if (!sim || !self) co_return;
        co_await executar(servico().removerCartao(cartao.id));
    } else {
        // A choice other than remover flips the state the card had when the sheet opened.
        co_await executar(servico().definirCartaoAtivo(cartao.id, !cartao.ativo));
    }
}

QCoro::Task<> CadastroPessoasTab::executar(QCoro::Task<QString> escrita) {
    QPointer<CadastroPessoasTab> self(this);
    // The window's message bar outlives this tab: failures still reach the user.
    QPointer<QWidget> janela = window();
    try {
        // The task can be moved but not copied. From here on the code uses self and janela, not
        // this, as the tab may be gone when the answer arrives.
        const QString mensagem = co_await std::move(escrita);
        // If the tab has gone, a success passes without a message: there is no list left to
        // reload.
        if (self) {
            mostrarMensagem(self, mensagem, kDuracaoMensagemMs);
            self->recarregar();
        }
    } catch (const ApiException& e) {
        if (janela) mostrarMensagem(janela, e.mensagem, kDuracaoMensagemMs);
    } catch (...) {
        if (janela) mostrarMensagem(janela, kFalhaGenerica, kDuracaoMensagemMs);
    }
}

}  // namespace portiva
