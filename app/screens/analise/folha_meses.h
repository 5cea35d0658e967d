#pragma once

#include "models/analise.h"
#include "widgets/botao_base.h"
#include "widgets/folha.h"

#include <QAbstractButton>
#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <vector>

namespace portiva {

// Bottom sheet listing the months offered, the current one checked. Unlike
// other sheets it stops at 9/16 of the window height and scrolls beyond.
class FolhaMeses : public Folha {
    Q_OBJECT
public:
    FolhaMeses(QWidget* janela, const std::vector<MesOpcao>& meses, const QString& atual);
    static constexpr double kFracaoAltura = 9.0 / 16.0;
    static inline const QString kTitulo = QStringLiteral("Selecionar mês");

    // Opens the sheet over `janela`'s window; gives the month chosen (its
    // `valor`), or an invalid QVariant when dismissed.
    static QCoro::Task<QVariant> escolher(QWidget* janela, const std::vector<MesOpcao>& meses, const QString& atual);
};

// One month of the sheet: its text and, when current, an amber check.
class LinhaMes : public BotaoBase {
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

}  // namespace portiva
