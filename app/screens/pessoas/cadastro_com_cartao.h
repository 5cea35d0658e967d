#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QString>

#include <chrono>

class QWidget;

namespace portiva {

class AppController;

// The person form opened from outside the registry (the live monitor's
// unknown card): loads the registry for its categories and the user's right
// to edit, then opens the form with `uid` in the card field. Results and
// failures go to the window's message bar.
QCoro::Task<> cadastrarComCartao(QPointer<QWidget> contexto, QPointer<AppController> app, QString uid,
                                 std::chrono::milliseconds intervaloLeituras = std::chrono::seconds(3));

}  // namespace portiva
