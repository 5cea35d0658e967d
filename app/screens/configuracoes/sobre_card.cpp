/*
 * Fills the card that identifies the program: logo, version, description, server in use and a
 * button for the third-party licences. Its texts are set once in the constructor, except the
 * server line, which is rewritten whenever AppController emits servidorMudou. The card only reads
 * from the controller and changes nothing in it.
 */
#include "screens/configuracoes/sobre_card.h"

#include "core/app_state.h"
#include "screens/configuracoes/folha_licencas.h"
#include "shell/navegacao.h"
#include "widgets/barra_mensagens.h"
#include "widgets/botao_pintado.h"
#include "widgets/campo_decorado.h"
#include "widgets/card_title.h"
#include "widgets/estilo.h"
#include "widgets/medidas.h"
#include "widgets/page_list.h"
#include "widgets/portiva_logo.h"
#include "widgets/rotulo.h"
#include "widgets/tema.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace portiva {

// PORTIVA_VERSION has to be a string literal macro: QStringLiteral builds the text at compile time
// and does not take a runtime string.
QString SobreCard::versao() {
    return QStringLiteral(PORTIVA_VERSION);
}

SobreCard::SobreCard(AppController& app, QWidget* parent) : AppCard(nullptr, 18, parent), app_(&app) {
    setObjectName(QStringLiteral("card-sobre"));
    auto* l = corpo();
    l->setSpacing(espaco::pequeno);
    l->addWidget(new CardTitle(QStringLiteral("Sobre")));
    auto* topo = new QHBoxLayout;
    topo->setSpacing(espaco::grande);
    auto* logo = new PortivaLogo(120);
    logo->setTextoDoTema(true);
    // The callback just schedules a repaint, since pixels already drawn do not change by
    // themselves when the colours do.
    seguirTema(logo, [logo] { logo->update(); });
    logo->setAccessibleName(QStringLiteral("PORTIVA"));
    topo->addWidget(logo, 0, Qt::AlignVCenter);
    auto* coluna = new QVBoxLayout;
    coluna->setSpacing(espaco::colado);
    auto* nome = new Rotulo(QStringLiteral("PORTIVA"), AppText::title(tipo::tituloCartao), papel(&AppPalette::text));
    coluna->addWidget(nome);
    auto* v = new Rotulo(QStringLiteral("Versão ") + versao(), AppText::muted(), papel(&AppPalette::muted));
    v->setObjectName(QStringLiteral("versao-app"));
    // Lets the user select the version with the mouse and copy it.
    v->setTextInteractionFlags(Qt::TextSelectableByMouse);
    coluna->addWidget(v);
    topo->addLayout(coluna, 1);
    l->addLayout(topo);
    auto* descricao = new Rotulo(QStringLiteral("Aplicativo para computador do SystemTarvo: controle de acesso, "
                                                "cadastro de pessoas e cartões e previsão de refeições."),
                                 AppText::muted(tipo::corpoMenor), papel(&AppPalette::text));
    descricao->setWordWrap(true);
    l->addWidget(descricao);
    servidor_ = new Rotulo(QString(), AppText::muted(), papel(&AppPalette::muted));
    servidor_->setObjectName(QStringLiteral("servidor-em-uso"));
    servidor_->setWordWrap(true);
    servidor_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    l->addWidget(servidor_);
    // One lambda serves both the first fill and the signal. With this card as the connection's
    // context, Qt drops the connection when the card is destroyed.
    auto atualizar = [this] {
        if (app_) servidor_->setText(QStringLiteral("Servidor em uso: ") + app_->baseUrl());
    };
    atualizar();
    connect(&app, &AppController::servidorMudou, this, atualizar);

    BotaoPintado::Estilo e = estiloBotaoTexto();
    // Without side padding, the button's content can start at the same left edge as the labels
    // above it.
    e.padX = 0;
    auto* licencas =
        new BotaoPintado(QStringLiteral("Licenças de terceiros"), QStringLiteral("info_outline_rounded"), e);
    licencas->setObjectName(QStringLiteral("btn-licencas"));
    // No pointer to the sheet is kept, so nothing in this class can reuse or close it; each click
    // creates another.
    connect(licencas, &QAbstractButton::clicked, this, [this] { new FolhaLicencas(this); });
    l->addWidget(licencas, 0, Qt::AlignLeft);
}

}  // namespace portiva
