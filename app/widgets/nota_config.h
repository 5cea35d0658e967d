#pragma once

#include <QWidget>

#include <QCoroTask>
#include <functional>

namespace portiva {

// Short explanatory note: a small muted icon and text, aligned at the top.
class NotaConfig : public QWidget {
    Q_OBJECT
public:
    NotaConfig(const QString& texto, const QString& icone, QWidget* parent = nullptr);
};

}  // namespace portiva
