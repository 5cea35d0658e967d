#pragma once

#include "models/analise.h"
#include "widgets/common.h"

#include <QAbstractButton>
#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <vector>

namespace portiva {

class AppController;
class ChipCalendario;
class PageHeader;

// Bottom sheet listing the months offered, the current one checked. Unlike
// other sheets it stops at 9/16 of the window height and scrolls beyond.
class FolhaMeses : public Folha {
    Q_OBJECT
public:
    FolhaMeses(QWidget* janela, const std::vector<MesOpcao>& meses, const QString& atual);
    static constexpr double kFracaoAltura = 9.0 / 16.0;
    static inline const QString kTitulo = QStringLiteral("Selecionar mês");

protected:
    QRect geometriaPainel(const QRect& area, double t) const override;
};

// One month of the sheet: its text and, when current, an amber check.
class LinhaMes : public QAbstractButton {
    Q_OBJECT
public:
    LinhaMes(const MesOpcao& mes, bool marcado, QWidget* parent = nullptr);
    bool marcado() const { return marcado_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool marcado_;
};

// The second tab: one month's indicators, three per-day charts and insights,
// from GET "/analise-mensal". The month chosen stays chosen across reloads.
class AnaliseScreen : public QWidget {
    Q_OBJECT
public:
    explicit AnaliseScreen(AppController& app, QWidget* parent = nullptr);

    template <typename Emissor, typename Sinal>
    void seguirRecarga(Emissor* emissor, Sinal sinal) {
        new TabRefresh(emissor, sinal, this, [this] { recarregar(); });
    }
    void seguirRecarga(ContadorRecarga* contador) { seguirRecarga(contador, &ContadorRecarga::mudou); }

    PageHeader* cabecalho() const { return cabecalho_; }
    AsyncBody<AnaliseData>* corpo() const { return corpo_; }
    const QString& mes() const { return mes_; }
    const std::vector<MesOpcao>& meses() const { return meses_; }
    const QString& mesRotulo() const { return mesRotulo_; }

    static inline const QString kCarregando = QStringLiteral("Carregando…");
    static constexpr QRgb kVioleta = 0xFF7C3AED;
    static constexpr QRgb kVermelho = 0xFFEF4444;

public Q_SLOTS:
    void recarregar();
    QCoro::Task<> atualizar();
    // Opens the month sheet; a different month chosen there is loaded.
    QCoro::Task<> escolherMes();

Q_SIGNALS:
    void menuPedido();

private:
    QCoro::Task<AnaliseData> carregar();
    QWidget* montar(const AnaliseData& dados);

    QPointer<AppController> app_;
    PageHeader* cabecalho_;
    AsyncBody<AnaliseData>* corpo_;
    QString mes_;
    std::vector<MesOpcao> meses_;
    QString mesRotulo_;
    quint64 cargas_ = 0;  // number of the newest load
};

}  // namespace portiva
