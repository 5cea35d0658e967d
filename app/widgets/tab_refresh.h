#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QScrollArea>
#include <QWidget>

#include <exception>
#include <functional>
#include <optional>
#include <utility>

namespace portiva {

// A tab page's reload counter: the shell increments it, the page reloads.
class ContadorRecarga : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    int valor() const { return valor_; }
    void incrementar() { Q_EMIT mudou(++valor_); }

Q_SIGNALS:
    void mudou(int valor);

private:
    int valor_ = 0;
};

// Ties a page's `reload` to its reload signal for as long as the page lives;
// the connection goes away with the page.
class TabRefresh : public QObject {
public:
    template <typename Emissor, typename Sinal>
    TabRefresh(Emissor* emissor, Sinal sinal, QWidget* tela, std::function<void()> reload)
        : QObject(tela), reload_(std::move(reload)) {
        if (emissor) QObject::connect(emissor, sinal, this, [this] { disparar(); });
    }
    TabRefresh(ContadorRecarga* contador, QWidget* tela, std::function<void()> reload)
        : TabRefresh(contador, &ContadorRecarga::mudou, tela, std::move(reload)) {}

private:
    void disparar() {
        if (reload_) reload_();
    }
    std::function<void()> reload_;
};

}  // namespace portiva
