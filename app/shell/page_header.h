#pragma once

#include "shell/alert_bell.h"
#include "shell/atalho_cabecalho.h"
#include "widgets/botao_icone.h"
#include "widgets/rotulo.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QHBoxLayout;

namespace portiva {

// The page header: leading menu or back control, title and subtitle,
// page actions, then the IoT shortcut, the monitor and the bell.
class PageHeader : public QWidget {
    Q_OBJECT
public:
    enum class Controle { Nenhum, Menu, Voltar };

    PageHeader(const QString& titulo, const QString& subtitulo, std::function<void()> onMenu = {},
               const QList<QWidget*>& acoes = {}, bool mostrarAlertas = true, QWidget* parent = nullptr);

    // A page action, after the ones given at construction (before the IoT shortcut and the bell).
    void adicionarAcao(QWidget* acao);
    void setTitulo(const QString& titulo);
    void setSubtitulo(const QString& subtitulo);
    QString titulo() const;
    QString subtitulo() const;
    Controle controle() const;
    bool mostrarAlertas() const { return mostrarAlertas_; }
    AlertBell* sino() const { return sino_; }
    AtalhoCabecalho* atalhoIot() const { return iot_; }
    AtalhoCabecalho* atalhoMonitor() const { return monitor_; }

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void atualizarControles();

    std::function<void()> onMenu_;
    QHBoxLayout* acoes_ = nullptr;
    bool mostrarAlertas_;
    BotaoIcone* menu_;
    BotaoIcone* voltar_;
    Rotulo* titulo_;
    Rotulo* subtitulo_;
    AtalhoCabecalho* iot_ = nullptr;
    AtalhoCabecalho* monitor_ = nullptr;
    AlertBell* sino_ = nullptr;
    QPointer<QWidget> janela_;
};

}  // namespace portiva
