#include "screens/abas.h"
#include "core/app_state.h"

#include "screens/analise/analise_screen.h"
#include "screens/painel/painel_screen.h"
#include "screens/provisorias/paginas_provisorias.h"
#include "shell/navegacao.h"

namespace portiva {

namespace {

QWidget* provisoria(const AppShell::ContextoAba& c, int aba, const QString& titulo, const QString& subtitulo) {
    auto* p = new PaginaProvisoria(titulo, subtitulo, c.onMenu, c.tabRefresh);
    p->setObjectName(QStringLiteral("pagina-%1").arg(aba));
    return p;
}

// The screens ask for the menu with `menuPedido` and follow their reload
// signal through `seguirRecarga`.
template <typename Tela>
QWidget* comMenuERecarga(Tela* tela, const AppShell::ContextoAba& c) {
    QObject::connect(tela, &Tela::menuPedido, tela, c.onMenu);
    if (c.tabRefresh) tela->seguirRecarga(c.tabRefresh);
    return tela;
}

}  // namespace

AppShell::Fabricas fabricasPadrao() {
    AppShell::Fabricas f;
    f.abas[0] = [](const AppShell::ContextoAba& c) { return comMenuERecarga(new PainelScreen(c.app), c); };
    f.abas[1] = [](const AppShell::ContextoAba& c) { return comMenuERecarga(new AnaliseScreen(c.app), c); };
    f.abas[2] = [](const AppShell::ContextoAba& c) {
        return provisoria(c, 2, QStringLiteral("Pessoas"), QStringLiteral("Quem está no local agora"));
    };
    f.abas[3] = [](const AppShell::ContextoAba& c) {
        return provisoria(c, 3, QStringLiteral("Assistente IA"), QStringLiteral("Previsões de pessoas e alimentos"));
    };
    f.abas[4] = [](const AppShell::ContextoAba& c) {
        return provisoria(c, 4, QStringLiteral("Relatórios"), QStringLiteral("Registros de acesso do sistema"));
    };
    f.config = [](AppController&, AbaConfig aba) { return new ConfiguracoesProvisoria(aba); };
    return f;
}

}  // namespace portiva
