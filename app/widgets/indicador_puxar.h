#pragma once

#include <QCoroTask>
#include <QObject>

#include <functional>

class QWidget;

namespace portiva {

class PageList;
class Spinner;

// The pull-to-refresh indicator of a page: an amber disc with a spinner,
// centred at the top of `hospedeiro`, following a PageList's pull (at most
// 96 px down) and held in place while the refresh it starts runs.
class IndicadorPuxar : public QObject {
    Q_OBJECT
public:
    explicit IndicadorPuxar(QWidget* hospedeiro);

    Spinner* spinner() const { return spinner_; }
    bool atualizando() const { return atualizando_; }

    // Pulling `lista` moves the indicator; letting go beyond the threshold
    // runs `aoPuxar`.
    void acompanhar(PageList* lista, std::function<void()> aoPuxar);
    // Runs `atualizar` with the indicator shown until it ends, failing or
    // not; nothing while a refresh already runs or without `atualizar`.
    QCoro::Task<> executar(std::function<QCoro::Task<>()> atualizar);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // The indicator's lower edge `distancia` px from the top; hidden at 0.
    void posicionar(double distancia);

    QWidget* hospedeiro_;
    Spinner* spinner_;
    bool atualizando_ = false;
};

}  // namespace portiva
