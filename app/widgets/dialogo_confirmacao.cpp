#include "widgets/dialogo_confirmacao.h"

#include "widgets/acessibilidade.h"
#include "widgets/botao_pintado.h"
#include "widgets/estilo.h"
#include "widgets/movimento.h"
#include "widgets/painel_arredondado.h"
#include "widgets/rotulo.h"
#include "widgets/sobreposicao.h"
#include "widgets/tema.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace portiva {

// ---------------------------------------------------------------- confirmar

DialogoConfirmacao::DialogoConfirmacao(QWidget* janela, const QString& rotuloConfirmar, const QString& mensagem,
                                       const QString& titulo)
    : Sobreposicao(janela) {
    setObjectName(QStringLiteral("dialogo-confirmacao"));
    painel_ = new PainelArredondado(this, papel(&AppPalette::surface), 24, false);
    definirPapel(painel_, QAccessible::Dialog);
    painel_->setAccessibleName(titulo);
    painel_->setAccessibleDescription(mensagem);
    auto* v = new QVBoxLayout(painel_);
    v->setContentsMargins(24, 24, 24, 20);
    v->setSpacing(0);
    auto* t = new Rotulo(titulo, AppText::title(18), papel(&AppPalette::text));
    t->setObjectName(QStringLiteral("titulo-dialogo"));
    t->setWordWrap(true);
    v->addWidget(t);
    v->addSpacing(12);
    auto* m = new Rotulo(mensagem, AppText::fonte(14.5), papel(&AppPalette::muted));
    m->setObjectName(QStringLiteral("mensagem-dialogo"));
    m->setWordWrap(true);
    v->addWidget(m);
    v->addSpacing(22);
    auto* acoes = new QHBoxLayout;
    acoes->setSpacing(8);
    acoes->addStretch(1);
    auto* cancelar = new BotaoPintado(QStringLiteral("Cancelar"), QString(), estiloBotaoTexto());
    cancelar->setObjectName(QStringLiteral("btn-cancelar-dialogo"));
    acoes->addWidget(cancelar);
    auto* ok = new BotaoPintado(rotuloConfirmar, QString(), estiloBotaoAmbar());
    ok->setObjectName(QStringLiteral("btn-confirmar-dialogo"));
    acoes->addWidget(ok);
    v->addLayout(acoes);
    connect(cancelar, &QAbstractButton::clicked, this, [this] { fechar(false); });
    connect(ok, &QAbstractButton::clicked, this, [this] { fechar(true); });
    definirBotaoPadrao(ok);
    setEntrada(Entrada::Surgir, movimento::kDialogoMs);
    abrir();
}

QRect DialogoConfirmacao::geometriaPainel(const QRect& area, double t) const {
    const int largura = qMax(0, qMin(420, area.width() - 48));
    const int altura = qMin(painel_->heightForWidth(largura), area.height() - 48);
    const int y = area.y() + (area.height() - altura) / 2 + qRound((1 - t) * 24);
    return {area.x() + (area.width() - largura) / 2, y, largura, altura};
}

QCoro::Task<bool> confirmar(QWidget* janela, QString rotuloConfirmar, QString mensagem, QString titulo) {
    if (!janela) co_return false;
    auto* dialogo = new DialogoConfirmacao(janela, rotuloConfirmar, mensagem, titulo);
    QPointer<AvisoFechamento> aviso = dialogo->aviso();
    const QVariant valor = co_await Sobreposicao::aguardar(aviso);
    co_return valor.isValid() && valor.toBool();
}

}  // namespace portiva
