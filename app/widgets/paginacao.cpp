/*
 * Shows where the reader is in a paged list, with a button on each side to move one page. The
 * numbers are fixed at construction, and a click changes nothing here: it emits paginaPedida with
 * the neighbouring page, and loading it is left to whoever listens. Pages count from 1.
 */
#include "widgets/paginacao.h"

#include "core/format.h"
#include "widgets/botao_pintado.h"
#include "widgets/estilo.h"
#include "widgets/medidas.h"
#include "widgets/rotulo.h"

#include <QHBoxLayout>

namespace portiva {

namespace {

// A tonal button that reads as one on the page's background; without a page
// to go to it turns into a faint outline with a muted chevron.
BotaoPintado* botaoPagina(const QString& icone, const QString& dica, bool ativo) {
    // ativo picks only the colours; the constructor disables the button itself, by the same
    // condition.
    BotaoPintado::Estilo e;
    e.fundo = ativo ? papel(&AppPalette::amberSoft) : fixa(Qt::transparent);
    e.frente = ativo ? papel(&AppPalette::text) : papel(&AppPalette::muted);
    if (!ativo) e.contorno = papel(&AppPalette::border);
    e.padX = 10;
    e.padY = 10;
    e.tamanhoIcone = 22;
    auto* b = new BotaoPintado(QString(), icone, e);
    b->setToolTip(dica);
    b->setAccessibleName(dica);
    return b;
}

}  // namespace

// The upper end comes from naPagina, not porPagina, so a short last page reads correctly: page 3
// of 3 with 20 per page, 7 on it and 47 in total gives 41–47 de 47.
QString Paginacao::texto(qint64 pagina, qint64 paginas, qint64 porPagina, qint64 naPagina, qint64 total) {
    const qint64 p = pagina, s = porPagina;
    return QStringLiteral("Mostrando %1–%2 de %3\nPágina %4 de %5")
        .arg((p - 1) * s + 1)
        .arg((p - 1) * s + naPagina)
        .arg(fmtNum(total))
        .arg(p)
        .arg(paginas);
}

Paginacao::Paginacao(qint64 pagina, qint64 paginas, qint64 porPagina, qint64 naPagina, qint64 total, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("paginacao"));
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    // The signal carries an int, and both lambdas copy this value: a row built for page 3 asks for
    // 2 or 4, however often it is clicked.
    const int p = static_cast<int>(pagina);
    anterior_ = botaoPagina(QStringLiteral("chevron_left_rounded"), QStringLiteral("Página anterior"), pagina >= 2);
    anterior_->setObjectName(QStringLiteral("btn-pagina-anterior"));
    anterior_->setEnabled(pagina >= 2);
    connect(anterior_, &QAbstractButton::clicked, this, [this, p] { Q_EMIT paginaPedida(p - 1); });
    l->addWidget(anterior_);
    auto* rotulo = new Rotulo(texto(pagina, paginas, porPagina, naPagina, total), AppText::muted(tipo::apoio),
                              papel(&AppPalette::muted));
    rotulo->setObjectName(QStringLiteral("texto-paginacao"));
    rotulo->setAlignment(Qt::AlignCenter);
    l->addWidget(rotulo, 1);
    proxima_ = botaoPagina(QStringLiteral("chevron_right_rounded"), QStringLiteral("Próxima página"), pagina < paginas);
    proxima_->setObjectName(QStringLiteral("btn-pagina-proxima"));
    proxima_->setEnabled(pagina < paginas);
    connect(proxima_, &QAbstractButton::clicked, this, [this, p] { Q_EMIT paginaPedida(p + 1); });
    l->addWidget(proxima_);
}

}  // namespace portiva
