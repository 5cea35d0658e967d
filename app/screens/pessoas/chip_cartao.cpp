/*
 * Measures and paints the pill that shows one card: an icon, the UID, a word for a card that is
 * off and, when it can be tapped, a menu icon. The static size calculation needs no widget, and
 * sizeHint gives the same figure, so a layout can be worked out before chips exist. Sizing and
 * painting both take the UID's width from larguraUid, which adds up table entries and goes back to
 * measuring the text when the table does not apply. The metrics and the table are built on first
 * use and then kept.
 */
#include "screens/pessoas/chip_cartao.h"

#include "models/cadastro.h"
#include "widgets/botao_base.h"
#include "widgets/estilo.h"
#include "widgets/icones.h"
#include "widgets/medidas.h"
#include "widgets/tema.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace portiva {

namespace {

QFont fonteDesativado() {
    return AppText::muted(tipo::etiqueta);
}

// Measured once: the list measures every person on each width change.
const QFontMetricsF& metricasUid() {
    // Function-local, so construction waits for the first call: Qt needs a QGuiApplication before
    // fonts can be measured.
    static const QFontMetricsF fm(ChipCartao::fonteUid());
    return fm;
}
const QFontMetricsF& metricasDesativado() {
    static const QFontMetricsF fm(fonteDesativado());
    return fm;
}

// A card UID's text width. UIDs are hex digits: a UID's width is its
// characters' advances plus what each pair adds between them (kerning, the
// letter spacing), all measured once, so no card is shaped to be measured.
// Checked once against the shaped width of sample UIDs; a font for which
// that does not hold (or any other text) is measured as text.
struct TabelaUid {
    double avanco[128] = {};
    double par[22][22] = {};
    // -1 marks a character that is not a hex digit; otherwise this is its row and column in par, 0
    // to 21 (ten digits, six capitals, six small letters).
    int indice[128];
    bool valida = false;
};

const TabelaUid& tabelaUid() {
    static const TabelaUid tabela = [] {
        TabelaUid t;
        std::fill(std::begin(t.indice), std::end(t.indice), -1);
        const QString hex = QStringLiteral("0123456789ABCDEFabcdef");
        for (int i = 0; i < hex.size(); ++i) {
            t.indice[hex[i].unicode()] = i;
            t.avanco[hex[i].unicode()] = metricasUid().horizontalAdvance(QString(hex[i]));
        }
        // What joining two characters adds: if "A" is 9.5 wide, "1" is 8.0 and "A1" is 17.3, the
        // entry is -0.2.
        for (int i = 0; i < hex.size(); ++i)
            for (int j = 0; j < hex.size(); ++j)
                t.par[i][j] = metricasUid().horizontalAdvance(QString(hex[i]) + hex[j]) -
                              t.avanco[hex[i].unicode()] - t.avanco[hex[j].unicode()];
        t.valida = true;
        // The fixed seed gives the same samples on each run, 8 to 14 characters long, drawn from
        // the digits and capitals only. The first one that is off by 0.01 or more ends the loop
        // with valida false.
        quint32 x = 0x9E3779B9u;
        for (int amostra = 0; amostra < 48 && t.valida; ++amostra) {
            QString uid;
            for (int k = 0; k < 8 + amostra % 7; ++k) {
                x = x * 1664525u + 1013904223u;
                uid += hex[int((x >> 24) % 16)];
            }
            double w = 0;
            for (qsizetype k = 0; k < uid.size(); ++k) {
                w += t.avanco[uid[k].unicode()];
                if (k > 0) w += t.par[t.indice[uid[k - 1].unicode()]][t.indice[uid[k].unicode()]];
            }
            t.valida = std::abs(w - metricasUid().horizontalAdvance(uid)) < 0.01;
        }
        return t;
    }();
    return tabela;
}

double larguraUid(const QString& uid) {
    const TabelaUid& t = tabelaUid();
    if (!t.valida) return metricasUid().horizontalAdvance(uid);
    double w = 0;
    int anterior = -1;
    for (QChar c : uid) {
        const char16_t u = c.unicode();
        // The range test keeps the lookup inside the array. A single character outside the table,
        // such as a hyphen, sends the whole UID to text measurement.
        const int i = u < 128 ? t.indice[u] : -1;
        if (i < 0) return metricasUid().horizontalAdvance(uid);
        w += t.avanco[u];
        if (anterior >= 0) w += t.par[anterior][i];
        anterior = i;
    }
    return w;
}

const QString kDesativado = QStringLiteral("desativado");

}  // namespace

QFont ChipCartao::fonteUid() {
    QFont f = AppText::fonte(tipo::nota, QFont::DemiBold);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    return f;
}

ChipCartao::ChipCartao(const CartaoPessoa& cartao, bool tocavel, QWidget* parent)
    : BotaoBase(parent), cartao_(cartao), tocavel_(tocavel) {
    setObjectName(QStringLiteral("cartao-%1").arg(cartao.id));
    setAccessibleName(rotuloAcessivel(cartao));
    if (!tocavel) tornarInerte();
}

QString ChipCartao::rotuloAcessivel(const CartaoPessoa& c) {
    return QStringLiteral("Cartão ") + c.uid + QStringLiteral(", ") +
           (c.ativo ? QStringLiteral("ativo") : QStringLiteral("desativado"));
}

bool ChipCartao::largurasPorTabela() {
    return tabelaUid().valida;
}

QSizeF ChipCartao::tamanho(const CartaoPessoa& c, bool tocavel) {
    static const double wDesativado = metricasDesativado().horizontalAdvance(kDesativado);
    // For an active, tappable card with a UID 70.3 wide: 24 + 16 + 6 + 70.3 = 116.3, plus 20 for
    // the menu icon and its gap, is 136.3, rounded up to 137. paintEvent lays out with the same
    // constants, so change both together.
    double w = 2 * kPadX + kIcone + kGapIcone + larguraUid(c.uid);
    if (!c.ativo) w += 6 + wDesativado;
    if (tocavel) w += 4 + kIcone;
    return {std::ceil(w), double(kAltura)};
}

QSize ChipCartao::sizeHint() const {
    return tamanho(cartao_, tocavel_).toSize();
}

void ChipCartao::paintEvent(QPaintEvent*) {
    const AppPalette& pal = Tema::atual().pal();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(pal.border, 1));
    p.setBrush(pal.surfaceAlt);
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    if (tocavel_) {
        p.setPen(Qt::NoPen);
        p.setBrush(veuDeEstado(pal.text));
        p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    }
    double x = kPadX;
    const double cy = height() / 2.0;
    desenharIcone(p, QRectF(x, cy - kIcone / 2.0, kIcone, kIcone), QStringLiteral("credit_card_rounded"),
                  cartao_.ativo ? pal.muted : QColor::fromRgba(cores::erro));
    x += kIcone + kGapIcone;
    // The text must end here. In a chip 137 wide that can be tapped, x is 34 and fim is 105, which
    // leaves 71 for the UID; a longer one is elided.
    const double fim = width() - kPadX - (tocavel_ ? 4 + kIcone : 0);
    QFont f = fonteUid();
    f.setStrikeOut(!cartao_.ativo);
    p.setFont(f);
    p.setPen(cartao_.ativo ? pal.text : pal.muted);
    const double wUid = std::min(larguraUid(cartao_.uid), fim - x);
    p.drawText(QRectF(x, 0, wUid + 1, height()), Qt::AlignVCenter | Qt::AlignLeft,
               metricasUid().elidedText(cartao_.uid, Qt::ElideRight, wUid + 1));
    x += wUid;
    // In a chip too narrow for it the word is left out; the strike-through and the icon's colour
    // still show the state.
    if (!cartao_.ativo && x + 6 < fim) {
        p.setFont(fonteDesativado());
        p.setPen(pal.muted);
        p.drawText(QRectF(x + 6, 0, fim - x - 6, height()), Qt::AlignVCenter | Qt::AlignLeft, kDesativado);
    }
    if (tocavel_)
        desenharIcone(p, QRectF(width() - kPadX - kIcone, cy - kIcone / 2.0, kIcone, kIcone),
                      QStringLiteral("more_vert_rounded"), pal.muted);
    if (mostrarAnel()) anelDeFoco(p, r, r.height() / 2, pal.text);
}

}  // namespace portiva
