#pragma once

#include "models/painel.h"
#include "shell/pagina_dados.h"
#include "widgets/tema.h"

#include <QColor>

#include <utility>

namespace portiva {

// The first tab: the day's indicators, demand forecast against production,
// meal distribution, next hours and alerts, all from GET "/painel". The bell
// shows the alerts of the dashboard on screen.
class PainelScreen : public PaginaDados<PainelData> {
    Q_OBJECT
public:
    explicit PainelScreen(AppController& app, QWidget* parent = nullptr);

    // A slice colour as painted: parsed, then lightened when near-black in the dark theme.
    static QColor corDaFatia(const QString& cor, bool escuro);
    // "alto" → Alto; an empty status stays empty.
    static QString textoStatus(const QString& status);
    // Background and text colour of a forecast row's status (case-sensitive).
    static std::pair<QColor, QColor> coresStatus(const QString& status, const AppPalette& pal);

    static inline const QString kMesAtual = QStringLiteral("Mês atual");
    static inline const QString kSemFatias = QStringLiteral("Sem dados de produção ou metas de refeições cadastradas.");
    static inline const QString kSemHoras = QStringLiteral(
        "Sem movimento previsto para as próximas horas (fora do expediente ou sem histórico suficiente).");
    static inline const QString kSemAlertas = QStringLiteral("Nenhum alerta no momento. Tudo dentro do esperado.");

protected:
    QCoro::Task<PainelData> carregar() override;
    void montar(const PainelData& dados, PageList& lista) override;
    void aplicar(const PainelData& dados) override;
};

}  // namespace portiva
