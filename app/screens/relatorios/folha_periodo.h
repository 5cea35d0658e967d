#pragma once

#include "widgets/folha.h"

#include <QCoroTask>
#include <QDate>

#include <optional>
#include <utility>

class QCalendarWidget;

namespace portiva {

class BotaoEnviar;
class Rotulo;

// Bottom sheet with one calendar for a period: the first chosen day is the
// start, the second the end (in either order); the days between are
// highlighted. Arrows move, Enter chooses the focused day, Escape dismisses,
// "Aplicar" confirms. Days outside [minimo, maximo] cannot be chosen.
class FolhaPeriodo : public Folha {
    Q_OBJECT
public:
    FolhaPeriodo(QWidget* janela, QDate inicio, QDate fim, QDate minimo, QDate maximo);

    using Periodo = std::pair<QDate, QDate>;
    // Opens the sheet; gives the confirmed period, or nothing when dismissed.
    static QCoro::Task<std::optional<Periodo>> escolher(QWidget* janela, QDate inicio, QDate fim, QDate minimo,
                                                        QDate maximo);

    void escolherDia(QDate dia);
    QDate inicio() const { return inicio_; }
    QDate fim() const { return fim_; }
    QCalendarWidget* calendario() const { return calendario_; }

    static inline const QString kTitulo = QStringLiteral("Selecionar período");

private:
    void destacar();

    QCalendarWidget* calendario_ = nullptr;
    Rotulo* resumo_ = nullptr;
    QDate inicio_, fim_;
    QDate destacadoDe_, destacadoAte_;
    bool esperandoFim_ = false;
};

}  // namespace portiva
