/*
 * Builds the tab from the server card, the about card and a sign-out button. A click on the button
 * runs sairDaConta, which asks for confirmation, closes the pages over the shell and then logs out
 * through the controller.
 */
#include "screens/configuracoes/aplicativo_tab.h"

#include "core/app_state.h"
#include "core/tarefa.h"
#include "screens/configuracoes/servidor_card.h"
#include "screens/configuracoes/sobre_card.h"
#include "shell/menu_lateral.h"
#include "shell/pilha_paginas.h"
#include "widgets/barra_mensagens.h"
#include "widgets/botao_pintado.h"
#include "widgets/estilo.h"
#include "widgets/medidas.h"
#include "widgets/page_list.h"
#include "widgets/tema.h"

namespace portiva {

namespace {

// Parameters by value: the button (and its page) may be gone when it resumes.
QCoro::Task<> sairDaConta(QPointer<QWidget> botao, QPointer<AppController> app) {
    const bool sim = co_await confirmLogout(botao);
    // The dialog can stay open while the page or the controller goes away, so both pointers are
    // checked again after the wait.
    if (!sim || !botao || !app) co_return;
    // Every page over the shell (this one included) closes before signing out.
    if (PilhaPaginas* pilha = PilhaPaginas::de(botao)) pilha->fecharAcimaDaBase();
    // Closing the pages may have taken the button with them, so from here on the coroutine uses
    // just its own app pointer.
    co_await app->logout();
}

}  // namespace

AplicativoTab::AplicativoTab(AppController& app, QWidget* parent) : PageList({}, parent) {
    setObjectName(QStringLiteral("aba-aplicativo"));
    adicionar(new ServidorCard(app));
    adicionar(new SobreCard(app));

    BotaoPintado::Estilo e;
    e.fundo = fixa(cores::fundoEscuroFixo);
    e.frente = fixa(Qt::white);
    e.corIcone = fixa(cores::amber);
    e.raio = raio::campo;
    e.padY = 15;
    e.fonte = AppText::fonte(tipo::subtitulo, QFont::DemiBold);
    auto* sair = new BotaoPintado(QStringLiteral("Sair da conta"), QStringLiteral("logout_rounded"), e);
    sair->setObjectName(QStringLiteral("btn-sair-config"));
    sair->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    QPointer<AppController> controlador(&app);
    // The button is also the context object, so the connection ends with it.
    QObject::connect(sair, &QAbstractButton::clicked, sair,
                     [sair, controlador] { semAguardar(sairDaConta(sair, controlador), "aplicativo: sairDaConta"); });
    adicionar(sair);
}

QWidget* criarAplicativoTab(AppController& app) {
    return new AplicativoTab(app);
}

}  // namespace portiva
