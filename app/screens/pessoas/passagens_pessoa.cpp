/*
 * Opens a sheet with one person's entries and exits over the last kDias days, taken from the
 * reports service by name search. The constructor builds the sheet and starts the first load:
 * carregar fetches the page in pagina_, and montar turns the result into tiles, notes and the
 * paging row. A page button leads to irParaPagina, which stores the page and reloads through the
 * same path. The search can return other people, so montar drops their records and says how many
 * it left out.
 */
#include "screens/pessoas/passagens_pessoa.h"

#include "core/app_state.h"
#include "core/format.h"
#include "core/relatorios_service.h"
#include "models/busca_texto.h"
#include "screens/relatorios/tile_registro.h"
#include "widgets/error_state.h"
#include "widgets/estilo.h"
#include "widgets/icone_widget.h"
#include "widgets/medidas.h"
#include "widgets/paginacao.h"
#include "widgets/rotulo.h"

#include <QApplication>
#include <QTimer>
#include <QVBoxLayout>

namespace portiva {

PassagensPessoa::PassagensPessoa(QWidget* janela, AppController& app, PessoaCadastro pessoa, QDate hoje)
    : Folha(janela), app_(&app), pessoa_(std::move(pessoa)), hoje_(hoje) {
    setObjectName(QStringLiteral("folha-passagens"));
    setLimites(kLarguraMax, 0.9);
    auto* c = new QWidget;
    auto* l = new QVBoxLayout(c);
    l->setContentsMargins(margem::folha);
    l->setSpacing(espaco::minimo);
    auto* titulo = new Rotulo(QStringLiteral("Passagens de ") + pessoa_.nome, AppText::title(tipo::tituloFolha),
                              papel(&AppPalette::text));
    titulo->setObjectName(QStringLiteral("titulo-folha-passagens"));
    // Plain text, so a name that contains markup characters is shown as typed.
    titulo->setTextFormat(Qt::PlainText);
    titulo->setWordWrap(true);
    l->addWidget(titulo);
    auto* sub = new Rotulo(QStringLiteral("Entradas e saídas dos últimos %1 dias (%2 a %3)")
                               .arg(kDias)
                               .arg(hoje_.addDays(-(kDias - 1)).toString(QStringLiteral("dd/MM/yyyy")),
                                    hoje_.toString(QStringLiteral("dd/MM/yyyy"))),
                           AppText::muted(tipo::corpoMenor), papel(&AppPalette::muted));
    sub->setWordWrap(true);
    l->addWidget(sub);
    l->addSpacing(espaco::padrao);
    // The body is given one function to fetch and one to build the widget from the result, so each
    // reload goes through carregar and montar again.
    corpo_ = new AsyncBody<RelatorioData>([this](const RelatorioData& d) { return montar(d); },
                                          [this] { return carregar(); });
    l->addWidget(corpo_);
    painelFolha()->setAccessibleName(titulo->text());
    definirConteudo(c);
    abrir();
    corpo_->recarregar();
}

Query PassagensPessoa::consulta(const QString& nome, const QDate& hoje, int pagina) {
    // The reports' own filters: the period, the search, the page.
    return {{QStringLiteral("de"), isoData(hoje.addDays(-(kDias - 1)))},
            {QStringLiteral("ate"), isoData(hoje)},
            {QStringLiteral("busca"), nome.trimmed()},
            {QStringLiteral("pagina"), QString::number(pagina)}};
}

// simplified trims the ends and reduces inner runs of spaces to one, so "Ana  Souza " matches "Ana
// Souza". The whole name has to match: a search for "Ana" may also bring "Ana Paula", which is
// rejected here.
bool PassagensPessoa::ehDaPessoa(const RegistroAcesso& r, const QString& nome) {
    return dobrarBusca(r.nome.simplified()) == dobrarBusca(nome.simplified());
}

void PassagensPessoa::irParaPagina(int pagina) {
    if (pagina < 1) return;
    QWidget* foco = QApplication::focusWidget();
    // Kept as a name and not a pointer, because montar builds a new paging row with new buttons.
    // Focus outside the sheet is not recorded, so the reload won't pull it in.
    focoAntes_ = foco && isAncestorOf(foco) ? foco->objectName() : QString();
    // Set before reloading, since carregar reads the page from here.
    pagina_ = pagina;
    corpo_->recarregar();
}

QCoro::Task<RelatorioData> PassagensPessoa::carregar() {
    if (!app_) throw ApiException(ErrorState::kGenerica);
    // Built before the wait, so the request keeps the person, date and page of the moment it
    // started.
    const Query q = consulta(pessoa_.nome, hoje_, pagina_);
    RelatorioData d = co_await RelatoriosService(app_->api()).carregar(q);
    co_return d;
}

QWidget* PassagensPessoa::montar(const RelatorioData& d) {
    // Follows the page the service reports, which may differ from the one asked for; values below
    // 1 are ignored.
    if (d.pagina >= 1) pagina_ = static_cast<int>(d.pagina);
    auto* w = new QWidget;
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(espaco::medio);
    const QString hoje = isoData(hoje_);
    int proprios = 0, outros = 0;
    for (const RegistroAcesso& r : d.registros) {
        if (!ehDaPessoa(r, pessoa_.nome)) {
            ++outros;
            continue;
        }
        // The flag is set for an entry of today without an exit. Today is the sheet's own hoje_,
        // the same date that ends the query.
        auto* t = new TileRegistro(r, !r.saida && r.dia == hoje);
        // Numbered by the tiles shown, so omitted records leave no gaps in the names.
        t->setObjectName(QStringLiteral("passagem-%1").arg(proprios++));
        l->addWidget(t);
    }
    if (proprios == 0) {
        auto* vazio = new QWidget;
        vazio->setObjectName(QStringLiteral("sem-passagens"));
        auto* vl = new QVBoxLayout(vazio);
        vl->setSpacing(espaco::pequeno);
        vl->addWidget(new IconeWidget(QStringLiteral("search_off_rounded"), 40, papel(&AppPalette::muted)), 0,
                      Qt::AlignHCenter);
        // One page only: nothing at all; otherwise this page held only other people's.
        const QString texto = d.paginas <= 1
                                  ? QStringLiteral("Nenhuma entrada ou saída nos últimos %1 dias.").arg(kDias)
                                  : QStringLiteral("Nenhuma passagem desta pessoa nesta página.");
        auto* r = new Rotulo(texto, AppText::muted(tipo::corpoMenor), papel(&AppPalette::muted));
        r->setWordWrap(true);
        r->setAlignment(Qt::AlignHCenter);
        vl->addWidget(r);
        vazio->setAccessibleName(texto);
        l->addWidget(vazio);
    }
    if (outros > 0) {
        // The search finds names that contain this one; theirs are not shown.
        auto* nota =
            new Rotulo(outros == 1 ? QStringLiteral("1 registro de outra pessoa com nome parecido foi omitido.")
                                   : QStringLiteral("%1 registros de outras pessoas com nome parecido foram "
                                                    "omitidos.")
                                         .arg(outros),
                       AppText::muted(tipo::apoio), papel(&AppPalette::muted));
        nota->setObjectName(QStringLiteral("nota-homonimos"));
        nota->setWordWrap(true);
        l->addWidget(nota);
    }
    // An empty page after the first still gets the paging row, otherwise there would be no way
    // back.
    if (!d.registros.empty() || d.pagina > 1) l->addWidget(paginacao(d));
    if (!focoAntes_.isEmpty()) {
        const QString alvo = focoAntes_;
        // Cleared at once, so the request is used for one rebuild only and a later reload does not
        // move the focus.
        focoAntes_.clear();
        QPointer<QWidget> raiz = w;
        // Waits for the next turn of the event loop, because w is only handed to the caller on
        // return. With w as the context, the call is dropped if w is destroyed first. Reaching the
        // last page with the next button, for example, finds that button disabled and focuses the
        // previous one.
        QTimer::singleShot(0, w, [raiz, alvo] {
            if (!raiz) return;
            auto* b = raiz->findChild<QWidget*>(alvo);
            // A button that just turned off hands the focus to its partner.
            if (b && !b->isEnabled())
                b = raiz->findChild<QWidget*>(alvo == QLatin1String("btn-pagina-anterior")
                                                  ? QStringLiteral("btn-pagina-proxima")
                                                  : QStringLiteral("btn-pagina-anterior"));
            if (b && b->isEnabled()) b->setFocus(Qt::OtherFocusReason);
        });
    }
    return w;
}

QWidget* PassagensPessoa::paginacao(const RelatorioData& d) {
    // The reports' own paging row.
    auto* w = new Paginacao(d.pagina, d.paginas, d.porPagina, static_cast<qint64>(d.registros.size()), d.total);
    connect(w, &Paginacao::paginaPedida, this, &PassagensPessoa::irParaPagina);
    return w;
}

// The person is taken by value because the coroutine and the sheet go on after the caller's own
// copy may have gone.
QCoro::Task<> abrirPassagensPessoa(QWidget* contexto, AppController& app, PessoaCadastro pessoa) {
    if (!contexto) co_return;
    auto* folha = new PassagensPessoa(contexto, app, std::move(pessoa));
    // Fetched before the wait and held weakly, so it turns null instead of dangling if the object
    // behind it is destroyed.
    QPointer<AvisoFechamento> aviso = folha->aviso();
    co_await Sobreposicao::aguardar(aviso);
}

}  // namespace portiva
