/*
 * Provides the look shared by the widgets: theme-following colours, fonts, tinted icons, and a
 * label, icon and spinner built on them. Colours are stored as functions of the palette and
 * resolved late: the icon and spinner evaluate them on each paint, while the label must copy the
 * result into its QPalette again on every theme change. Icons pass through two caches, one of
 * parsed SVG renderers by name and one of finished pixmaps by name, colour, size and pixel ratio.
 * Spinners read one process-wide clock, so they turn in step.
 */
#include "widgets/common_estilo.h"

#include <QElapsedTimer>
#include <QFontDatabase>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QSvgRenderer>
#include <QTimer>

#include <cmath>
#include <memory>

namespace portiva {

// The immediate call must come before the connect, which moves the callback away. Using dono as
// the connection's context ends the subscription when it is destroyed, so callbacks may capture
// it.
void seguirTema(QWidget* dono, std::function<void()> aplicar) {
    aplicar();
    QObject::connect(&Tema::atual(), &Tema::mudou, dono, std::move(aplicar));
}

void garantirFontes() {
    // The static initialiser runs on the first call only, so later calls cost almost nothing and
    // fonte() can call this every time.
    static const bool feito = [] {
        for (const char* f : {"Inter-Regular", "Inter-Medium", "Inter-SemiBold", "Inter-Bold", "Inter-ExtraBold",
                              "Sora-Regular", "Sora-SemiBold", "Sora-Bold", "Sora-ExtraBold"})
            QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/%1.ttf").arg(QLatin1String(f)));
        return true;
    }();
    (void)feito;
}

namespace AppText {
QFont fonte(double tamanho, int peso, const QString& familia) {
    garantirFontes();
    QFont f(familia);
    // Sizes are logical pixels; points at 96 dpi keep fractional sizes such as 12.5.
    f.setPointSizeF(tamanho * 72.0 / 96.0);
    f.setWeight(static_cast<QFont::Weight>(peso));
    f.setHintingPreference(QFont::PreferVerticalHinting);
    return f;
}
QFont title(double tamanho) { return fonte(tamanho, QFont::Bold, QStringLiteral("Sora")); }
QFont strong(double tamanho) { return fonte(tamanho, QFont::DemiBold); }
QFont muted(double tamanho) { return fonte(tamanho, QFont::Normal); }
QFont value() { return fonte(28, QFont::Bold, QStringLiteral("Sora")); }
}  // namespace AppText

namespace {
// Parses each SVG once and keeps the renderer for the life of the process. A name that fails to
// load is cached too, so callers must check isValid().
QSvgRenderer* rendererDe(const QString& icone) {
    static QHash<QString, std::shared_ptr<QSvgRenderer>> cache;
    auto it = cache.find(icone);
    if (it == cache.end())
        it = cache.insert(icone, std::make_shared<QSvgRenderer>(QStringLiteral(":/icons/%1.svg").arg(icone)));
    return it->get();
}
}  // namespace

QPixmap pixmapIcone(const QString& icone, const QColor& cor, int lado, qreal dpr) {
    // The key holds everything that affects the pixels, including the colour's alpha; an input
    // left out would return a pixmap made for another request.
    const QString chave = QStringLiteral("ic:%1:%2:%3:%4").arg(icone).arg(cor.rgba()).arg(lado).arg(dpr);
    QPixmap pm;
    if (QPixmapCache::find(chave, &pm)) return pm;
    // The image is sized in device pixels: lado 20 at dpr 1.5 gives 30. The minimum of 1 keeps the
    // image paintable when lado is 0.
    const int px = qMax(1, qRound(lado * dpr));
    QImage img(px, px, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        if (auto* r = rendererDe(icone); r && r->isValid()) r->render(&p, QRectF(0, 0, px, px));
        // SourceIn keeps the alpha already drawn and replaces its colour, so the SVG serves only
        // as a mask. If the renderer was invalid, the image is still transparent and stays so
        // after the fill.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(img.rect(), cor);
    }
    pm = QPixmap::fromImage(std::move(img));
    // Marks the pixels as high-density so that the 30-pixel image above is drawn at 20 logical
    // units.
    pm.setDevicePixelRatio(dpr);
    QPixmapCache::insert(chave, pm);
    return pm;
}

void desenharIcone(QPainter& p, const QRectF& area, const QString& icone, const QColor& cor) {
    const qreal dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    const int lado = qRound(qMin(area.width(), area.height()));
    const QPixmap pm = pixmapIcone(icone, cor, lado, dpr);
    // The icon is a square on the shorter side, centred in the area: a 40 by 30 area at the origin
    // gives lado 30 and an origin of (5, 0).
    const QPointF origem(area.center().x() - lado / 2.0, area.center().y() - lado / 2.0);
    p.drawPixmap(origem, pm);
}

double luminanciaRelativa(const QColor& cor) {
    // Undoes the sRGB gamma before weighting, since the weights apply to linear light; they add up
    // to 1, so black gives 0 and white gives 1.
    auto linear = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(cor.redF()) + 0.7152 * linear(cor.greenF()) + 0.0722 * linear(cor.blueF());
}

QColor adaptiveInk(const QColor& cor, bool escuro) {
    if (escuro && luminanciaRelativa(cor) < 0.05) return QColor::fromRgba(0xFFF4F4F6);
    return cor;
}
QColor adaptiveInk(const QColor& cor) { return adaptiveInk(cor, Tema::atual().escuro()); }

QString iconeCard(const QString& chave) {
    static const QHash<QString, QString> tabela{
        {QStringLiteral("usuarios"), QStringLiteral("person")},
        {QStringLiteral("acessos"), QStringLiteral("meeting_room")},
        {QStringLiteral("refeicoes"), QStringLiteral("coffee")},
        {QStringLiteral("acuracia"), QStringLiteral("show_chart")},
        {QStringLiteral("produzido"), QStringLiteral("trending_up")},
        {QStringLiteral("desperdicado"), QStringLiteral("trending_down")},
        {QStringLiteral("pessoas"), QStringLiteral("groups")},
        {QStringLiteral("total"), QStringLiteral("groups")},
        {QStringLiteral("operadores"), QStringLiteral("settings")},
        {QStringLiteral("supervisores"), QStringLiteral("how_to_reg")},
        {QStringLiteral("prestadores"), QStringLiteral("work")},
        {QStringLiteral("rel_total"), QStringLiteral("assignment")},
        {QStringLiteral("rel_hoje"), QStringLiteral("today")},
        {QStringLiteral("rel_duracao"), QStringLiteral("schedule")},
        {QStringLiteral("rel_pico"), QStringLiteral("bolt")},
    };
    // An unknown key falls back to "insights_rounded"; the suffix is added here, so table values
    // must not carry it.
    return tabela.value(chave, QStringLiteral("insights")) + QStringLiteral("_rounded");
}

// ---------------------------------------------------------------- Rotulo

Rotulo::Rotulo(const QString& texto, const QFont& fonte, CorTema cor, QWidget* parent)
    : QLabel(texto, parent), cor_(std::move(cor)) {
    setFont(fonte);
    setTextFormat(Qt::PlainText);
    // Inside a button a label would inherit the ButtonText role and ignore our colour.
    setForegroundRole(QPalette::WindowText);
    seguirTema(this, [this] { aplicarCor(); });
}

void Rotulo::setCor(CorTema cor) {
    cor_ = std::move(cor);
    aplicarCor();
}

QColor Rotulo::corAtual() const { return cor_(Tema::atual().pal()); }

// Starts from the label's current palette so that its other roles survive, and must run after each
// change of cor_ or theme because QLabel paints from the palette, not from cor_.
void Rotulo::aplicarCor() {
    QPalette p = palette();
    p.setColor(QPalette::WindowText, corAtual());
    p.setColor(QPalette::Text, corAtual());
    setPalette(p);
}

// ---------------------------------------------------------------- IconeWidget

IconeWidget::IconeWidget(const QString& icone, int lado, CorTema cor, QWidget* parent)
    : QWidget(parent), icone_(icone), lado_(lado), cor_(std::move(cor)) {
    setFixedSize(lado, lado);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(&Tema::atual(), &Tema::mudou, this, qOverload<>(&QWidget::update));
}

void IconeWidget::setIcone(const QString& icone) {
    icone_ = icone;
    update();
}

void IconeWidget::setCor(CorTema cor) {
    cor_ = std::move(cor);
    update();
}

QColor IconeWidget::corAtual() const { return cor_(Tema::atual().pal()); }

void IconeWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    desenharIcone(p, rect(), icone_, corAtual());
}

// ---------------------------------------------------------------- Spinner

qint64 Spinner::agora() {
    // Started on first use and never restarted, so a spinner that is hidden and shown again
    // rejoins the common phase instead of starting from zero.
    static QElapsedTimer t = [] {
        QElapsedTimer e;
        e.start();
        return e;
    }();
    return t.elapsed();
}

Spinner::Spinner(int lado, double traco, CorTema cor, QWidget* parent)
    : QWidget(parent), lado_(lado), traco_(traco), cor_(std::move(cor)), timer_(new QTimer(this)) {
    setFixedSize(lado, lado);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    timer_->setInterval(16);
    connect(timer_, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    setAccessibleName(QStringLiteral("Carregando"));
}

void Spinner::pintar(QPainter& p, const QRectF& area, double traco, const QColor& cor, qint64 ms) {
    // One turn per second; the arc grows and shrinks between 20° and 270°.
    const double giro = std::fmod(ms * 0.36, 360.0);
    // The arc's length cycles every 1333 ms. At fase 0 the cosine wave is 0 and the arc is 20°; at
    // fase 0.5 it is 1 and the arc is 270°.
    const double fase = std::fmod(ms / 1333.0, 1.0);
    const double onda = 0.5 - 0.5 * std::cos(fase * 2 * M_PI);
    const double arco = 20 + 250 * onda;
    // The extra turn per cycle adds to the steady rotation. When fase wraps from 1 to 0 the start
    // drops by exactly 360°, so no jump is visible.
    const double inicio = giro + fase * 360.0;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(cor, traco, Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const QRectF r = area.adjusted(traco / 2, traco / 2, -traco / 2, -traco / 2);
    // drawArc takes sixteenths of a degree and counts counter-clockwise as positive, so the
    // negated values make the arc run clockwise: at ms 0 the span is -320, or 20°.
    p.drawArc(r, qRound(-inicio * 16), qRound(-arco * 16));
    p.restore();
}

void Spinner::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QRectF area = rect();
    if (fundo_) {
        p.setPen(Qt::NoPen);
        p.setBrush(fundo_(Tema::atual().pal()));
        p.drawEllipse(area);
        // A quarter of the side is removed from each edge so the arc sits inside the disc: lado 40
        // leaves a 20 by 20 area.
        area = area.adjusted(lado_ * 0.25, lado_ * 0.25, -lado_ * 0.25, -lado_ * 0.25);
    }
    pintar(p, area, traco_, cor_(Tema::atual().pal()), agora());
}

// The timer runs only between show and hide events, so a hidden spinner causes no periodic
// wake-ups.
void Spinner::showEvent(QShowEvent*) { timer_->start(); }
void Spinner::hideEvent(QHideEvent*) { timer_->stop(); }

}  // namespace portiva
