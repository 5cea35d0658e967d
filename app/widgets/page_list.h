#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

#include <exception>
#include <functional>
#include <optional>
#include <utility>

namespace portiva {

// Vertical list of a page's sections, always draggable with the mouse: a drag
// past the top pulls (pull-to-refresh) even when the content is short.
class PageList : public QScrollArea {
    Q_OBJECT
public:
    explicit PageList(const QList<QWidget*>& itens = {}, QWidget* parent = nullptr);
    void adicionar(QWidget* item);
    QVBoxLayout* lista() const { return lista_; }

    static constexpr double kLimiarPuxar = 64;  // logical pixels of pull that trigger a refresh

Q_SIGNALS:
    void puxando(double distancia);  // 0 when released
    void puxou();                    // released beyond kLimiarPuxar

protected:
    bool viewportEvent(QEvent* e) override;

private:
    QVBoxLayout* lista_;
    QPoint inicio_;
    int valorInicial_ = 0;
    bool pressionado_ = false, arrastando_ = false;
    double puxao_ = 0;
};

}  // namespace portiva
