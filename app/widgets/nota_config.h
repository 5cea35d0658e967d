#pragma once

#include <QCoroTask>
#include <QWidget>

#include <functional>

namespace portiva {

// Short explanatory note: a small muted icon and text, aligned at the top.
class NotaConfig : public QWidget {
    Q_OBJECT
public:
    NotaConfig(const QString& texto, const QString& icone, QWidget* parent = nullptr);
};

}  // namespace portiva
