/*
 * Fills the table of factories from which the shell makes its tabs, its settings page and the card
 * registration flow. A tab factory gets a context with the app controller, the menu callback and
 * the reload signal, and returns a new page already connected to them. Filling the table builds no
 * page; that happens when an entry is called.
 */
#include "screens/abas.h"

#include "core/app_state.h"
#include "core/tarefa.h"
#include "screens/analise/analise_screen.h"
#include "screens/assistente/assistente_screen.h"
#include "screens/configuracoes/configuracoes_screen.h"
#include "screens/painel/painel_screen.h"
#include "screens/pessoas/cadastro_com_cartao.h"
#include "screens/pessoas/pessoas_screen.h"
#include "screens/relatorios/relatorios_screen.h"
#include "shell/navegacao.h"

namespace portiva {

namespace {

// The screens ask for the menu with `menuPedido` and follow their reload
// signal through `seguirRecarga`.
template <typename Tela>
QWidget* comMenuERecarga(Tela* tela, const AppShell::ContextoAba& c) {
    QObject::connect(tela, &Tela::menuPedido, tela, c.onMenu);
    // The reload signal may be null, and the page is then left without one.
    if (c.tabRefresh) tela->seguirRecarga(c.tabRefresh);
    return tela;
}

}  // namespace

AppShell::Fabricas fabricasPadrao() {
    using C = AppShell::ContextoAba;
    AppShell::Fabricas f;
    f.abas[Aba::painel] = [](const C& c) { return comMenuERecarga(new PainelScreen(c.app), c); };
    f.abas[Aba::analise] = [](const C& c) { return comMenuERecarga(new AnaliseScreen(c.app), c); };
    f.abas[Aba::pessoas] = [](const C& c) { return comMenuERecarga(new PessoasScreen(c.app), c); };
    f.abas[Aba::assistente] = [](const C& c) {
        auto* tela = new AssistenteScreen(c.app);
        QObject::connect(tela, &AssistenteScreen::menuPedido, tela, c.onMenu);
        return tela;  // no reload signal: the conversation stays as it is
    };
    f.abas[Aba::relatorios] = [](const C& c) { return comMenuERecarga(new RelatoriosScreen(c.app), c); };
    f.config = [](AppController& app, AbaConfig aba) { return new ConfiguracoesScreen(app, aba); };
    f.cadastroComCartao = [](QWidget* contexto, AppController& app, const QString& uid) {
        // The factory returns nothing to wait on, so the task is started and left to run, labelled
        // with the text given here.
        semAguardar(cadastrarComCartao(contexto, &app, uid), "abas: cadastrarComCartao");
    };
    return f;
}

}  // namespace portiva
