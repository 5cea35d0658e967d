/*
 * Loads one month of indicators and lays them out as a month button, summary cards, a line chart,
 * two bar charts and a list of insights. The base page drives the load: carregar asks the service
 * for mes_, aplicar copies the month data of the answer into the fields, and montar turns the same
 * answer into keyed sections. Choosing another month in the sheet changes mes_ and reloads, so
 * mes_ is the one value that links the sheet, the request and the next answer.
 */
#include "screens/analise/analise_screen.h"

#include "core/analise_service.h"
#include "core/api_client.h"
#include "core/app_state.h"
#include "core/tarefa.h"
#include "screens/analise/folha_meses.h"
#include "shell/pagina_dados.h"
#include "widgets/app_card.h"
#include "widgets/card_title.h"
#include "widgets/charts/bar_series_chart.h"
#include "widgets/charts/line_series_chart.h"
#include "widgets/chip_calendario.h"
#include "widgets/error_state.h"
#include "widgets/estilo.h"
#include "widgets/icon_tile.h"
#include "widgets/medidas.h"
#include "widgets/page_list.h"
#include "widgets/painel_arredondado.h"
#include "widgets/rotulo.h"
#include "widgets/stat_card.h"
#include "widgets/tema.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace portiva {

namespace {

// Both kinds of chart card name their chart "grafico", so a search for one has to start from its
// card, whose own name differs from the others on the page.
QWidget* cardLinha(const QString& nome, const QString& titulo, const SerieDia& serie) {
    auto* card = cartaoComTitulo(nome, titulo);
    auto* g = new LineSeriesChart;
    g->setObjectName(QStringLiteral("grafico"));
    g->setAltura(220);
    g->setTitulo(titulo);
    g->setDados(rotulosDe(serie.labels), serie.valores, QColor::fromRgba(cores::amber));
    card->corpo()->addWidget(g);
    return card;
}

// The colour comes from the caller because production and waste share this layout and differ only
// in tint.
QWidget* cardBarras(const QString& nome, const QString& titulo, const SerieDia& serie, QRgb cor) {
    auto* card = cartaoComTitulo(nome, titulo);
    auto* g = new BarSeriesChart;
    g->setObjectName(QStringLiteral("grafico"));
    g->setAltura(200);
    g->setTitulo(titulo);
    g->setDados(rotulosDe(serie.labels), serie.valores, QColor::fromRgba(cor));
    card->corpo()->addWidget(g);
    return card;
}

QWidget* cardInsights(const std::vector<Insight>& insights) {
    auto* card = new AppCard;
    card->setObjectName(QStringLiteral("card-insights"));
    card->corpo()->addWidget(new CardTitle(QStringLiteral("Insights do Mês")));
    int n = 0;
    for (const auto& in : insights) {
        // n still holds the index of this box here: 14 px separate the title from the first box,
        // 10 px one box from the next.
        card->corpo()->addSpacing(n ? 10 : 14);
        auto* caixa = new PainelArredondado(nullptr, papel(&AppPalette::surfaceAlt), raio::campo, false);
        caixa->setObjectName(QStringLiteral("insight-%1").arg(n++));
        auto* l = new QHBoxLayout(caixa);
        l->setContentsMargins(margem::caixa);
        l->setSpacing(espaco::padrao);
        // Only "pulse" selects the heart monitor; any other value, an empty one included, gets the
        // rising trend.
        const bool pulso = in.icone == QLatin1String("pulse");
        auto* tile =
            new IconTile(pulso ? QStringLiteral("monitor_heart_outlined") : QStringLiteral("trending_up_rounded"), 40);
        tile->setObjectName(QStringLiteral("icone"));
        l->addWidget(tile, 0, Qt::AlignVCenter);
        auto* textos = new QVBoxLayout;
        textos->setSpacing(espaco::colado);
        auto* label = new Rotulo(in.label, AppText::muted(tipo::apoio), papel(&AppPalette::muted));
        label->setObjectName(QStringLiteral("label"));
        label->setWordWrap(true);
        textos->addWidget(label);
        auto* valor = new Rotulo(in.valor, AppText::fonte(tipo::subtitulo, QFont::DemiBold), papel(&AppPalette::text));
        valor->setObjectName(QStringLiteral("valor"));
        valor->setWordWrap(true);
        textos->addWidget(valor);
        l->addLayout(textos, 1);
        card->corpo()->addWidget(caixa);
    }
    return card;
}

}  // namespace

// ---------------------------------------------------------------- AnaliseScreen

AnaliseScreen::AnaliseScreen(AppController& app, QWidget* parent)
    : PaginaDados(app, QStringLiteral("tela-analise"), {QStringLiteral("Análise Mensal"), kCarregando}, parent) {
    // Runs in this constructor and not the base one, because virtual calls made during base
    // construction would not reach the overrides below.
    iniciar();
}

// On the first load mes_ is still empty, and the answer then says which month it describes. With
// the controller gone, the load fails with the generic error text.
QCoro::Task<AnaliseData> AnaliseScreen::carregar() {
    if (!app()) throw ApiException(ErrorState::kGenerica);
    return AnaliseService(app()->api()).carregar(mes_);
}

// Taking the month from the answer means the next reload asks for the month on show. An empty
// label falls back to the loading text, so the subtitle does not go blank.
void AnaliseScreen::aplicar(const AnaliseData& d) {
    meses_ = d.meses;
    mes_ = d.mes;
    mesRotulo_ = d.mesRotulo;
    cabecalho()->setSubtitulo(mesRotulo_.isEmpty() ? kCarregando : mesRotulo_);
}

QCoro::Task<> AnaliseScreen::escolherMes() {
    QPointer<AnaliseScreen> self(this);
    QVariant escolha;
    try {
        escolha = co_await FolhaMeses::escolher(this, meses_, mes_);
    } catch (...) {
        // A sheet that could not open chooses nothing.
    }
    // The screen may have been destroyed while the sheet was open, so self is tested before any
    // member is read. An invalid value means the sheet was dismissed or failed to open.
    if (!self || !escolha.isValid()) co_return;
    const QString valor = escolha.toString();
    if (valor == mes_) co_return;
    // Set before the reload, because carregar reads the month from this field.
    mes_ = valor;
    recarregar();
}

void AnaliseScreen::montar(const AnaliseData& d, PageList& lista) {
    // Keyed by what each section shows: a reload with the same month keeps the
    // month button (and its focus) and every unchanged chart.
    auto* botao = lista.secao(
        QStringLiteral("btn-mes"), d.mesRotulo,
        [&] {
            auto* b = new ChipCalendario(d.mesRotulo, true);
            b->setObjectName(QStringLiteral("btn-mes"));
            connect(b, &QAbstractButton::clicked, this, [this] { semAguardar(escolherMes(), "análise: escolherMes"); });
            return b;
        },
        [&](QWidget* w) { static_cast<ChipCalendario*>(w)->setTexto(d.mesRotulo); });
    // Aligned left, the button keeps its own width instead of stretching across the column.
    lista.lista()->setAlignment(botao, Qt::AlignLeft);

    secaoCardsResumo(lista, d.cardsResumo);
    lista.secao(QStringLiteral("card-pessoas-dia"), d.graficoPessoasDia, [&] {
        return cardLinha(QStringLiteral("card-pessoas-dia"), QStringLiteral("Número de Pessoas por Dia"),
                         d.graficoPessoasDia);
    });
    lista.secao(QStringLiteral("card-producao"), d.graficoProducao, [&] {
        return cardBarras(QStringLiteral("card-producao"), QStringLiteral("Produção Diária (kg)"), d.graficoProducao,
                          cores::violeta);
    });
    lista.secao(QStringLiteral("card-desperdicio"), d.graficoDesperdicio, [&] {
        return cardBarras(QStringLiteral("card-desperdicio"), QStringLiteral("Desperdício Diário (kg)"),
                          d.graficoDesperdicio, cores::erro);
    });
    lista.secao(QStringLiteral("card-insights"), d.insights, [&] { return cardInsights(d.insights); });
}

}  // namespace portiva
