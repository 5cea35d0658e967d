#include "entry/portiva_app.h"

#include "core/app_state.h"
#include "core/marcas.h"
#include "screens/abas.h"
#include "screens/login/login_screen.h"
#include "shell/app_scope.h"
#include "shell/app_shell.h"
#include "widgets/estilo.h"
#include "widgets/portiva_logo.h"
#include "widgets/spinner.h"
#include "widgets/tema.h"
#include "widgets/tema_aplicacao.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QStyleHints>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace portiva {

namespace {
Brilho brilhoPara(ThemeMode modo) {
    switch (modo) {
        case ThemeMode::Dark:
            return Brilho::Escuro;
        case ThemeMode::Light:
            return Brilho::Claro;
        case ThemeMode::System:
            break;
    }
    return sistemaEscuro() ? Brilho::Escuro : Brilho::Claro;
}
}  // namespace

namespace {

// Fixed dark page with the logo and an amber busy indicator, in both themes.
class Splash : public QWidget {
public:
    explicit Splash(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("splash"));
        auto* col = new QVBoxLayout(this);
        col->addStretch();
        col->addWidget(new PortivaLogo(260, this), 0, Qt::AlignHCenter);
        col->addSpacing(28);
        col->addWidget(new Spinner(26, 2.6, fixa(cores::amber), this), 0, Qt::AlignHCenter);
        col->addStretch();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), QColor::fromRgba(cores::fundoEscuroFixo));
    }
};

// A picture of the window before a theme change, faded out over the already
// re-themed widgets: every colour moves linearly from old to new while the
// pages keep their state.
class Esmaecimento : public QWidget {
public:
    Esmaecimento(QWidget* raiz, QPixmap antes) : QWidget(raiz), antes_(std::move(antes)) {
        setObjectName(QStringLiteral("esmaecimento-tema"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(raiz->rect());
        anim_.setDuration(Tema::kDuracaoFadeMs);
        anim_.setStartValue(1.0);
        anim_.setEndValue(0.0);
        connect(&anim_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            opacidade_ = v.toDouble();
            update();
        });
        connect(&anim_, &QVariantAnimation::finished, this, &QObject::deleteLater);
        raise();
        show();
        anim_.start();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setOpacity(opacidade_);
        p.drawPixmap(0, 0, antes_);
    }

private:
    QPixmap antes_;
    double opacidade_ = 1.0;
    QVariantAnimation anim_;
};

}  // namespace

PortivaApp::PortivaApp(AppController& app, QWidget* parent) : QWidget(parent), app_(app) {
    setObjectName(QStringLiteral("portiva-app"));
    iniciarRecursos();
    AppScope::definir(this, &app_);
    connect(&app_, &AppController::sessaoMudou, this, &PortivaApp::atualizar);
    connect(&app_, &AppController::temaMudou, this, &PortivaApp::atualizarTema);
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    connect(QGuiApplication::styleHints(), &QStyleHints::colorSchemeChanged, this, &PortivaApp::atualizarTema);
#endif
    atualizarTema();
    marcas::etapa("tema");
    // The splash only while the stored state is being restored: without a
    // stored session that finishes before the first frame, and the login
    // screen is the first page built.
    atualizar();
}

PortivaApp::~PortivaApp() = default;

void PortivaApp::atualizar() {
    atualizarTema();
    const Pagina alvo = !app_.ready() ? Pagina::Splash : app_.isLoggedIn() ? Pagina::Shell : Pagina::Login;
    // The login screen and the shell stay the same instance while shown.
    if (alvo != pagina_ || !atual_) mostrar(alvo);
}

void PortivaApp::mostrar(Pagina p) {
    if (atual_) {
        // Hidden at once (a pending sign-in result sees it is gone), freed after
        // whatever is on the stack now has returned.
        atual_->hide();
        atual_->removeEventFilter(this);
        atual_->deleteLater();
    }
    QWidget* nova = nullptr;
    switch (p) {
        case Pagina::Splash:
            nova = new Splash(this);
            break;
        case Pagina::Login:
            nova = new LoginScreen(app_, this);
            marcas::etapa("tela-login");
            break;
        case Pagina::Shell:
            if (!folhaInstalada_) {
                // Before the shell's widgets exist, so each is polished once.
                folhaInstalada_ = true;
                aplicarTemaNaAplicacao(brilho_);
            }
            nova = new AppShell(app_, fabricasPadrao(), this);
            break;
    }
    pagina_ = p;
    atual_ = nova;
    nova->setGeometry(rect());
    nova->installEventFilter(this);
    quadroPendente_ = true;
    nova->show();
    if (esmaecimento_) esmaecimento_->raise();
    Q_EMIT paginaMudou(p);
}

bool PortivaApp::eventFilter(QObject* o, QEvent* e) {
    if (o == atual_ && e->type() == QEvent::Paint && quadroPendente_) {
        quadroPendente_ = false;
        marcas::etapa("pintura");
        const Pagina p = pagina_;
        // Reported once the paint pass that contains it has finished.
        QTimer::singleShot(0, this, [this, p] { Q_EMIT primeiroQuadro(p); });
    }
    return QWidget::eventFilter(o, e);
}

void PortivaApp::resizeEvent(QResizeEvent*) {
    if (atual_) atual_->setGeometry(rect());
    if (esmaecimento_) esmaecimento_->setGeometry(rect());
}

void PortivaApp::atualizarTema() {
    const Brilho b = brilhoPara(app_.themeMode());
    if (temaAplicado_ && b == brilho_) return;
    const bool animar = temaAplicado_ && isVisible() && width() > 0 && height() > 0;
    QPixmap antes;
    if (animar) antes = grab();  // includes a fade still under way
    temaAplicado_ = true;
    brilho_ = b;
    aplicarTemaNaAplicacao(b, folhaInstalada_);
    if (!animar) return;
    if (esmaecimento_) delete esmaecimento_.data();
    esmaecimento_ = new Esmaecimento(this, std::move(antes));
}

}  // namespace portiva
