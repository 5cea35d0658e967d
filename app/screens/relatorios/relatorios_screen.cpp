/*
 * Shows the access records with summary cards, filters and paging, and exports them as CSV. A
 * filter method changes the stored choices and goes through filtrar to a reload, where carregar
 * sends what consulta builds from them. aplicar then takes the page and the period from the
 * answer, and montar updates the keyed sections. A change of search, category or period goes back
 * to page 1, while irParaPagina keeps the filters. exportar starts from the same query without the
 * page.
 */
#include "screens/relatorios/relatorios_screen.h"

#include "core/app_state.h"
#include "core/format.h"
#include "core/relatorios_service.h"
#include "core/tarefa.h"
#include "screens/relatorios/folha_periodo.h"
#include "screens/relatorios/tile_registro.h"
#include "widgets/acessibilidade.h"
#include "widgets/app_card.h"
#include "widgets/barra_mensagens.h"
#include "widgets/botao_icone.h"
#include "widgets/botao_pintado.h"
#include "widgets/card_grid.h"
#include "widgets/chip_calendario.h"
#include "widgets/chip_filtro.h"
#include "widgets/entrega_csv.h"
#include "widgets/error_state.h"
#include "widgets/estilo.h"
#include "widgets/fluxo_layout.h"
#include "widgets/icone_widget.h"
#include "widgets/medidas.h"
#include "widgets/page_list.h"
#include "widgets/paginacao.h"
#include "widgets/rotulo.h"
#include "widgets/search_field.h"
#include "widgets/stat_card.h"

#include <QHBoxLayout>
#include <QHash>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>

#include <tuple>
#include <utility>

namespace portiva {

namespace {

// A stadium chip: amber when chosen, the surface otherwise.
BotaoPintado* chip(const QString& texto, bool escolhido) {
    // The style is picked once, at creation. A new choice shows when cartaoFiltros builds the card
    // again, as categoria_ is part of that section's key.
    auto* b = new BotaoPintado(texto, QString(), estiloChip(escolhido));
    definirPapel(b, QAccessible::RadioButton);
    b->setCheckable(true);
    b->setChecked(escolhido);
    return b;
}

QWidget* tile(const RegistroAcesso& r, const QString& hoje, int n) {
    // The flag is true only for a record of today without an exit; one left open on an earlier day
    // does not count.
    auto* t = new TileRegistro(r, !r.saida && r.dia == hoje);
    t->setObjectName(QStringLiteral("registro-%1").arg(n));
    return t;
}

QWidget* semRegistros() {
    auto* card = new AppCard;
    card->setObjectName(QStringLiteral("sem-registros"));
    auto* l = card->corpo();
    l->setSpacing(espaco::pequeno);
    l->addWidget(new IconeWidget(QStringLiteral("search_off_rounded"), 48, papel(&AppPalette::muted)), 0,
                 Qt::AlignHCenter);
    auto* t = new Rotulo(QStringLiteral("Nenhum registro encontrado"), AppText::strong(tipo::subtitulo),
                         papel(&AppPalette::text));
    l->addWidget(t, 0, Qt::AlignHCenter);
    auto* d =
        new Rotulo(QStringLiteral("Ajuste os filtros ou o período."), AppText::muted(), papel(&AppPalette::muted));
    l->addWidget(d, 0, Qt::AlignHCenter);
    return card;
}

CardResumo resumo(const char* chave, const QString& label, const QString& valor) {
    CardResumo c;
    c.chave = QString::fromLatin1(chave);
    c.label = label;
    c.valorTexto = valor;
    return c;
}

}  // namespace

RelatoriosScreen::RelatoriosScreen(AppController& app, QWidget* parent)
    : PaginaDados(app, QStringLiteral("tela-relatorios"),
                  {QStringLiteral("Relatórios"), QStringLiteral("Registros de acesso do sistema")}, parent) {
    exportar_ = botaoIcone(QStringLiteral("file_download_outlined"), QStringLiteral("Exportar CSV"), 22,
                           papel(&AppPalette::text));
    exportar_->setObjectName(QStringLiteral("btn-exportar"));
    connect(exportar_, &QAbstractButton::clicked, this, [this] { semAguardar(exportar(), "relatórios: exportar"); });
    cabecalho()->adicionarAcao(exportar_);

    // A new page opens on its first record. The body restores the reader's
    // place in a posted call once the page is shown; this one is posted after it.
    connect(corpo(), &AsyncBodyBase::estadoMudou, this, [this] {
        // Loads still running and failed ones stop here, so paginaMudou_ outlives a failed page
        // change and takes effect with the next data.
        if (corpo()->estado() != AsyncBodyBase::Estado::Dados || corpo()->rodando()) return;
        // Reads and clears the flag, so the list jumps only after a page change and an ordinary
        // reload leaves the scroll alone.
        if (!std::exchange(paginaMudou_, false)) return;
        QTimer::singleShot(0, this, [this] { mostrarPrimeiroRegistro(); });
    });
    espera_.setSingleShot(true);
    espera_.setInterval(kEsperaBuscaMs);
    connect(&espera_, &QTimer::timeout, this, [this] { filtrar(); });
    iniciar();
}

// The dates go out only once the user has chosen a period. With none chosen, " ana " typed and
// page 2, the query is busca=ana, the category and pagina=2.
Query RelatoriosScreen::consulta() const {
    Query q;
    if (inicio_) q.emplace_back(QStringLiteral("de"), isoData(inicio_->date()));
    if (fim_) q.emplace_back(QStringLiteral("ate"), isoData(fim_->date()));
    q.emplace_back(QStringLiteral("busca"), busca_.trimmed());
    q.emplace_back(QStringLiteral("categoria"), categoria_);
    q.emplace_back(QStringLiteral("pagina"), QString::number(pagina_));
    return q;
}

QCoro::Task<RelatorioData> RelatoriosScreen::carregar() {
    if (!app()) throw ApiException(ErrorState::kGenerica);
    // The query is built at the moment of the call, so a reload uses the filters as they stand
    // then.
    return RelatoriosService(app()->api()).carregar(consulta());
}

// The answer has the last word: if it brings another page than the one asked for, pagina_ follows
// it. de_ and ate_ are the period really reported, kept apart from the user's choice in inicio_
// and fim_, and serve the period chip, the picker and the export.
void RelatoriosScreen::aplicar(const RelatorioData& d) {
    pagina_ = static_cast<int>(d.pagina);
    de_ = d.de;
    ate_ = d.ate;
}

void RelatoriosScreen::filtrar() {
    // A pending search wait is dropped because this reload already carries the typed text from
    // busca_. Otherwise a chip clicked during the pause would cause two requests.
    espera_.stop();
    recarregar();
}

void RelatoriosScreen::filtrarCategoria(const QString& categoria) {
    // The old page number may not exist in the new result.
    pagina_ = 1;
    categoria_ = categoria;
    filtrar();
}

void RelatoriosScreen::filtrarPeriodo(const QDateTime& inicio, const QDateTime& fim) {
    pagina_ = 1;
    inicio_ = inicio;
    fim_ = fim;
    filtrar();
}

void RelatoriosScreen::irParaPagina(int pagina) {
    pagina_ = pagina;
    // Set only for paging, so that the list scrolls to the first record once the new page has
    // arrived.
    paginaMudou_ = true;
    filtrar();
}

// Does nothing when the body shows something other than the list, or when the page has no records
// and so no registro-0.
void RelatoriosScreen::mostrarPrimeiroRegistro() {
    auto* lista = qobject_cast<PageList*>(corpo()->conteudo());
    QWidget* primeiro = lista ? lista->widget()->findChild<QWidget*>(QStringLiteral("registro-0")) : nullptr;
    if (!primeiro) return;
    // Its top edge at the top of the list, the cards and filters scrolled past.
    lista->widget()->layout()->activate();
    // The position holds only because the layout was activated just before; fresh tiles would have
    // no place yet. A tile at 640 scrolls to 624, leaving 16 pixels above it, and the scroll bar
    // clamps values beyond its range.
    const int topo = primeiro->mapTo(lista->widget(), QPoint(0, 0)).y();
    lista->verticalScrollBar()->setValue(topo - 16);
}

void RelatoriosScreen::buscaMudou(const QString& texto) {
    // Stored at once and not when the wait ends, so a reload started by another filter includes
    // it.
    busca_ = texto;
    pagina_ = 1;
    espera_.start();  // restarts: one reload per pause
}

void RelatoriosScreen::montar(const RelatorioData& d, PageList& lista) {
    // Sections keyed by what they show: a reload that brings the same records
    // keeps every widget (the focus, the typed search, the scroll stay put).
    lista.secao(QStringLiteral("grade-cards"), std::tuple(d.total, d.hoje, d.duracao, d.pico), [&] {
        QList<QWidget*> cards;
        cards << new StatCard(resumo("rel_total", QStringLiteral("Total de Registros"), fmtNum(d.total)))
              << new StatCard(resumo("rel_hoje", QStringLiteral("Registros Hoje"), fmtNum(d.hoje)))
              << new StatCard(resumo("rel_duracao", QStringLiteral("Duração Média"), d.duracao))
              << new StatCard(resumo("rel_pico", QStringLiteral("Pico de Entrada"), d.pico));
        auto* grade = new CardGrid(cards);
        grade->setObjectName(QStringLiteral("grade-cards"));
        return grade;
    });
    // The filters follow the user's own choices (and the day, for the presets),
    // never the data; the search field keeps its text, cursor and undo.
    lista.secao(QStringLiteral("card-filtros"), std::tuple(de_, ate_, categoria_, QDate::currentDate()),
                [this] { return cartaoFiltros(); });

    // The same text form as a record's day, so the two can be compared as strings.
    const QString hoje = isoData(QDate::currentDate());
    if (d.registros.empty()) {
        lista.secao(QStringLiteral("sem-registros"), 0, [] { return semRegistros(); });
        // With no records there is no paging section either.
        return;
    }
    QHash<QString, int> repetidos;
    int n = 0;
    for (const auto& r : d.registros) {
        // Part of the compared value because it can change while the record does not: at midnight
        // an open entry stops being today's, and its tile has to be rebuilt.
        const bool emCurso = !r.saida && r.dia == hoje;
        // A record has no id: who, which day and when in; a repeat gets its rank.
        const QString identidade = r.nome + QChar(0x1f) + r.dia + QChar(0x1f) + r.entrada.value_or(QString());
        // The first record of an identity gets 0 and the next 1. Two alike records thus end in #0
        // and #1 and do not share a key.
        const int vez = repetidos[identidade]++;
        QWidget* t = lista.secao(QStringLiteral("registro:%1#%2").arg(identidade).arg(vez), std::pair(r, emCurso),
                                 [&] { return tile(r, hoje, n); });
        // Done outside the builder, which does not run for a kept tile. Such a tile may have
        // moved, and registro-0 has to be the first one for mostrarPrimeiroRegistro.
        t->setObjectName(QStringLiteral("registro-%1").arg(n++));
    }
    // The record count is in the key because the widget receives it too, and a last page may hold
    // fewer records than porPagina.
    lista.secao(QStringLiteral("paginacao"), std::tuple(d.pagina, d.paginas, d.total, d.porPagina, d.registros.size()),
                [&] { return paginacao(d); });
}

QWidget* RelatoriosScreen::cartaoFiltros() {
    agora_ = QDateTime::currentDateTime();
    auto* card = new AppCard(nullptr, 18);
    card->setObjectName(QStringLiteral("card-filtros"));
    auto* l = card->corpo();
    l->setSpacing(espaco::padrao);

    // The field is rebuilt with each answer; the text and the cursor carry over.
    QPointer<SearchField> anterior = campoBusca_;
    auto* campo = new SearchField(QStringLiteral("Buscar por nome ou função..."));
    campo->setObjectName(QStringLiteral("campo-busca-relatorios"));
    campo->setComLimpar(false);
    campo->setFundo(&AppPalette::surfaceAlt);
    campo->setTexto(busca_);
    // Only a field that had the focus passes it on, so a rebuild does not pull the focus from
    // elsewhere. The cursor is read now, as the old field may be gone when the posted call runs.
    if (anterior && anterior->controlador()->hasFocus()) {
        const int cursor = anterior->controlador()->cursorPosition();
        QTimer::singleShot(0, campo, [campo, cursor] {
            campo->controlador()->setFocus(Qt::OtherFocusReason);
            campo->controlador()->setCursorPosition(cursor);
        });
    }
    // Connected after setTexto, so filling in the stored text cannot start the search wait.
    connect(campo, &SearchField::textoMudou, this, [this](const QString& t) { buscaMudou(t); });
    campoBusca_ = campo;
    l->addWidget(campo);

    // Shows the period of the answer, so it has dates even when the user chose none.
    auto* periodo = new ChipCalendario(isoParaBr(de_) + QStringLiteral(" - ") + isoParaBr(ate_), true);
    periodo->setObjectName(QStringLiteral("btn-periodo"));
    periodo->setAccessibleDescription(QStringLiteral("Escolher período"));
    connect(periodo, &QAbstractButton::clicked, this,
            [this] { semAguardar(escolherPeriodo(), "relatórios: escolherPeriodo"); });
    l->addWidget(periodo);

    auto* presets = new QWidget;
    auto* lp = new QHBoxLayout(presets);
    lp->setContentsMargins(0, 0, 0, 0);
    lp->setSpacing(espaco::pequeno);
    const QDateTime agora = agora_;
    const QDateTime inicioMes(QDate(agora.date().year(), agora.date().month(), 1), QTime(0, 0));
    // Today counts as one of the days, hence 6 and 29 back: on the 10th, "7 dias" runs from the
    // 4th to the 10th. The buttons keep these moments, and the current date in the section's key
    // has them built anew when the day changes.
    const std::pair<QString, QDateTime> opcoes[] = {
        {QStringLiteral("Hoje"), agora},
        {QStringLiteral("7 dias"), agora.addSecs(-6 * 24 * 3600)},
        {QStringLiteral("30 dias"), agora.addSecs(-29 * 24 * 3600)},
        {QStringLiteral("Este mês"), inicioMes},
    };
    int n = 0;
    for (const auto& [rotulo, inicio] : opcoes) {
        auto* b = chip(rotulo, false);
        // Undoes what chip set up, so a preset does not stay checked after a click.
        b->setCheckable(false);
        definirPapel(b, QAccessible::Button);  // a shortcut that sets the dates, not a choice kept
        b->setObjectName(QStringLiteral("preset-%1").arg(n++));
        connect(b, &QAbstractButton::clicked, this, [this, inicio, agora] { filtrarPeriodo(inicio, agora); });
        lp->addWidget(b);
    }
    lp->addStretch(1);
    auto* rolagem = new QScrollArea;
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setWidgetResizable(true);
    rolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    rolagem->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rolagem->viewport()->setAutoFillBackground(false);
    rolagem->setWidget(presets);
    presets->setAutoFillBackground(false);
    // The area scrolls only sideways, so its height is tied to the row: a row of 36 gives 40.
    rolagem->setFixedHeight(presets->sizeHint().height() + 4);
    // Keeps the area itself out of the focus order; the chips inside can still be reached.
    rolagem->setFocusPolicy(Qt::NoFocus);
    l->addWidget(rolagem);

    l->addWidget(new Rotulo(QStringLiteral("Função"), AppText::muted(tipo::apoio), papel(&AppPalette::muted)));
    auto* categorias = new QWidget;
    definirPapel(categorias, QAccessible::Grouping);
    categorias->setAccessibleName(QStringLiteral("Função"));
    auto* fluxo = new FluxoLayout(categorias, espaco::pequeno, espaco::pequeno);
    const std::pair<const char*, QString> cats[] = {
        {"", QStringLiteral("Todas")},
        {"operador", QStringLiteral("Operador")},
        {"supervisor", QStringLiteral("Supervisor")},
        {"prestador", QStringLiteral("Prestador de Serviço")},
    };
    for (const auto& [chave, rotulo] : cats) {
        // The lambda below keeps its own copy of the key, since the table is gone once this method
        // returns.
        const QString k = QString::fromLatin1(chave);
        auto* b = chip(rotulo, k == categoria_);
        // A key without text gets a readable name in place of a bare prefix.
        b->setObjectName(QStringLiteral("categoria-") + (k.isEmpty() ? QStringLiteral("todas") : k));
        connect(b, &QAbstractButton::clicked, this, [this, k] { filtrarCategoria(k); });
        fluxo->addWidget(b);
    }
    l->addWidget(categorias);
    return card;
}

QWidget* RelatoriosScreen::paginacao(const RelatorioData& d) {
    auto* w = new Paginacao(d.pagina, d.paginas, d.porPagina, static_cast<qint64>(d.registros.size()), d.total);
    connect(w, &Paginacao::paginaPedida, this, &RelatoriosScreen::irParaPagina);
    return w;
}

QCoro::Task<> RelatoriosScreen::escolherPeriodo() {
    // The page may be destroyed while the sheet is open, so it is checked through this pointer
    // before any member is touched.
    QPointer<RelatoriosScreen> self(this);
    const QDateTime agora = QDateTime::currentDateTime();
    // The sheet opens on the period shown. Before an answer has set readable dates, it falls back
    // to the first of this month up to today.
    QDate inicio = parseIso(de_).value_or(QDate(agora.date().year(), agora.date().month(), 1));
    QDate fim = parseIso(ate_).value_or(agora.date());
    // The calendar's limit is today, so a later end is pulled back to it.
    if (fim > agora.date()) fim = agora.date();
    std::optional<FolhaPeriodo::Periodo> escolha;
    try {
        escolha = co_await FolhaPeriodo::escolher(this, inicio, fim, QDate(2020, 1, 1), agora.date());
    } catch (...) {
        // A sheet that could not open chooses nothing.
    }
    if (!self || !escolha) co_return;
    // Midnight is only a filler, as consulta sends the date and drops the time.
    filtrarPeriodo(QDateTime(escolha->first, QTime(0, 0)), QDateTime(escolha->second, QTime(0, 0)));
}

QCoro::Task<> RelatoriosScreen::exportar() {
    // One export at a time: a second call ends here until the flag is cleared at the bottom.
    if (exportando_) co_return;
    QPointer<RelatoriosScreen> self(this);
    exportando_ = true;
    // Busy: an amber indicator in place of the icon.
    const CorTema normal = exportar_->cor();
    exportar_->setCor(fixa(cores::amber));
    exportar_->setOcupado(true);
    exportar_->setEnabled(false);
    // Fetched before the wait, while the page surely exists, so a failure can still be shown if
    // the page is gone by then.
    QPointer<BarraMensagens> barra = &BarraMensagens::de(this);
    Query q;
    // The page is left out so that the export is not bound to the page in view.
    for (const auto& par : consulta())
        if (par.first != QLatin1String("pagina")) q.push_back(par);
    // Replaces the value of a key or appends it if missing; an empty value changes nothing.
    // Without a chosen period consulta has no dates, so those of the answer are appended, and with
    // one they replace it. The export thus covers the period on screen.
    auto trocar = [&q](const QString& chave, const QString& valor) {
        if (valor.isEmpty()) return;
        for (auto& par : q)
            if (par.first == chave) {
                par.second = valor;
                return;
            }
        q.emplace_back(chave, valor);
    };
    trocar(QStringLiteral("de"), de_);
    trocar(QStringLiteral("ate"), ate_);
    // Built before the wait, so the name matches the dates requested even if the filters change
    // meanwhile. A period from 2024-03-01 to 2024-03-10 gives
    // relatorio-acessos_2024-03-01_a_2024-03-10.csv.
    const QString nome =
        QStringLiteral("relatorio-acessos_") + de_ + QStringLiteral("_a_") + ate_ + QStringLiteral(".csv");
    QString falha;
    try {
        // Thrown inside the try, so it is reported like a failed request.
        if (!app()) throw ApiException(ErrorState::kGenerica);
        auto pedido = RelatoriosService(app()->api()).exportar(q);
        const QString csv = co_await std::move(pedido);
        // The page still exists, shown or not (the user may have switched tab): the file lands.
        if (self) entregarCsv(self, csv, nome);
    } catch (const ApiException& e) {
        // A 401 has signed the user out; the sign-in screen says why.
        if (e.status != 401) falha = e.mensagem;
    } catch (...) {
        falha = kFalhaExportar;
    }
    // falha is empty after a success and after a 401, and then no message appears.
    if (!falha.isEmpty() && barra) barra->mostrar(Mensagem::simples(falha));
    if (!self) co_return;
    // Reached after a failure too, as the handlers above catch everything, so the button does not
    // stay busy.
    exportando_ = false;
    exportar_->setCor(normal);
    exportar_->setOcupado(false);
    exportar_->setEnabled(true);
}

}  // namespace portiva
