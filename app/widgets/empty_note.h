#pragma once

#include "widgets/rotulo.h"

#include <QLayout>
#include <QList>
#include <QWidget>

#include <exception>
#include <functional>

namespace portiva {

// Muted note shown in place of an empty section.
class EmptyNote : public Rotulo {
    Q_OBJECT
public:
    explicit EmptyNote(const QString& texto, QWidget* parent = nullptr);
};

}  // namespace portiva
