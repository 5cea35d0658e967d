/*
 * Turns in-app links into settings tabs and shell tabs, and lets a view deep in the widget tree
 * reach the shell around it. A link is cut in two: what follows "#" picks a settings tab, and what
 * comes before "#" and "?" is matched against the table of shell tabs. A ShellNavegacao hangs as a
 * child of the content widget, and maybeOf finds it by walking up from a view.
 */
#include "shell/navegacao.h"

#include <QHash>

namespace portiva {

// ---------------------------------------------------------------- links

QString chaveDaAba(AbaConfig aba) {
    switch (aba) {
        case AbaConfig::perfil:
            return QStringLiteral("perfil");
        case AbaConfig::aparencia:
            return QStringLiteral("aparencia");
        case AbaConfig::notificacoes:
            return QStringLiteral("notificacoes");
        case AbaConfig::sistema:
            return QStringLiteral("sistema");
        case AbaConfig::integracoes:
            return QStringLiteral("integracoes");
        case AbaConfig::seguranca:
            return QStringLiteral("seguranca");
        case AbaConfig::aplicativo:
            return QStringLiteral("aplicativo");
    }
    return QStringLiteral("perfil");
}

AbaConfig abaDoLink(const QString& link) {
    // In "/configuracoes#iot" the "#" is at index 14, so mid(15) leaves "iot", which opens the
    // same tab as "integracoes". Without a "#" the fragment is null and, like a word the table
    // lacks, gives perfil. The match is case-sensitive.
    const qsizetype cerca = link.indexOf(QLatin1Char('#'));
    const QString fragmento = cerca < 0 ? QString() : link.mid(cerca + 1);
    static const QHash<QString, AbaConfig> tabela{
        {QStringLiteral("perfil"), AbaConfig::perfil},
        {QStringLiteral("aparencia"), AbaConfig::aparencia},
        {QStringLiteral("notificacoes"), AbaConfig::notificacoes},
        {QStringLiteral("sistema"), AbaConfig::sistema},
        {QStringLiteral("integracoes"), AbaConfig::integracoes},
        {QStringLiteral("iot"), AbaConfig::integracoes},
        {QStringLiteral("seguranca"), AbaConfig::seguranca},
    };
    return tabela.value(fragmento, AbaConfig::perfil);
}

QString caminhoDoLink(const QString& link) {
    // "/pessoas?x=1#y" becomes "/pessoas?x=1" here and "/pessoas" below; a link with neither mark
    // comes back whole.
    QString caminho = link.section(QLatin1Char('#'), 0, 0);
    return caminho.section(QLatin1Char('?'), 0, 0);
}

const std::array<Destino, kNumAbas>& destinos() {
    // Rows must stay in the order of Aba, because destino() uses the enum value as the index
    // without looking at the aba field.
    static const std::array<Destino, kNumAbas> tabela{{
        {Aba::painel, QStringLiteral("Painel"), QStringLiteral("Painel"), QStringLiteral("pie_chart_outline_rounded"),
         QStringLiteral("pie_chart_rounded"), QStringLiteral("/painel"), true},
        {Aba::analise, QStringLiteral("Análise mensal"), QStringLiteral("Análise"),
         QStringLiteral("calendar_today_outlined"), QStringLiteral("calendar_today_rounded"),
         QStringLiteral("/acessos"), true},
        {Aba::pessoas, QStringLiteral("Pessoas"), QStringLiteral("Pessoas"), QStringLiteral("people_outline_rounded"),
         QStringLiteral("people_alt_rounded"), QStringLiteral("/pessoas"), true},
        {Aba::assistente, QStringLiteral("Assistente IA"), QStringLiteral("IA"),
         QStringLiteral("chat_bubble_outline_rounded"), QStringLiteral("chat_bubble_rounded"),
         QStringLiteral("/assistente"), false},
        {Aba::relatorios, QStringLiteral("Relatórios"), QStringLiteral("Relatórios"),
         QStringLiteral("assessment_outlined"), QStringLiteral("assessment_rounded"), QStringLiteral("/relatorios"),
         true},
    }};
    return tabela;
}

std::optional<Aba> abaDoCaminho(const QString& caminho) {
    // The comparison is exact, so a link has to pass through caminhoDoLink first: "/pessoas?x=1"
    // matches no row.
    for (const Destino& d : destinos())
        if (d.caminho == caminho) return d.aba;
    return std::nullopt;
}

// ---------------------------------------------------------------- ShellNavegacao

ShellNavegacao::ShellNavegacao(QWidget* conteudo, std::function<void(const QString&)> abrirLink,
                               std::function<void(AbaConfig)> abrirConfig)
    : QObject(conteudo), abrirLink_(std::move(abrirLink)), abrirConfig_(std::move(abrirConfig)) {
    setObjectName(QStringLiteral("shell-navegacao"));
}

ShellNavegacao* ShellNavegacao::maybeOf(const QWidget* view) {
    // The search starts at the view itself and the nearest holder wins. Only direct children
    // count, or a common ancestor could return a ShellNavegacao from a branch that does not
    // contain the view.
    for (const QWidget* w = view; w; w = w->parentWidget())
        if (auto* n = w->findChild<ShellNavegacao*>(QString(), Qt::FindDirectChildrenOnly)) return n;
    return nullptr;
}

}  // namespace portiva
