/*
 * Builds the dashboard page from one loaded PainelData value. The base class drives the screen
 * through three overrides: carregar fetches the data, aplicar hands its alerts to the controller,
 * and montar lays out the sections. Each card comes from a free function that returns a new
 * widget, and the distribution, next-hours and alerts cards show a note instead of rows when their
 * list is empty. Colours that depend on the theme are passed as functions or set inside callbacks,
 * so a theme change needs no new load.
 */
#include "screens/painel/painel_screen.h"

#include "core/api_client.h"
#include "core/app_state.h"
#include "core/format.h"
#include "core/painel_service.h"
#include "shell/alert_tile.h"
#include "shell/pagina_dados.h"
#include "widgets/app_card.h"
#include "widgets/card_title.h"
#include "widgets/charts/donut_chart.h"
#include "widgets/charts/line_series_chart.h"
#include "widgets/chip_calendario.h"
#include "widgets/empty_note.h"
#include "widgets/error_state.h"
#include "widgets/estilo.h"
#include "widgets/fluxo_layout.h"
#include "widgets/legend_dot.h"
#include "widgets/medidas.h"
#include "widgets/page_list.h"
#include "widgets/painel_arredondado.h"
#include "widgets/pill.h"
#include "widgets/rotulo.h"
#include "widgets/stat_card.h"
#include "widgets/tema.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace portiva {

namespace {

// A small filled circle in a theme-following colour.
class Bolinha : public QWidget {
public:
    // Stores the colour as a function rather than a value. corAtual calls it with the current
    // palette at each paint, so a repaint is enough to pick up a new theme.
    Bolinha(CorTema cor, int lado) : cor_(std::move(cor)) {
        setFixedSize(lado, lado);
        repintarComTema(this);
    }
    QColor corAtual() const { return cor_(Tema::atual().pal()); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(corAtual());
        p.drawEllipse(QRectF(rect()));
    }

private:
    CorTema cor_;
};

// The palette argument is ignored because the adaptation happens inside adaptiveInk. The colour is
// captured by value, so the returned function can outlive this call.
CorTema tintaAdaptativa(QRgb cor) {
    return [cor](const AppPalette&) { return adaptiveInk(QColor::fromRgba(cor)); };
}

// The object name is the same in every card that uses this note, so a lookup by name has to start
// from the card.
EmptyNote* notaVazia(const QString& texto) {
    auto* n = new EmptyNote(texto);
    n->setObjectName(QStringLiteral("nota-vazia"));
    return n;
}

QWidget* cardDemanda(const SerieDemanda& serie) {
    auto* card = cartaoComTitulo(QStringLiteral("card-demanda"), QStringLiteral("Previsão de Demanda"));
    auto* legenda = new QWidget;
    legenda->setObjectName(QStringLiteral("legenda"));
    auto* fluxo = new FluxoLayout(legenda, espaco::grande, espaco::curto);
    fluxo->addWidget(new LegendDot(QColor::fromRgba(cores::amber), QStringLiteral("Previsto (em KG)")));
    fluxo->addWidget(new LegendDot(tintaAdaptativa(cores::tinta), QStringLiteral("Realizado (em KG)")));
    card->corpo()->addWidget(legenda);
    card->corpo()->addSpacing(espaco::padrao);

    auto* grafico = new LineSeriesChart;
    grafico->setObjectName(QStringLiteral("grafico-demanda"));
    grafico->setAltura(220);
    grafico->setTitulo(QStringLiteral("Previsão de Demanda"));
    const QStringList labels = rotulosDe(serie.labels);
    // This callback is the only place that gives the chart its data. It captures the labels and
    // the series by value because it can run again on a theme change, long after the reference
    // passed to this function has gone.
    auto definir = [grafico, labels, serie] {
        std::vector<SerieGrafico> series;
        series.push_back({QStringLiteral("previsto"), QColor::fromRgba(cores::amber), serie.previsto});
        series.push_back({QStringLiteral("realizado"), adaptiveInk(QColor::fromRgba(cores::tinta)), serie.realizado});
        grafico->setDados(labels, std::move(series));
    };
    // The ink series changes colour with the theme.
    seguirTema(grafico, definir);
    card->corpo()->addWidget(grafico);
    return card;
}

// The ring and the legend are built from the same list in the same order. With no slices the card
// holds only the note, and neither of them is created.
QWidget* cardDistribuicao(const std::vector<FatiaRefeicao>& fatias) {
    auto* card = cartaoComTitulo(QStringLiteral("card-distribuicao"), QStringLiteral("Distribuição de Refeições"));
    if (fatias.empty()) {
        card->corpo()->addWidget(notaVazia(PainelScreen::kSemFatias));
        return card;
    }
    auto* anel = new DonutChart;
    anel->setObjectName(QStringLiteral("grafico-distribuicao"));
    anel->setTamanho(190);
    anel->setTitulo(QStringLiteral("Distribuição de Refeições"));
    // The slices are copied into the callback for later theme changes. The dark flag is read
    // inside it, not captured, so each run recolours the ring for the theme in force at that
    // moment.
    auto definir = [anel, fatias] {
        std::vector<FatiaDonut> dados;
        const bool escuro = Tema::atual().escuro();
        for (const auto& f : fatias) dados.push_back({f.label, f.valor, PainelScreen::corDaFatia(f.cor, escuro)});
        anel->setDados(std::move(dados));
    };
    seguirTema(anel, definir);
    card->corpo()->addWidget(anel, 0, Qt::AlignHCenter);
    card->corpo()->addSpacing(espaco::grande);

    // The legend under the ring, as wide as its longest row (at least 240 px,
    // at most 420): each percentage stays near its label on a wide card.
    auto* legendaFatias = new QWidget;
    legendaFatias->setObjectName(QStringLiteral("legenda-fatias"));
    legendaFatias->setMinimumWidth(240);
    legendaFatias->setMaximumWidth(420);
    auto* linhas = new QVBoxLayout(legendaFatias);
    linhas->setContentsMargins(0, 0, 0, 0);
    linhas->setSpacing(espaco::medio);
    int n = 0;
    for (const auto& f : fatias) {
        auto* linha = new QWidget;
        linha->setObjectName(QStringLiteral("fatia-%1").arg(n++));
        auto* l = new QHBoxLayout(linha);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(espaco::medio);
        // Resolved with the same amber argument as in corDaFatia, so the dot starts from the same
        // base colour as its slice in the ring. Changing one without the other would make the
        // legend disagree with the chart.
        const QRgb cor = FatiaRefeicao::resolverCor(f.cor, cores::amber);
        auto* ponto = new Bolinha(tintaAdaptativa(cor), 12);
        ponto->setObjectName(QStringLiteral("cor"));
        l->addWidget(ponto, 0, Qt::AlignVCenter);
        auto* rotulo = new Rotulo(f.label, AppText::fonte(tipo::corpo, QFont::DemiBold), papel(&AppPalette::text));
        rotulo->setObjectName(QStringLiteral("rotulo"));
        // The stretch factor gives the label the spare width, which pushes the percentage to the
        // right edge of the row.
        l->addWidget(rotulo, 1);
        // The value is printed as received with a percent sign added. Nothing here rescales the
        // slices to total 100.
        auto* pct =
            new Rotulo(fmtNum(f.valor) + QStringLiteral("%"), AppText::fonte(tipo::corpo), papel(&AppPalette::muted));
        pct->setObjectName(QStringLiteral("percentual"));
        l->addWidget(pct);
        linhas->addWidget(linha);
    }
    // With an alignment set, the layout gives the legend its preferred width instead of the card's
    // full width, within the limits above: a preferred 180 px becomes 240, and 500 becomes 420.
    card->corpo()->addWidget(legendaFatias, 0, Qt::AlignHCenter);
    return card;
}

QWidget* cardProximasHoras(const std::vector<HoraPrevista>& horas) {
    auto* card = cartaoComTitulo(QStringLiteral("card-proximas-horas"), QStringLiteral("Previsão · Próximas Horas"));
    if (horas.empty()) {
        card->corpo()->addWidget(notaVazia(PainelScreen::kSemHoras));
        return card;
    }
    auto* linhas = new QVBoxLayout;
    linhas->setSpacing(espaco::medio);
    int n = 0;
    for (const auto& h : horas) {
        auto* linha = new PainelArredondado(nullptr, papel(&AppPalette::surfaceAlt), raio::padrao, false);
        linha->setObjectName(QStringLiteral("hora-%1").arg(n++));
        auto* l = new QHBoxLayout(linha);
        l->setContentsMargins(margem::caixa);
        l->setSpacing(espaco::medio);
        auto* hora = new Rotulo(h.hora, AppText::title(tipo::subtitulo), papel(&AppPalette::text));
        hora->setObjectName(QStringLiteral("hora"));
        l->addWidget(hora);
        // Copied out of the row because the two colour functions below are kept by the pill and
        // run after the loop variable is gone.
        const QString status = h.status;
        // The text is capitalised for display, but the colours are looked up with the raw status,
        // since coresStatus compares exact lowercase words. The first of the pair is the
        // background and the second the text.
        auto* pill = new Pill(
            PainelScreen::textoStatus(status),
            [status](const AppPalette& p) { return PainelScreen::coresStatus(status, p).first; },
            [status](const AppPalette& p) { return PainelScreen::coresStatus(status, p).second; });
        pill->setObjectName(QStringLiteral("status"));
        l->addWidget(pill, 0, Qt::AlignVCenter);
        // The stretch keeps the hour and the pill together on the left and the head count on the
        // right.
        l->addStretch(1);
        auto* pessoas = new Rotulo(QString::number(h.pessoas) + QStringLiteral(" pessoas"),
                                   AppText::fonte(tipo::corpoMenor), papel(&AppPalette::muted));
        pessoas->setObjectName(QStringLiteral("pessoas"));
        l->addWidget(pessoas);
        linhas->addWidget(linha);
    }
    card->corpo()->addLayout(linhas);
    return card;
}

// Tiles appear in the order of the list; no sorting or filtering by severity happens here.
QWidget* cardAlertas(const std::vector<Alerta>& alertas) {
    auto* card = cartaoComTitulo(QStringLiteral("card-alertas"), QStringLiteral("Alertas e Recomendações"));
    if (alertas.empty()) {
        card->corpo()->addWidget(notaVazia(PainelScreen::kSemAlertas));
        return card;
    }
    auto* linhas = new QVBoxLayout;
    linhas->setSpacing(espaco::medio);
    for (const auto& a : alertas) linhas->addWidget(new AlertTile(a));
    card->corpo()->addLayout(linhas);
    return card;
}

}  // namespace

// ---------------------------------------------------------------- PainelScreen

PainelScreen::PainelScreen(AppController& app, QWidget* parent)
    : PaginaDados(app, QStringLiteral("tela-painel"),
                  {QStringLiteral("Painel Geral"), QStringLiteral("Visão geral do sistema")}, parent) {
    // Called from this constructor because virtual calls made while the base class is still being
    // constructed would not reach the overrides below.
    iniciar();
}

// Not a coroutine itself, as it has no co_await or co_return: without a controller the exception
// leaves at the call, before any task exists. Otherwise the service's task is passed on to the
// caller.
QCoro::Task<PainelData> PainelScreen::carregar() {
    if (!app()) throw ApiException(ErrorState::kGenerica);
    return PainelService(app()->api()).carregar();
}

void PainelScreen::aplicar(const PainelData& dados) {
    // The bell follows the dashboard on screen: same alerts, same moment.
    if (app()) app()->setAlertas(dados.alertas);
}

void PainelScreen::montar(const PainelData& d, PageList& lista) {
    // Keyed by what each section shows: a reload keeps every unchanged one.
    const QString mes = d.mesReferencia.isEmpty() ? kMesAtual : d.mesReferencia;
    // The key is the text after the fallback, so an empty month and a literal "Mês atual" count as
    // the same content. The builders here capture by reference and are therefore valid only during
    // this call; the card functions copy whatever their own callbacks need later.
    auto* chip = lista.secao(QStringLiteral("chip-periodo"), mes, [&] {
        auto* c = new ChipCalendario(mes, false);
        c->setObjectName(QStringLiteral("chip-periodo"));
        return c;
    });
    // Left alignment keeps the chip at its own width instead of stretching it across the page.
    lista.lista()->setAlignment(chip, Qt::AlignLeft);
    secaoCardsResumo(lista, d.cardsResumo);
    lista.secao(QStringLiteral("card-demanda"), d.graficoDemanda, [&] { return cardDemanda(d.graficoDemanda); });
    lista.secao(QStringLiteral("card-distribuicao"), d.fatias, [&] { return cardDistribuicao(d.fatias); });
    lista.secao(QStringLiteral("card-proximas-horas"), d.previsaoProximasHoras,
                [&] { return cardProximasHoras(d.previsaoProximasHoras); });
    lista.secao(QStringLiteral("card-alertas"), d.alertas, [&] { return cardAlertas(d.alertas); });
}

// The theme comes in as an argument, so the caller decides which one the colour is computed for.
QColor PainelScreen::corDaFatia(const QString& cor, bool escuro) {
    return adaptiveInk(QColor::fromRgba(FatiaRefeicao::resolverCor(cor, cores::amber)), escuro);
}

// Only the first character changes: "muito alto" becomes "Muito alto", and capitals further on
// stay as they are.
QString PainelScreen::textoStatus(const QString& status) {
    if (status.isEmpty()) return status;
    return status.left(1).toUpper() + status.mid(1);
}

// Any status other than the exact words "alto" and "baixo" gets the green pair, including an empty
// one and "Alto" with a capital. Pass the raw status, not the result of textoStatus. The orange
// and green text colours are fixed, while the backgrounds come from the palette.
std::pair<QColor, QColor> PainelScreen::coresStatus(const QString& status, const AppPalette& pal) {
    if (status == QLatin1String("alto")) return {pal.orangeSoft, QColor::fromRgba(cores::laranja)};
    if (status == QLatin1String("baixo")) return {pal.surface, pal.muted};
    return {pal.greenSoft, QColor::fromRgba(cores::verde)};
}

}  // namespace portiva
