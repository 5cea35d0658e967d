#pragma once

#include <QCoroTask>
#include <QWidget>

#include <functional>

namespace portiva {

// Small "Em breve" tag beside entries that are not available yet.
class EtiquetaEmBreve : public QWidget {
    Q_OBJECT
public:
    explicit EtiquetaEmBreve(QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
};

}  // namespace portiva
