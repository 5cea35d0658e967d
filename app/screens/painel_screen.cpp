/*
 * Builds the dashboard tab: a header over an async body that loads GET "/painel" and turns the
 * answer into a page of cards. The loader parses the JSON, hands the alerts to the controller and
 * returns the data; montar then builds a new widget tree from it through the card functions in the
 * anonymous namespace. Empty lists become a note inside their card. Colours are resolved on
 * painting or when the theme changes, so a theme switch needs no new request. The calendar chip
 * painted here can also serve as a clickable button.
 */
#include "screens/painel_screen.h"

#include "core/app_state.h"
#include "core/format.h"
#include "widgets/charts/donut_chart.h"
#include "widgets/charts/line_series_chart.h"
#include "widgets/page_header.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace portiva {

namespace {

constexpr int kEspacoTitulo = 14;

// A small filled circle in a theme-following colour.
class Bolinha : public QWidget {
public:
    // Keeps the colour function rather than a colour: corAtual() asks it again at each paint, so a
    // theme change needs no more than the update() connected here.
    Bolinha(CorTema cor, int lado) : cor_(std::move(cor)) {
        setFixedSize(lado, lado);
        connect(&Tema::atual(), &Tema::mudou, this, qOverload<>(&QWidget::update));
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

// The returned function ignores the palette it receives and calls adaptiveInk anew, so its result
// is worked out at the time of the call. The colour is captured by value because the function
// outlives this one.
CorTema tintaAdaptativa(QRgb cor) {
    return [cor](const AppPalette&) { return adaptiveInk(QColor::fromRgba(cor)); };
}

QStringList paraLista(const std::vector<QString>& v) { return QStringList(v.begin(), v.end()); }

// Common frame of the four cards below: the title and a gap, after which the caller appends its
// content to corpo(). The card has no parent until it is added to a page.
AppCard* cartao(const QString& nome, const QString& titulo) {
    auto* card = new AppCard;
    card->setObjectName(nome);
    card->corpo()->addWidget(new CardTitle(titulo));
    card->corpo()->addSpacing(kEspacoTitulo);
    return card;
}

EmptyNote* notaVazia(const QString& texto) {
    auto* n = new EmptyNote(texto);
    n->setObjectName(QStringLiteral("nota-vazia"));
    return n;
}

QWidget* cardDemanda(const SerieDemanda& serie) {
    auto* card = cartao(QStringLiteral("card-demanda"), QStringLiteral("Previsão de Demanda"));
    auto* legenda = new QWidget;
    legenda->setObjectName(QStringLiteral("legenda"));
    auto* fluxo = new FluxoLayout(legenda, 16, 6);
    fluxo->addWidget(new LegendDot(QColor::fromRgba(cores::amber), QStringLiteral("Previsto (em KG)")));
    fluxo->addWidget(new LegendDot(tintaAdaptativa(PainelScreen::kTinta), QStringLiteral("Realizado (em KG)")));
    card->corpo()->addWidget(legenda);
    card->corpo()->addSpacing(12);

    auto* grafico = new LineSeriesChart;
    grafico->setObjectName(QStringLiteral("grafico-demanda"));
    grafico->setAltura(220);
    const QStringList labels = paraLista(serie.labels);
    // Captures copies of the labels and the series, since the reference parameter may be gone when
    // the theme changes long after this function has returned. It runs once now for the first
    // drawing and again on brilhoMudou.
    auto definir = [grafico, labels, serie] {
        grafico->setDados(labels, serie.previsto, QColor::fromRgba(cores::amber), serie.realizado,
                          adaptiveInk(QColor::fromRgba(PainelScreen::kTinta)));
    };
    definir();
    // The ink series changes colour with the theme.
    QObject::connect(&Tema::atual(), &Tema::brilhoMudou, grafico, [definir] { definir(); });
    card->corpo()->addWidget(grafico);
    return card;
}

QWidget* cardDistribuicao(const std::vector<FatiaRefeicao>& fatias) {
    auto* card = cartao(QStringLiteral("card-distribuicao"), QStringLiteral("Distribuição de Refeições"));
    // Returns before any chart is made, so with no slices the card holds its title and the note,
    // and no theme connection is set up for a ring.
    if (fatias.empty()) {
        card->corpo()->addWidget(notaVazia(PainelScreen::kSemFatias));
        return card;
    }
    auto* anel = new DonutChart;
    anel->setObjectName(QStringLiteral("grafico-distribuicao"));
    anel->setTamanho(190);
    // The slice list is rebuilt from the copied fatias at each run, because the colour text has to
    // be resolved again for the light or the dark theme.
    auto definir = [anel, fatias] {
        std::vector<FatiaDonut> dados;
        const bool escuro = Tema::atual().escuro();
        for (const auto& f : fatias) dados.push_back({f.label, f.valor, PainelScreen::corDaFatia(f.cor, escuro)});
        anel->setData(std::move(dados));
    };
    definir();
    // The ring is the connection's context, so the lambda and its raw pointer are dropped when the
    // ring is destroyed with its page.
    QObject::connect(&Tema::atual(), &Tema::brilhoMudou, anel, [definir] { definir(); });
    card->corpo()->addWidget(anel, 0, Qt::AlignHCenter);
    card->corpo()->addSpacing(16);

    auto* linhas = new QVBoxLayout;
    linhas->setSpacing(10);
    int n = 0;
    for (const auto& f : fatias) {
        auto* linha = new QWidget;
        linha->setObjectName(QStringLiteral("fatia-%1").arg(n++));
        auto* l = new QHBoxLayout(linha);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(10);
        // Uses the same resolverCor as corDaFatia, so the dot beside a label and its slice in the
        // ring start from the same colour.
        const QRgb cor = FatiaRefeicao::resolverCor(f.cor);
        auto* ponto = new Bolinha(tintaAdaptativa(cor), 12);
        ponto->setObjectName(QStringLiteral("cor"));
        l->addWidget(ponto, 0, Qt::AlignVCenter);
        auto* rotulo = new Rotulo(f.label, AppText::fonte(14, QFont::DemiBold), papel(&AppPalette::text));
        rotulo->setObjectName(QStringLiteral("rotulo"));
        l->addWidget(rotulo, 1);
        // The value is printed as it came with a percent sign added; nothing here scales the
        // slices to add up to 100.
        auto* pct = new Rotulo(fmtNum(f.valor) + QStringLiteral("%"), AppText::fonte(14), papel(&AppPalette::muted));
        pct->setObjectName(QStringLiteral("percentual"));
        l->addWidget(pct);
        linhas->addWidget(linha);
    }
    card->corpo()->addLayout(linhas);
    return card;
}

QWidget* cardProximasHoras(const std::vector<HoraPrevista>& horas) {
    auto* card = cartao(QStringLiteral("card-proximas-horas"), QStringLiteral("Previsão · Próximas Horas"));
    if (horas.empty()) {
        card->corpo()->addWidget(notaVazia(PainelScreen::kSemHoras));
        return card;
    }
    auto* linhas = new QVBoxLayout;
    linhas->setSpacing(10);
    int n = 0;
    for (const auto& h : horas) {
        auto* linha = new PainelArredondado(nullptr, papel(&AppPalette::surfaceAlt), 12, false);
        linha->setObjectName(QStringLiteral("hora-%1").arg(n++));
        auto* l = new QHBoxLayout(linha);
        l->setContentsMargins(14, 12, 14, 12);
        l->setSpacing(10);
        auto* hora = new Rotulo(h.hora, AppText::title(15), papel(&AppPalette::text));
        hora->setObjectName(QStringLiteral("hora"));
        l->addWidget(hora);
        // Copied because both colour functions below outlive h, which refers into the loaded data.
        const QString status = h.status;
        auto* pill = new Pill(PainelScreen::textoStatus(status),
                              [status](const AppPalette& p) { return PainelScreen::coresStatus(status, p).first; },
                              [status](const AppPalette& p) { return PainelScreen::coresStatus(status, p).second; });
        pill->setObjectName(QStringLiteral("status"));
        l->addWidget(pill, 0, Qt::AlignVCenter);
        l->addStretch(1);
        auto* pessoas = new Rotulo(QString::number(h.pessoas) + QStringLiteral(" pessoas"), AppText::fonte(13.5),
                                   papel(&AppPalette::muted));
        pessoas->setObjectName(QStringLiteral("pessoas"));
        l->addWidget(pessoas);
        linhas->addWidget(linha);
    }
    card->corpo()->addLayout(linhas);
    return card;
}

QWidget* cardAlertas(const std::vector<Alerta>& alertas) {
    auto* card = cartao(QStringLiteral("card-alertas"), QStringLiteral("Alertas e Recomendações"));
    if (alertas.empty()) {
        card->corpo()->addWidget(notaVazia(PainelScreen::kSemAlertas));
        return card;
    }
    auto* linhas = new QVBoxLayout;
    linhas->setSpacing(10);
    for (const auto& a : alertas) linhas->addWidget(new AlertTile(a));
    card->corpo()->addLayout(linhas);
    return card;
}

}  // namespace

// ---------------------------------------------------------------- ChipCalendario

namespace {
// sizeHint and paintEvent must add these up in the same way, or the text and the arrow no longer
// fit the box.
constexpr int kPadX = 14, kPadY = 9, kIcone = 16, kSeta = 18, kGap = 8;
}

ChipCalendario::ChipCalendario(const QString& texto, bool interativo, QWidget* parent)
    : QAbstractButton(parent), interativo_(interativo) {
    setText(texto);
    setAccessibleName(texto);
    setFont(AppText::strong(13.5));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    if (interativo) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
    } else {
        setFocusPolicy(Qt::NoFocus);
        // Mouse events pass to whatever lies beneath, so the static chip does not react to a
        // press.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    connect(&Tema::atual(), &Tema::mudou, this, qOverload<>(&QWidget::update));
}

// A static chip is 14 + 16 + 8 + text + 14 wide, or 52 plus the text; the arrow adds 4 + 18,
// giving 74 plus the text. The height is at least 18 + 18 = 36. Both are rounded up so that a
// fractional text width still fits, and the fixed size policy makes this the actual size.
QSize ChipCalendario::sizeHint() const {
    const QFontMetricsF fm(font());
    double w = kPadX * 2 + kIcone + kGap + fm.horizontalAdvance(text());
    if (interativo_) w += 4 + kSeta;
    const double h = qMax<double>(fm.height(), kSeta) + kPadY * 2;
    return {qCeil(w), qCeil(h)};
}

void ChipCalendario::paintEvent(QPaintEvent*) {
    const AppPalette& pal = Tema::atual().pal();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inwards on each side: the 1-pixel pen is centred on the path, so a chip 100
    // wide gets its path from 0.5 to 99.5 and the stroke covers 0 to 100 without being cut.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setBrush(isDown() ? pal.surfaceAlt : pal.surface);
    p.setPen(QPen(hasFocus() ? QColor::fromRgba(cores::amber) : pal.border, 1));
    p.drawRoundedRect(r, 12, 12);

    // x follows the sums of sizeHint: icon at 14, text at 14 + 16 + 8 = 38, arrow 4 past the end
    // of the text, which leaves 14 free on the right.
    double x = kPadX;
    const double meio = height() / 2.0;
    desenharIcone(p, QRectF(x, meio - kIcone / 2.0, kIcone, kIcone), QStringLiteral("calendar_today_outlined"),
                  pal.muted);
    x += kIcone + kGap;
    const QFontMetricsF fm(font());
    const double larguraTexto = fm.horizontalAdvance(text());
    p.setPen(pal.text);
    p.setFont(font());
    p.drawText(QRectF(x, 0, larguraTexto + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
    if (interativo_) {
        x += larguraTexto + 4;
        desenharIcone(p, QRectF(x, meio - kSeta / 2.0, kSeta, kSeta), QStringLiteral("keyboard_arrow_down_rounded"),
                      pal.muted);
    }
}

// ---------------------------------------------------------------- PainelScreen

PainelScreen::PainelScreen(AppController& app, QWidget* parent) : QWidget(parent), app_(&app) {
    setObjectName(QStringLiteral("tela-painel"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    cabecalho_ = new PageHeader(QStringLiteral("Painel Geral"), QStringLiteral("Visão geral do sistema"),
                                [this] { Q_EMIT menuPedido(); });
    l->addWidget(cabecalho_);
    // The first function builds the page from loaded data, the second starts a load. Both must be
    // in place before recarregar() at the end of the constructor asks for the first one.
    corpo_ = new AsyncBody<PainelData>([this](const PainelData& d) { return montar(d); },
                                       [this] { return carregar(app_); });
    l->addWidget(corpo_, 1);
    corpo_->setOnRefresh([this] { return atualizar(); });
    corpo_->recarregar();
}

void PainelScreen::recarregar() { corpo_->recarregar(); }

QCoro::Task<> PainelScreen::atualizar() { return corpo_->atualizar(); }

// Static, with the controller as a QPointer held by value in the coroutine frame: the screen may
// be destroyed while the request is pending, and this code touches none of its members. The
// pointer is tested again after the co_await because the controller may have gone meanwhile.
QCoro::Task<PainelData> PainelScreen::carregar(QPointer<AppController> app) {
    if (!app) throw ApiException(ErrorState::kGenerica);
    ApiClient api = app->api();
    // If the request or the parsing throws, setAlertas is not reached and the controller keeps the
    // alerts it had.
    const Json resposta = co_await api.get(QStringLiteral("/painel"));
    PainelData dados = PainelData::fromJson(resposta);
    // The bell follows the dashboard: same alerts, same moment.
    if (app) app->setAlertas(dados.alertas);
    co_return dados;
}

QWidget* PainelScreen::montar(const PainelData& d) {
    auto* lista = new PageList;
    auto* chip = new ChipCalendario(d.mesReferencia.isEmpty() ? kMesAtual : d.mesReferencia, false);
    chip->setObjectName(QStringLiteral("chip-periodo"));
    lista->adicionar(chip);
    // setAlignment looks for a widget already in the layout, so the chip has to be added first.
    lista->lista()->setAlignment(chip, Qt::AlignLeft);

    QList<QWidget*> cards;
    for (const auto& c : d.cardsResumo) cards.append(new StatCard(c));
    auto* grade = new CardGrid(cards);
    grade->setObjectName(QStringLiteral("grade-cards"));
    lista->adicionar(grade);

    lista->adicionar(cardDemanda(d.graficoDemanda));
    lista->adicionar(cardDistribuicao(d.fatias));
    lista->adicionar(cardProximasHoras(d.previsaoProximasHoras));
    lista->adicionar(cardAlertas(d.alertas));
    return lista;
}

QColor PainelScreen::corDaFatia(const QString& cor, bool escuro) {
    return adaptiveInk(QColor::fromRgba(FatiaRefeicao::resolverCor(cor)), escuro);
}

// Upper-cases the first character and leaves the rest as received: "muito alto" becomes "Muito
// alto".
QString PainelScreen::textoStatus(const QString& status) {
    if (status.isEmpty()) return status;
    return status.left(1).toUpper() + status.mid(1);
}

// Two statuses have their own pair; anything else, an empty text included, gets the green one.
// "Alto" with a capital is therefore green, not orange, so pass the status as received and not the
// result of textoStatus.
std::pair<QColor, QColor> PainelScreen::coresStatus(const QString& status, const AppPalette& pal) {
    if (status == QLatin1String("alto")) return {pal.orangeSoft, QColor::fromRgba(cores::laranja)};
    if (status == QLatin1String("baixo")) return {pal.surface, pal.muted};
    return {pal.greenSoft, QColor::fromRgba(cores::verde)};
}

}  // namespace portiva
