#pragma once

#include <QLayout>
#include <QList>
#include <QWidget>

#include <exception>
#include <functional>

namespace portiva {

// Centred amber progress indicator.
class LoadingState : public QWidget {
    Q_OBJECT
public:
    explicit LoadingState(QWidget* parent = nullptr);
};

}  // namespace portiva
