/*
 * Draws a two-segment switch and reports which segment was clicked. The bar paints one outlined
 * panel; the segments paint over it with a 3 px margin, so the panel shows around them as a track.
 * A click goes out as escolhida with the index, while selecionada_ and the check marks change in
 * setSelecionada(), so a handler of the signal has to call it for the bar to record the choice.
 */
#include "screens/pessoas/abas_pessoas.h"

#include "widgets/acessibilidade.h"
#include "widgets/botao_base.h"
#include "widgets/estilo.h"
#include "widgets/icones.h"
#include "widgets/medidas.h"
#include "widgets/painel_arredondado.h"
#include "widgets/tema.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QString>

namespace portiva {

namespace {

// One segment of the switch: icon and label; amber when selected.
class SegmentoAba : public BotaoBase {
public:
    SegmentoAba(const QString& texto, const QString& icone, QWidget* parent) : BotaoBase(parent), icone_(icone) {
        definirPapel(this, QAccessible::PageTab);
        setText(texto);
        setCheckable(true);
        setAccessibleName(texto);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override {
        // 18 for the icon, 8 for the gap and 24 to spare. A 100 px label gives 150; paintEvent
        // takes 3 off each side, centres the 126 of content in the remaining 144 and leaves 9 at
        // either end.
        const QFontMetricsF fm(AppText::fonte(tipo::corpoMenor, QFont::DemiBold));
        return {qCeil(fm.horizontalAdvance(text()) + 18 + 8 + 24), 40};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const AppPalette& pal = Tema::atual().pal();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(3, 3, -3, -3);
        if (isChecked()) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor::fromRgba(cores::amber));
            p.drawRoundedRect(r, raio::pequeno, raio::pequeno);
        }
        // Drawn after the amber and before the icon and label, so the state veil lies under the
        // text.
        p.setPen(Qt::NoPen);
        p.setBrush(veuDeEstado(pal.text));
        p.drawRoundedRect(r, raio::pequeno, raio::pequeno);
        // The amber is a constant outside the palette, so the foreground on it is fixed too.
        const QColor corIcone = isChecked() ? QColor(Qt::black) : pal.muted;
        const QColor corTexto = isChecked() ? QColor(Qt::black) : pal.text;
        const QFont f = AppText::fonte(tipo::corpoMenor, QFont::DemiBold);
        const QFontMetricsF fm(f);
        const double largura = 18 + 8 + fm.horizontalAdvance(text());
        double x = r.center().x() - largura / 2;
        desenharIcone(p, QRectF(x, r.center().y() - 9, 18, 18), icone_, corIcone);
        p.setPen(corTexto);
        p.setFont(f);
        // The rectangle is as wide as the segment but starts further right, so it is the elided
        // width that ends the text at r.right().
        p.drawText(QRectF(x + 26, r.top(), r.width(), r.height()), Qt::AlignVCenter | Qt::AlignLeft,
                   fm.elidedText(text(), Qt::ElideRight, r.right() - x - 26));
        if (mostrarAnel()) anelDeFoco(p, r, raio::pequeno, pal.text);
    }

private:
    QString icone_;
};

}  // namespace

AbasPessoas::AbasPessoas(QWidget* parent) : QWidget(parent) {
    definirPapel(this, QAccessible::PageTabList);
    setAccessibleName(QStringLiteral("Vista de pessoas"));
    setObjectName(QStringLiteral("abas-pessoas"));
    setMaximumWidth(kLarguraMax);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    setMinimumWidth(220);
    l->setSpacing(0);
    segmentos_[0] = new SegmentoAba(QStringLiteral("Presentes agora"), QStringLiteral("how_to_reg_rounded"), this);
    segmentos_[1] = new SegmentoAba(QStringLiteral("Cadastro"), QStringLiteral("badge_outlined"), this);
    for (int i = 0; i < 2; ++i) {
        segmentos_[i]->setObjectName(QStringLiteral("aba-pessoas-%1").arg(i));
        l->addWidget(segmentos_[i], 1);
        // clicked, not toggled: setChecked() emits toggled, so setSelecionada() can't set off
        // escolhida again.
        connect(segmentos_[i], &QAbstractButton::clicked, this, [this, i] { Q_EMIT escolhida(i); });
    }
    setSelecionada(0);
    repintarComTema(this);
}

QSize AbasPessoas::sizeHint() const {
    return {kLarguraMax, 46};
}

void AbasPessoas::paintEvent(QPaintEvent*) {
    pintarPainelContornado(this, Tema::atual().pal().surface, 13);
}

// An index other than 0 or 1 is stored as given and leaves both segments unchecked.
void AbasPessoas::setSelecionada(int indice) {
    selecionada_ = indice;
    for (int i = 0; i < 2; ++i) segmentos_[i]->setChecked(i == indice);
}

}  // namespace portiva
