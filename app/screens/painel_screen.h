#pragma once

#include "models/painel.h"
#include "widgets/common.h"

#include <QAbstractButton>
#include <QColor>
#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <utility>

namespace portiva {

class AppController;
class PageHeader;

// Calendar box showing a month's text: the dashboard's period chip (static)
// and, with the arrow, the analysis's month button (clickable).
class ChipCalendario : public QAbstractButton {
    Q_OBJECT
public:
    ChipCalendario(const QString& texto, bool interativo, QWidget* parent = nullptr);
    bool interativo() const { return interativo_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool interativo_;
};

// The first tab: the day's indicators, demand forecast against production,
// meal distribution, next hours and alerts, all from GET "/painel".
class PainelScreen : public QWidget {
    Q_OBJECT
public:
    explicit PainelScreen(AppController& app, QWidget* parent = nullptr);

    // Reloads on every signal of `emissor` while this screen lives.
    template <typename Emissor, typename Sinal>
    void seguirRecarga(Emissor* emissor, Sinal sinal) {
        new TabRefresh(emissor, sinal, this, [this] { recarregar(); });
    }
    void seguirRecarga(ContadorRecarga* contador) { seguirRecarga(contador, &ContadorRecarga::mudou); }

    PageHeader* cabecalho() const { return cabecalho_; }
    AsyncBody<PainelData>* corpo() const { return corpo_; }

    // A slice colour as painted: parsed, then lightened when near-black in the dark theme.
    static QColor corDaFatia(const QString& cor, bool escuro);
    // "alto" → Alto; an empty status stays empty.
    static QString textoStatus(const QString& status);
    // Background and text colour of a forecast row's status (case-sensitive).
    static std::pair<QColor, QColor> coresStatus(const QString& status, const AppPalette& pal);

    static inline const QString kMesAtual = QStringLiteral("Mês atual");
    static inline const QString kSemFatias =
        QStringLiteral("Sem dados de produção ou metas de refeições cadastradas.");
    static inline const QString kSemHoras = QStringLiteral(
        "Sem movimento previsto para as próximas horas (fora do expediente ou sem histórico suficiente).");
    static inline const QString kSemAlertas = QStringLiteral("Nenhum alerta no momento. Tudo dentro do esperado.");
    static constexpr QRgb kTinta = 0xFF0D0D0D;

public Q_SLOTS:
    // A new load while the old data stays on screen.
    void recarregar();
    // Pull-to-refresh: a new load, awaited; its failure is shown by the body.
    QCoro::Task<> atualizar();

Q_SIGNALS:
    void menuPedido();

private:
    static QCoro::Task<PainelData> carregar(QPointer<AppController> app);
    QWidget* montar(const PainelData& dados);

    QPointer<AppController> app_;
    PageHeader* cabecalho_;
    AsyncBody<PainelData>* corpo_;
};

}  // namespace portiva
