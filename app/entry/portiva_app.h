#pragma once

#include "core/app_state.h"
#include "widgets/tema.h"

#include <QPointer>
#include <QWidget>

namespace portiva {

class AppController;

// The root of the view tree: gives the controller to every view (AppScope),
// keeps the application theme in step with the controller's choice (a change
// cross-fades over 200 ms without rebuilding anything) and shows the splash
// until the stored state is restored, then the login screen or the shell.
class PortivaApp : public QWidget {
    Q_OBJECT
public:
    enum class Pagina { Splash, Login, Shell };
    Q_ENUM(Pagina)

    explicit PortivaApp(AppController& app, QWidget* parent = nullptr);
    ~PortivaApp() override;

    AppController& app() const { return app_; }
    Pagina pagina() const { return pagina_; }
    QWidget* paginaAtual() const { return atual_; }
    bool temaEmTransicao() const { return !esmaecimento_.isNull(); }

Q_SIGNALS:
    void paginaMudou(portiva::PortivaApp::Pagina pagina);
    // The first frame of a newly shown page has been painted.
    void primeiroQuadro(portiva::PortivaApp::Pagina pagina);

protected:
    void resizeEvent(QResizeEvent*) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void atualizar();
    void mostrar(Pagina p);
    void atualizarTema();

    AppController& app_;
    Pagina pagina_ = Pagina::Splash;
    QPointer<QWidget> atual_;
    bool quadroPendente_ = false;
    bool temaAplicado_ = false;
    Brilho brilho_ = Brilho::Claro;
    // The application style sheet, installed when the shell is first shown.
    bool folhaInstalada_ = false;
    QPointer<QWidget> esmaecimento_;
};

}  // namespace portiva
