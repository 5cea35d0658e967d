#pragma once

#include <QCoroTask>
#include <QString>

#include <optional>
#include <utility>

class QWidget;

namespace portiva {

// The sheet that asks for the credentials of a proxy that wants them: its
// user and password, or none when dismissed. What is typed is handed to the
// network module and kept in memory only.
QCoro::Task<std::optional<std::pair<QString, QString>>> pedirSenhaDoProxy(QWidget* janela, QString proxy);

}  // namespace portiva
