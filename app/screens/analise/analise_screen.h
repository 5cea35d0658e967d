#pragma once

#include "models/analise.h"
#include "shell/pagina_dados.h"

#include <QCoroTask>

#include <vector>

namespace portiva {

// The second tab: one month's indicators, three per-day charts and insights,
// from GET "/analise-mensal". The month chosen stays chosen across reloads.
class AnaliseScreen : public PaginaDados<AnaliseData> {
    Q_OBJECT
public:
    explicit AnaliseScreen(AppController& app, QWidget* parent = nullptr);

    const QString& mes() const { return mes_; }
    const std::vector<MesOpcao>& meses() const { return meses_; }
    const QString& mesRotulo() const { return mesRotulo_; }

    static inline const QString kCarregando = QStringLiteral("Carregando…");

public Q_SLOTS:
    // Opens the month sheet; a different month chosen there is loaded.
    QCoro::Task<> escolherMes();

protected:
    QCoro::Task<AnaliseData> carregar() override;
    void montar(const AnaliseData& dados, PageList& lista) override;
    // The month, its label and the offered months follow the current load only.
    void aplicar(const AnaliseData& dados) override;

private:
    QString mes_;
    std::vector<MesOpcao> meses_;
    QString mesRotulo_;
};

}  // namespace portiva
