/*
 * Paints an access record as a single card without child widgets. The constructor turns the record
 * into a short list of measured items and fills in the accessible texts. From then on, height and
 * painting both come from the same placement routine, so the room a layout reserves matches what
 * is drawn. Text widths come from a table shared by the tiles, while the header's name and role
 * are measured and elided again at each paint because they depend on the current width.
 */
#include "screens/relatorios/tile_registro.h"

#include "core/format.h"
#include "models/texto.h"
#include "widgets/acessibilidade.h"
#include "widgets/estilo.h"
#include "widgets/icones.h"
#include "widgets/medidas.h"
#include "widgets/pill.h"
#include "widgets/tema.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>

namespace portiva {

namespace {
constexpr int kPad = 16, kCirculo = 40, kGapTopo = 12, kIcone = 16, kGapIcone = 6, kGapH = 16, kGapV = 8;
constexpr QRgb kFundoNoLocal = cores::presenteFundo;

QFont fonteNome() {
    return AppText::strong(tipo::subtitulo);
}
QFont fonteCargo() {
    return AppText::muted(tipo::apoio);
}
// Used both to measure and to paint the row's text; the two must agree or the stored item sizes
// would no longer fit what is drawn.
QFont fonteInfo(bool negrito) {
    return negrito ? AppText::strong(tipo::apoio) : AppText::muted(tipo::apoio);
}

// The row's and pills' texts repeat across a page (a few days, times and
// stays, three categories), so each text's width is shaped once per font and
// kept: measuring every tile afresh was most of a large page's build. Only
// numbers are kept (no font objects outlive the application); the fonts are
// fixed sizes in logical pixels, so a width never goes stale.
enum class Fonte { Info, InfoNegrito, Pill };
constexpr qsizetype kMaxTextos = 4096;  // per font; then started afresh

// Looks the text up in the table of its font and shapes it only on a miss. The height is stored on
// a miss too, so a hit always finds it set. A full table is emptied before the insert, which keeps
// the returned iterator valid.
QSizeF medirTexto(Fonte fonte, const QString& texto) {
    struct Medidas {
        QHash<QString, double> larguras;
        double altura = 0;
    };
    static Medidas medidas[3];
    // The enum value is the index, so a new font needs a larger array as well.
    Medidas& m = medidas[static_cast<int>(fonte)];
    auto it = m.larguras.constFind(texto);
    if (it == m.larguras.cend()) {
        const QFontMetricsF fm(fonte == Fonte::Pill ? fontePill() : fonteInfo(fonte == Fonte::InfoNegrito));
        if (m.larguras.size() >= kMaxTextos) m.larguras.clear();
        m.altura = fm.height();
        it = m.larguras.insert(texto, fm.horizontalAdvance(texto));
    }
    return {*it, m.altura};
}

// The shared pill's size, from the widths kept.
QSizeF tamanhoPillMedido(const QString& texto) {
    const QSizeF t = medirTexto(Fonte::Pill, texto);
    return {t.width() + 2 * kPillPadX, t.height() + 2 * kPillPadY};
}

}  // namespace

TileRegistro::TileRegistro(const RegistroAcesso& r, bool noLocal, QWidget* parent)
    : AppCard(SoPintura{}, parent), registro_(r), noLocal_(noLocal) {
    definirPapel(this, QAccessible::ListItem);
    // The height follows from how the row wraps, so a layout has to ask for it at the real width;
    // the fixed vertical policy keeps spare height from stretching the card.
    QSizePolicy pol(QSizePolicy::Preferred, QSizePolicy::Fixed);
    pol.setHeightForWidth(true);
    setSizePolicy(pol);
    const QString traco = QStringLiteral("—");
    auto item = [](const QString& icone, const QString& texto, bool negrito, bool pill) {
        Item it{icone, texto, negrito, pill, {}};
        if (pill) {
            it.tamanho = tamanhoPillMedido(texto);
        } else {
            const QSizeF t = medirTexto(negrito ? Fonte::InfoNegrito : Fonte::Info, texto);
            // Icon, gap, text and one spare pixel: a text 30 wide gives 16 + 6 + 30 + 1 = 53. The
            // height is never less than the icon's.
            it.tamanho = {kIcone + kGapIcone + t.width() + 1, qMax<double>(kIcone, t.height())};
        }
        return it;
    };
    // The order is relied on: the accessible description reads entry, exit and stay at indexes 1,
    // 2 and 3, and textoDuracao() reads the last item. A missing time becomes a dash instead of
    // being skipped, so the indexes hold.
    itens_.push_back(item(QStringLiteral("event_rounded"), isoParaBr(r.dia), false, false));
    itens_.push_back(item(QStringLiteral("login_rounded"), r.entrada.value_or(traco), false, false));
    itens_.push_back(item(QStringLiteral("logout_rounded"), r.saida.value_or(traco), false, false));
    if (noLocal_)
        itens_.push_back(item(QString(), QStringLiteral("No local"), false, true));
    else
        itens_.push_back(item(QStringLiteral("timer_outlined"), r.duracao.value_or(traco), true, false));
    setAccessibleName(r.nome);
    setAccessibleDescription(
        QStringList{isolado(r.cargo), isolado(r.categoriaRotulo), isoParaBr(r.dia), QStringLiteral("entrada ") + itens_[1].texto,
                    QStringLiteral("saída ") + itens_[2].texto,
                    noLocal_ ? QStringLiteral("no local") : QStringLiteral("duração ") + itens_[3].texto}
            .join(QStringLiteral(", ")));
}

QString TileRegistro::textoDuracao() const {
    return noLocal_ ? QString() : itens_.back().texto;
}

std::pair<QColor, QColor> TileRegistro::coresCategoria(const QString& categoria, const AppPalette& pal) {
    if (categoria == QLatin1String("supervisor")) {
        QColor fundo = QColor::fromRgba(cores::violeta);
        // About 12% opacity (31 of 255), so the pill's background is a tint of its own text
        // colour.
        fundo.setAlpha(0x1F);
        return {fundo, QColor::fromRgba(cores::violeta)};
    }
    if (categoria == QLatin1String("prestador")) return {pal.orangeSoft, QColor::fromRgba(cores::laranja)};
    // Any other value, the empty one included, gets the amber pair.
    return {pal.amberSoft, QColor::fromRgba(cores::amberEscuro)};
}

// Runs once without a painter to measure and again with one to draw. At width 200 the row spans 16
// to 184: of two items 80 wide and 17 high, the first starts at 16, and the second would end at
// 192, so it wraps. The tops are 68 and 93, and the height is 93 + 17 + 16 = 126.
int TileRegistro::arranjarItens(int largura, QPainter* p) const {
    const AppPalette& pal = Tema::atual().pal();
    const double x0 = kPad, direita = largura - kPad;
    double x = x0, y = kPad + kCirculo + kGapTopo, alturaLinha = 0;
    for (const Item& it : itens_) {
        const QSizeF tam = it.tamanho;
        // The first item of a line never wraps, so one wider than the card stays where it is
        // instead of leaving an empty line above it.
        if (x > x0 && x + tam.width() > direita) {  // wrap
            x = x0;
            y += alturaLinha + kGapV;
            alturaLinha = 0;
        }
        if (p) {
            const QRectF r(x, y, tam.width(), tam.height());
            if (it.pill) {
                pintarPill(*p, r, it.texto, QColor::fromRgba(kFundoNoLocal), QColor::fromRgba(cores::verde));
            } else {
                desenharIcone(*p, QRectF(x, y + (tam.height() - kIcone) / 2, kIcone, kIcone), it.icone, pal.muted);
                p->setPen(it.negrito ? pal.text : pal.muted);
                p->setFont(fonteInfo(it.negrito));
                p->drawText(r.adjusted(kIcone + kGapIcone, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, it.texto);
            }
        }
        x += tam.width() + kGapH;
        alturaLinha = qMax(alturaLinha, tam.height());
    }
    // Rounded up so a fractional text height doesn't cut into the bottom padding.
    return qCeil(y + alturaLinha + kPad);
}

// Remembers only the last width asked. That is enough because the items don't change after
// construction, and a new width costs only arithmetic over sizes already measured.
int TileRegistro::heightForWidth(int largura) const {
    if (largura != larguraMedida_) {
        larguraMedida_ = largura;
        alturaMedida_ = arranjarItens(largura, nullptr);
    }
    return alturaMedida_;
}

void TileRegistro::paintEvent(QPaintEvent* e) {
    AppCard::paintEvent(e);
    const AppPalette& pal = Tema::atual().pal();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Initials on the fixed dark circle.
    const QRectF circulo(kPad, kPad, kCirculo, kCirculo);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(cores::tinta));
    p.drawEllipse(circulo);
    p.setPen(QColor::fromRgba(cores::amber));
    p.setFont(AppText::fonte(tipo::nota, QFont::Bold));
    p.drawText(circulo, Qt::AlignCenter, iniciais(registro_.nome));
    // Category pill on the right, then name and role in the width left.
    // The pill takes at most a third of the width, so a long label never covers the name.
    const QSizeF inteira = tamanhoPillMedido(registro_.categoriaRotulo);
    // What the pill adds around its text. Taking it off the third leaves the room for the label
    // itself, clamped at zero on very narrow cards.
    const double folga = inteira.width() - QFontMetricsF(fontePill()).horizontalAdvance(registro_.categoriaRotulo);
    const QString rotulo = QFontMetricsF(fontePill())
                               .elidedText(registro_.categoriaRotulo, Qt::ElideRight, qMax(0.0, width() / 3.0 - folga));
    const QSizeF tp = tamanhoPillMedido(rotulo);
    const QRectF pill(width() - kPad - tp.width(), kPad + (kCirculo - tp.height()) / 2, tp.width(), tp.height());
    const auto [fundo, cor] = coresCategoria(registro_.categoria, pal);
    if (!registro_.categoriaRotulo.isEmpty()) pintarPill(p, pill, rotulo, fundo, cor);
    const double xTexto = kPad + kCirculo + kGapTopo;
    // With a width of 480 and a pill 100 wide, the pill starts at 364 and the text at 68, leaving
    // 364 - 12 - 68 = 284. The clamp avoids a negative width when the pill reaches the text's
    // start.
    const double largTexto = qMax(0.0, pill.left() - 12 - xTexto);
    const QFontMetricsF fn(fonteNome()), fc(fonteCargo());
    const double alto = fn.height() + 2 + fc.height();
    // Centres the two lines, with 2 pixels between them, on the middle of the circle.
    const double y0 = kPad + (kCirculo - alto) / 2;
    p.setPen(pal.text);
    p.setFont(fonteNome());
    p.drawText(QRectF(xTexto, y0, largTexto, fn.height()), Qt::AlignLeft | Qt::AlignVCenter,
               fn.elidedText(registro_.nome, Qt::ElideRight, largTexto));
    p.setPen(pal.muted);
    p.setFont(fonteCargo());
    p.drawText(QRectF(xTexto, y0 + fn.height() + 2, largTexto, fc.height()), Qt::AlignLeft | Qt::AlignVCenter,
               fc.elidedText(registro_.cargo, Qt::ElideRight, largTexto));
    arranjarItens(width(), &p);
}

}  // namespace portiva
