/*
 * Shows one month's analysis under a page header and lets the user switch month through a bottom
 * sheet. The AsyncBody calls carregar for data and passes the result to montar, which builds a new
 * page of cards from it. carregar also stores the month, its label and the month list in the
 * members, but only for the newest load, as counted by cargas_. escolherMes opens the sheet with
 * those members, changes mes_ and reloads. FolhaMeses overrides the panel geometry to cap its
 * height.
 */
#include "screens/analise_screen.h"

#include "core/app_state.h"
#include "screens/painel_screen.h"
#include "widgets/charts/bar_series_chart.h"
#include "widgets/charts/line_series_chart.h"
#include "widgets/page_header.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace portiva {

namespace {

// The models hold a std::vector while the charts are given a QStringList. Order is kept, and an
// empty vector gives an empty list.
QStringList paraLista(const std::vector<QString>& v) { return QStringList(v.begin(), v.end()); }

// Shared start of the chart cards: the title, then 14 px before whatever the caller appends to
// corpo().
AppCard* cartao(const QString& nome, const QString& titulo) {
    auto* card = new AppCard;
    card->setObjectName(nome);
    card->corpo()->addWidget(new CardTitle(titulo));
    card->corpo()->addSpacing(14);
    return card;
}

// Labels and values go to the chart as two parallel lists, matched by position.
QWidget* cardLinha(const QString& nome, const QString& titulo, const SerieDia& serie) {
    auto* card = cartao(nome, titulo);
    auto* g = new LineSeriesChart;
    g->setObjectName(QStringLiteral("grafico"));
    g->setAltura(220);
    g->setDados(paraLista(serie.labels), serie.valores, QColor::fromRgba(cores::amber));
    card->corpo()->addWidget(g);
    return card;
}

// The caller picks the colour, which is how production and waste are told apart with one builder.
QWidget* cardBarras(const QString& nome, const QString& titulo, const SerieDia& serie, QRgb cor) {
    auto* card = cartao(nome, titulo);
    auto* g = new BarSeriesChart;
    g->setObjectName(QStringLiteral("grafico"));
    g->setAltura(200);
    g->setDados(paraLista(serie.labels), serie.valores, QColor::fromRgba(cor));
    card->corpo()->addWidget(g);
    return card;
}

// With no insights the card is just its title. Otherwise each one becomes a box with an icon and,
// beside it, the label above the value.
QWidget* cardInsights(const std::vector<Insight>& insights) {
    auto* card = new AppCard;
    card->setObjectName(QStringLiteral("card-insights"));
    card->corpo()->addWidget(new CardTitle(QStringLiteral("Insights do Mês")));
    int n = 0;
    for (const auto& in : insights) {
        // n is still 0 for the first box, which gets 14 px under the title; later boxes get 10.
        // The increment happens in the object name two lines down, so the order matters.
        card->corpo()->addSpacing(n ? 10 : 14);
        auto* caixa = new PainelArredondado(nullptr, papel(&AppPalette::surfaceAlt), 14, false);
        caixa->setObjectName(QStringLiteral("insight-%1").arg(n++));
        auto* l = new QHBoxLayout(caixa);
        l->setContentsMargins(14, 12, 14, 12);
        l->setSpacing(12);
        // Exact match on "pulse"; other names share the trend icon, so an icon name unknown here
        // still draws something.
        const bool pulso = in.icone == QLatin1String("pulse");
        auto* tile = new IconTile(pulso ? QStringLiteral("monitor_heart_outlined") : QStringLiteral("trending_up_rounded"),
                                  40);
        tile->setObjectName(QStringLiteral("icone"));
        l->addWidget(tile, 0, Qt::AlignVCenter);
        auto* textos = new QVBoxLayout;
        textos->setSpacing(2);
        auto* label = new Rotulo(in.label, AppText::muted(12.5), papel(&AppPalette::muted));
        label->setObjectName(QStringLiteral("label"));
        label->setWordWrap(true);
        textos->addWidget(label);
        auto* valor = new Rotulo(in.valor, AppText::fonte(15, QFont::DemiBold), papel(&AppPalette::text));
        valor->setObjectName(QStringLiteral("valor"));
        valor->setWordWrap(true);
        textos->addWidget(valor);
        // The text column takes the leftover width, which lets long labels wrap beside the tile.
        l->addLayout(textos, 1);
        card->corpo()->addWidget(caixa);
    }
    return card;
}

}  // namespace

// ---------------------------------------------------------------- FolhaMeses

LinhaMes::LinhaMes(const MesOpcao& mes, bool marcado, QWidget* parent) : QAbstractButton(parent), marcado_(marcado) {
    setObjectName(QStringLiteral("mes-") + mes.valor);
    setText(mes.rotulo);
    setAccessibleName(mes.rotulo);
    setFont(AppText::fonte(15, QFont::DemiBold));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // Rows act as plain push buttons; being the current month is shown by marcado_ and not by the
    // button's checked state.
    setCheckable(false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // paintEvent reads the palette each time, so a theme change needs just a repaint. qOverload<>
    // picks the update() without arguments among its overloads.
    connect(&Tema::atual(), &Tema::mudou, this, qOverload<>(&QWidget::update));
}

QSize LinhaMes::sizeHint() const {
    const QFontMetricsF fm(font());
    // The height is the font height plus 24, but at least 48: 20 px of font gives 48, 30 px gives
    // 54.
    return {qCeil(fm.horizontalAdvance(text()) + 32 + 24 + 12), qMax(48, qCeil(fm.height() + 24))};
}

void LinhaMes::paintEvent(QPaintEvent*) {
    const AppPalette& pal = Tema::atual().pal();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Keyboard focus gets the same 5 % veil as the mouse, so the row reached with Tab is visible.
    // Pressing doubles it to 10 %.
    if (isDown() || underMouse() || hasFocus()) {
        QColor realce = pal.text;
        realce.setAlphaF(isDown() ? 0.10 : 0.05);
        p.setPen(Qt::NoPen);
        p.setBrush(realce);
        p.drawRoundedRect(QRectF(rect()).adjusted(8, 0, -8, 0), 12, 12);
    }
    // The text stops 8 px before the place of the check, whether or not it is drawn. In a row 300
    // px wide the text runs from 24 to 244 and the icon from 252 to 276.
    const QRectF texto(24, 0, width() - 24 - 24 - 24 - 8, height());
    p.setPen(pal.text);
    p.setFont(font());
    p.drawText(texto, Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetricsF(font()).elidedText(text(), Qt::ElideRight, texto.width()));
    if (marcado_)
        desenharIcone(p, QRectF(width() - 24 - 24, (height() - 24) / 2.0, 24, 24), QStringLiteral("check_rounded"),
                      QColor::fromRgba(cores::amber));
}

// The base constructor receives a builder for the content. Its reference captures last only as
// long as the constructor's arguments, so whatever a click needs later is copied into the row's
// own handler.
FolhaMeses::FolhaMeses(QWidget* janela, const std::vector<MesOpcao>& meses, const QString& atual)
    : Folha(janela, [&meses, &atual](Folha& folha) -> QWidget* {
          auto* c = new QWidget;
          auto* l = new QVBoxLayout(c);
          l->setContentsMargins(0, 20, 0, 16);
          l->setSpacing(0);
          auto* titulo = new Rotulo(kTitulo, AppText::title(18), papel(&AppPalette::text));
          titulo->setObjectName(QStringLiteral("titulo-folha"));
          titulo->setContentsMargins(24, 0, 24, 8);
          l->addWidget(titulo);
          for (const auto& m : meses) {
              auto* linha = new LinhaMes(m, m.valor == atual);
              // The handler outlives the month list it was built from: a load that replaces meses_
              // while the sheet is open does not change what a row returns.
              const QString valor = m.valor;
              QObject::connect(linha, &QAbstractButton::clicked, &folha, [&folha, valor] { folha.fechar(valor); });
              l->addWidget(linha);
          }
          return c;
      }) {
    setObjectName(QStringLiteral("folha-meses"));
    // While Folha is being constructed, virtual calls still resolve to its own geometriaPainel;
    // the override counts only from here on.
    reposicionar();  // the base constructor placed the panel without the height cap
}

QRect FolhaMeses::geometriaPainel(const QRect& area, double t) const {
    // Asks the base for the fully open panel, whatever t is, and applies the slide afterwards.
    // Passing t on would mix the base's own animation into the capped height.
    QRect r = Folha::geometriaPainel(area, 1.0);
    // In an area 800 px high the cap is 450: a panel of 600 is cut to 450, and one of 300 keeps
    // its height.
    const int altura = qMin(r.height(), static_cast<int>(area.height() * kFracaoAltura));
    // The panel keeps its height and slides up from the lower edge. With an area from 0 to 799 and
    // a height of 450, t = 0 puts the top at 800, just out of view, 0.5 at 575 and 1 at 350.
    // QRect::setTop moves only the top edge and so changes the height, which is why setHeight
    // follows.
    r.setTop(area.bottom() + 1 - qRound(altura * t));
    r.setHeight(altura);
    return r;
}

// ---------------------------------------------------------------- AnaliseScreen

AnaliseScreen::AnaliseScreen(AppController& app, QWidget* parent) : QWidget(parent), app_(&app) {
    setObjectName(QStringLiteral("tela-analise"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    cabecalho_ = new PageHeader(QStringLiteral("Análise Mensal"), kCarregando, [this] { Q_EMIT menuPedido(); });
    l->addWidget(cabecalho_);
    // The two callbacks form a pair: what carregar returns is what montar gets.
    corpo_ = new AsyncBody<AnaliseData>([this](const AnaliseData& d) { return montar(d); },
                                        [this] { return carregar(); });
    l->addWidget(corpo_, 1);
    corpo_->setOnRefresh([this] { return atualizar(); });
    // Comes last because loading writes to cabecalho_, which has to exist by then.
    corpo_->recarregar();
}

void AnaliseScreen::recarregar() { corpo_->recarregar(); }

QCoro::Task<> AnaliseScreen::atualizar() { return corpo_->atualizar(); }

QCoro::Task<AnaliseData> AnaliseScreen::carregar() {
    QPointer<AnaliseScreen> self(this);
    // The number is taken before the wait. If load 1 is pending when load 2 starts, cargas_ is 2,
    // and load 1 no longer matches when its answer comes.
    const quint64 numero = ++cargas_;
    // Inside a coroutine the exception is stored in the task and surfaces where the task is
    // awaited.
    if (!app_) throw ApiException(ErrorState::kGenerica);
    // A local copy kept in the coroutine, so nothing after the wait needs app_, which may have
    // become null.
    ApiClient api = app_->api();
    // An empty month is left out of the query: the server then chooses.
    Query consulta;
    consulta.emplace_back(QString::fromLatin1("mes"), mes_);
    const Json resposta = co_await api.get(QString::fromLatin1("/analise-mensal"), consulta);
    // Parsing comes before the members change, so an answer that cannot be read leaves the current
    // month as it was.
    AnaliseData dados = AnaliseData::fromJson(resposta);
    // Only the newest load may set the month: an older answer arriving late
    // would otherwise put back a month the user has just left.
    if (self && numero == cargas_) {
        meses_ = dados.meses;
        mes_ = dados.mes;
        mesRotulo_ = dados.mesRotulo;
        cabecalho_->setSubtitulo(mesRotulo_.isEmpty() ? kCarregando : mesRotulo_);
    }
    // An outdated answer is still returned to whoever awaited it; it just leaves the members and
    // the header untouched.
    co_return dados;
}

QCoro::Task<> AnaliseScreen::escolherMes() {
    QPointer<AnaliseScreen> self(this);
    QVariant escolha;
    try {
        // Built inside the try, so an exception from the constructor is treated like a dismissed
        // sheet: escolha stays invalid.
        auto* folha = new FolhaMeses(this, meses_, mes_);
        QPointer<AvisoFechamento> aviso = folha->aviso();
        escolha = co_await Sobreposicao::aguardar(aviso);
    } catch (...) {
        // A sheet that could not open chooses nothing.
    }
    // The screen may have gone while the sheet was open. self is checked first, since the lines
    // below use members.
    if (!self || !escolha.isValid()) co_return;
    const QString valor = escolha.toString();
    // mes_ is read again here, after the wait, as a load may have changed it meanwhile.
    if (valor == mes_) co_return;
    // Has to precede the reload, whose request carries mes_.
    mes_ = valor;
    recarregar();
}

// Makes a new page for every result; no widget from an earlier one is reused. The page is returned
// without a parent.
QWidget* AnaliseScreen::montar(const AnaliseData& d) {
    auto* lista = new PageList;
    auto* botao = new ChipCalendario(d.mesRotulo, true);
    botao->setObjectName(QStringLiteral("btn-mes"));
    // The coroutine belongs to the screen and not to the page, so waiting for the sheet does not
    // depend on this list staying alive.
    connect(botao, &QAbstractButton::clicked, this, [this] { escolherMes(); });
    lista->adicionar(botao);
    lista->lista()->setAlignment(botao, Qt::AlignLeft);

    QList<QWidget*> cards;
    for (const auto& c : d.cardsResumo) cards.append(new StatCard(c));
    auto* grade = new CardGrid(cards);
    grade->setObjectName(QStringLiteral("grade-cards"));
    lista->adicionar(grade);

    lista->adicionar(cardLinha(QStringLiteral("card-pessoas-dia"), QStringLiteral("Número de Pessoas por Dia"),
                               d.graficoPessoasDia));
    lista->adicionar(cardBarras(QStringLiteral("card-producao"), QStringLiteral("Produção Diária (kg)"),
                                d.graficoProducao, kVioleta));
    lista->adicionar(cardBarras(QStringLiteral("card-desperdicio"), QStringLiteral("Desperdício Diário (kg)"),
                                d.graficoDesperdicio, kVermelho));
    lista->adicionar(cardInsights(d.insights));
    return lista;
}

}  // namespace portiva
