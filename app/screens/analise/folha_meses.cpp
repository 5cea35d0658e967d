/*
 * Shows the months as a column of painted rows in a bottom sheet and gives back the one clicked.
 * The constructor builds a row for each month, marks the one whose value equals the current month,
 * then focuses it and scrolls to it. A click closes the sheet with that month's value, which
 * becomes the result of the task returned by escolher.
 */
#include "screens/analise/folha_meses.h"

#include "widgets/botao_base.h"
#include "widgets/estilo.h"
#include "widgets/folha.h"
#include "widgets/icones.h"
#include "widgets/medidas.h"
#include "widgets/rotulo.h"
#include "widgets/sobreposicao.h"
#include "widgets/tema.h"

#include <QPainter>
#include <QVBoxLayout>

namespace portiva {

// ---------------------------------------------------------------- FolhaMeses

LinhaMes::LinhaMes(const MesOpcao& mes, bool marcado, QWidget* parent) : BotaoBase(parent), marcado_(marcado) {
    setObjectName(QStringLiteral("mes-") + mes.valor);
    setText(mes.rotulo);
    setAccessibleName(mes.rotulo);
    setFont(AppText::fonte(tipo::subtitulo, QFont::DemiBold));
    setCheckable(false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize LinhaMes::sizeHint() const {
    const QFontMetricsF fm(font());
    // The row is at least 48 px high and grows with larger fonts: a text height of 18 gives 48,
    // one of 30 gives 54.
    return {qCeil(fm.horizontalAdvance(text()) + 32 + 24 + 12), qMax(48, qCeil(fm.height() + 24))};
}

void LinhaMes::paintEvent(QPaintEvent*) {
    const AppPalette& pal = Tema::atual().pal();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF fundo = QRectF(rect()).adjusted(8, 0, -8, 0);
    p.setPen(Qt::NoPen);
    // The checked month is the selected row; hover and press veil any row.
    if (marcado_) {
        p.setBrush(pal.amberSoft);
        p.drawRoundedRect(fundo, raio::padrao, raio::padrao);
    }
    if (isDown() || sobre()) {
        QColor realce = pal.text;
        // Pressed wins over hovered, 10 % against 5 %, and the veil lies over the selection colour
        // so that both stay visible.
        realce.setAlphaF(isDown() ? 0.10 : 0.05);
        p.setBrush(realce);
        p.drawRoundedRect(fundo, raio::padrao, raio::padrao);
    }
    if (mostrarAnel()) anelDeFoco(p, fundo, raio::padrao, pal.text);
    // The room for the check is kept in unmarked rows too, so texts are cut at the same place. In
    // a row 400 px wide the text runs from 24 to 344 and the check from 352 to 376.
    const QRectF texto(24, 0, width() - 24 - 24 - 24 - 8, height());
    p.setPen(pal.text);
    p.setFont(font());
    p.drawText(texto, Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetricsF(font()).elidedText(text(), Qt::ElideRight, texto.width()));
    if (marcado_)
        desenharIcone(p, QRectF(width() - 24 - 24, (height() - 24) / 2.0, 24, 24), QStringLiteral("check_rounded"),
                      QColor::fromRgba(cores::amber));
}

FolhaMeses::FolhaMeses(QWidget* janela, const std::vector<MesOpcao>& meses, const QString& atual)
    : Folha(janela, [&meses, &atual](Folha& folha) -> QWidget* {
          auto* c = new QWidget;
          auto* l = new QVBoxLayout(c);
          l->setContentsMargins(0, 20, 0, 16);
          l->setSpacing(0);
          auto* titulo = new Rotulo(kTitulo, AppText::title(tipo::tituloFolha), papel(&AppPalette::text));
          titulo->setObjectName(QStringLiteral("titulo-folha"));
          titulo->setContentsMargins(24, 0, 24, 8);
          l->addWidget(titulo);
          for (const auto& m : meses) {
              auto* linha = new LinhaMes(m, m.valor == atual);
              // Copied for the click, which comes after the caller's list may have changed.
              const QString valor = m.valor;
              QObject::connect(linha, &QAbstractButton::clicked, &folha, [&folha, valor] { folha.fechar(valor); });
              l->addWidget(linha);
          }
          return c;
      }) {
    setObjectName(QStringLiteral("folha-meses"));
    setLimites(kLarguraMax, kFracaoAltura);
    // Opens on the checked month: in view, and where the keyboard starts.
    for (auto* linha : conteudo()->findChildren<LinhaMes*>()) {
        // Stops at the first marked row. If no month equals the current one, focus and scroll stay
        // as they were.
        if (!linha->marcado()) continue;
        linha->setFocus(Qt::OtherFocusReason);
        mostrarNaRolagem(linha);
        break;
    }
}

QCoro::Task<QVariant> FolhaMeses::escolher(QWidget* janela, const std::vector<MesOpcao>& meses, const QString& atual) {
    auto* folha = new FolhaMeses(janela, meses, atual);
    return Sobreposicao::aguardar(folha->aviso());
}

}  // namespace portiva
