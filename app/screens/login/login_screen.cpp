#include "screens/login/login_screen.h"

#include "core/api_client.h"
#include "core/app_state.h"
#include "core/tarefa.h"
#include "screens/login/campo.h"
#include "screens/login/entrada.h"
#include "screens/login/login_comum.h"
#include "widgets/acessibilidade.h"
#include "widgets/barra_rolagem_fina.h"
#include "widgets/botao_enviar.h"
#include "widgets/botao_icone.h"
#include "widgets/botao_pintado.h"
#include "widgets/campo_decorado.h"
#include "widgets/estilo.h"
#include "widgets/icone_widget.h"
#include "widgets/icones.h"
#include "widgets/medidas.h"
#include "widgets/portiva_logo.h"
#include "widgets/tema.h"
#include "widgets/tema_aplicacao.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QRadialGradient>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>
#include <vector>

namespace portiva {

// Shown when the sign-in fails with something other than an ApiException, which brings its own
// message.
const QString LoginScreen::kFalhaGenerica = QStringLiteral("Não foi possível entrar. Tente novamente.");
const QString LoginScreen::kSessaoExpirada = QStringLiteral("Sua sessão expirou. Entre novamente.");

namespace {

using login::comOpacidade;
using login::cor;
using login::iconeFixo;
using login::rotulo;

// The backdrop's radial gradient runs between two near-blacks 13 grey levels
// apart, so what the raster engine computes pixel by pixel (a quarter of the
// first frame's instructions) is a dozen flat rings. They are filled as
// discs instead: each grey level of the gradient's colour table from the
// fraction of the radius where the table reaches it, read once from the
// engine's own table through a one-line strip. A pixel on a ring's edge may
// fall on the neighbouring level (1 in 255).
struct Anel {
    double desde;  // fraction of the gradient's radius
    QColor cor;
};
const std::vector<Anel>& aneisFundo() {
    static const std::vector<Anel> aneis = [] {
        constexpr int n = 1024;  // the raster engine's gradient table
        QImage faixa(n, 1, QImage::Format_RGB32);
        {
            QPainter p(&faixa);
            QLinearGradient g(0.5, 0, n - 0.5, 0);  // pixel x at x / (n - 1) of the way
            g.setColorAt(0, cor(cores::loginCampo));
            g.setColorAt(1, cor(cores::fundoEscuroFixo));
            p.fillRect(faixa.rect(), g);
        }
        const auto* px = reinterpret_cast<const QRgb*>(faixa.constScanLine(0));
        std::vector<Anel> a{{0.0, QColor::fromRgb(px[0])}};
        for (int i = 1; i < n; ++i)
            if (px[i] != px[i - 1]) a.push_back({(i - 0.5) / (n - 1), QColor::fromRgb(px[i])});
        return a;
    }();
    return aneis;
}

// A notice's box: a rounded fill with a thin border, painted.
class CaixaAviso : public QWidget {
public:
    CaixaAviso(QColor fundo, QColor borda, QWidget* pai) : QWidget(pai), fundo_(fundo), borda_(borda) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(borda_, 1));
        p.setBrush(fundo_);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), raio::padrao, raio::padrao);
    }

private:
    QColor fundo_, borda_;
};

// A notice inside `aviso` (with a gap below it): the box in colour `c` (fill
// and border at those opacities) and its icon; the texts go into the row
// returned, whose parent is the box.
QHBoxLayout* caixaDeAviso(QWidget* aviso, const QString& nome, QRgb c, double fundo, double borda, const QString& icone,
                          QRgb corIcone) {
    auto* externo = new QVBoxLayout(aviso);
    externo->setContentsMargins(0, 0, 0, 16);
    auto* caixa = new CaixaAviso(comOpacidade(c, fundo), comOpacidade(c, borda), aviso);
    caixa->setObjectName(nome);
    externo->addWidget(caixa);
    auto* l = new QHBoxLayout(caixa);
    l->setContentsMargins(14, 12, 14, 12);
    l->setSpacing(espaco::medio);
    l->addWidget(iconeFixo(icone, QStringLiteral("rounded"), corIcone, 20, caixa), 0, Qt::AlignTop);
    return l;
}

// A light check of the shape: some text, one @, some text, a dot, some text, with no spaces. A
// second @ fails, and so does a domain without a dot. The pattern is compiled on first use and
// shared from then on.
const QRegularExpression& padraoEmail() {
    static const QRegularExpression re(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
    return re;
}

}  // namespace

// -------------------------------------------------------------- LoginScreen

LoginScreen::LoginScreen(AppController& app, QWidget* parent) : QWidget(parent), app_(app) {
    setObjectName(QStringLiteral("tela-login"));
    iniciarRecursos();
    QPalette pal = palette();
    pal.setColor(QPalette::Window, cor(cores::fundoEscuroFixo));
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);

    rolagem_ = new QScrollArea(this);
    rolagem_->setFrameShape(QFrame::NoFrame);
    rolagem_->setWidgetResizable(true);
    rolagem_->setFocusPolicy(Qt::NoFocus);
    rolagem_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rolagem_->setVerticalScrollBar(new BarraRolagemFina(QColor::fromRgba(cores::loginBarraRolagem), rolagem_));
    rolagem_->setAutoFillBackground(false);
    rolagem_->viewport()->setAutoFillBackground(false);
    arrastarParaRolar(rolagem_);

    auto* conteudo = new QWidget;
    conteudo->setAutoFillBackground(false);
    auto* linha = new QHBoxLayout(conteudo);
    linha->setContentsMargins(24, 0, 24, 0);
    coluna_ = new QWidget(conteudo);
    linha->addStretch(1);
    linha->addWidget(coluna_);  // width set on resize: up to 440, centred
    linha->addStretch(1);
    // An invisible strut keeps the column at least 85 % of the window tall
    // without capping what the column itself needs (it scrolls beyond that).
    altura_ = new QWidget(conteudo);
    altura_->setFixedWidth(0);
    linha->addWidget(altura_);
    rolagem_->setWidget(conteudo);
    conteudo->setAutoFillBackground(false);  // setWidget turned it on

    auto* col = new QVBoxLayout(coluna_);
    col->setContentsMargins(0, 24, 0, 24);
    col->setSpacing(0);
    col->addStretch(1);

    auto* logo = new PortivaLogo(300, coluna_);
    col->addWidget(logo, 0, Qt::AlignHCenter);
    col->addSpacing(28);

    auto* titulo = rotulo(QStringLiteral("Bem-vindo de volta!"), AppText::fonte(tipo::tituloPagina, QFont::DemiBold),
                          Qt::white, coluna_);
    titulo->setAlignment(Qt::AlignCenter);
    col->addWidget(titulo);
    col->addSpacing(6);
    auto* subtitulo = rotulo(QStringLiteral("Faça login para continuar"), AppText::fonte(tipo::subtitulo),
                             cor(cores::loginCinza), coluna_);
    subtitulo->setAlignment(Qt::AlignCenter);
    col->addWidget(subtitulo);
    col->addSpacing(20);

    // The notices' place: as tall as a one-line notice even when empty, so
    // the fields stay where they are when one appears.
    avisos_ = new QWidget(coluna_);
    avisos_->setObjectName(QStringLiteral("avisos-login"));
    auto* colAvisos = new QVBoxLayout(avisos_);
    colAvisos->setContentsMargins(0, 0, 0, 0);
    colAvisos->setSpacing(0);

    // The session-expired notice, in the info style, until the next attempt.
    sessaoExpirada_ = new QWidget(avisos_);
    sessaoExpirada_->setObjectName(QStringLiteral("aviso-sessao-expirada"));
    {
        QHBoxLayout* l = caixaDeAviso(sessaoExpirada_, QStringLiteral("aviso-sessao-caixa"), cores::azul, 0.16, 0.55,
                                      QStringLiteral("info_outline"), cores::loginInfoIcone);
        QWidget* caixa = l->parentWidget();
        auto* texto = rotulo(kSessaoExpirada, AppText::fonte(tipo::corpoMenor), cor(cores::loginInfoTexto), caixa);
        texto->setObjectName(QStringLiteral("aviso-sessao-mensagem"));
        texto->setWordWrap(true);
        definirPapel(texto, QAccessible::AlertMessage);
        l->addWidget(texto, 1);
    }
    sessaoExpirada_->setVisible(app_.saiuPorExpiracao());
    colAvisos->addWidget(sessaoExpirada_);

    // Error banner (with its own gap below)
    banner_ = new QWidget(avisos_);
    banner_->setObjectName(QStringLiteral("erro-login"));
    {
        QHBoxLayout* l = caixaDeAviso(banner_, QStringLiteral("erro-login-caixa"), cores::erro, 0.12, 0.5,
                                      QStringLiteral("error_outline"), cores::loginErroIcone);
        QWidget* caixa = l->parentWidget();
        auto* textos = new QVBoxLayout;
        textos->setSpacing(espaco::minimo);
        bannerMensagem_ = rotulo(QString(), AppText::fonte(tipo::corpoMenor), cor(cores::loginErroTexto), caixa);
        bannerMensagem_->setObjectName(QStringLiteral("erro-login-mensagem"));
        bannerMensagem_->setWordWrap(true);
        bannerMensagem_->setTextInteractionFlags(Qt::TextSelectableByMouse);
        definirPapel(bannerMensagem_, QAccessible::AlertMessage);
        bannerDetalhe_ =
            rotulo(QString(), AppText::fonte(tipo::detalhe), comOpacidade(cores::loginErroTexto, 0.7), caixa);
        bannerDetalhe_->setObjectName(QStringLiteral("erro-login-detalhe"));
        bannerDetalhe_->setWordWrap(true);
        bannerDetalhe_->setTextInteractionFlags(Qt::TextSelectableByMouse);
        textos->addWidget(bannerMensagem_);
        textos->addWidget(bannerDetalhe_);
        l->addLayout(textos, 1);
    }
    banner_->hide();
    colAvisos->addWidget(banner_);
    colAvisos->addStretch(1);
    col->addWidget(avisos_);

    // Fields
    email_ = new login::Campo(QStringLiteral("E-mail"), QStringLiteral("Digite seu e-mail"),
                              QStringLiteral("mail_outline"), coluna_);
    email_->entrada()->setObjectName(QStringLiteral("campo-email"));
    email_->mensagem()->setObjectName(QStringLiteral("campo-email-erro"));
    email_->entrada()->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);
    col->addWidget(email_);
    col->addSpacing(4);

    senha_ = new login::Campo(QStringLiteral("Senha"), QStringLiteral("Digite sua senha"),
                              QStringLiteral("lock_outline"), coluna_);
    senha_->entrada()->setObjectName(QStringLiteral("campo-senha"));
    senha_->mensagem()->setObjectName(QStringLiteral("campo-senha-erro"));
    senha_->entrada()->setEchoMode(QLineEdit::Password);
    senha_->entrada()->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    // Reached with Tab (a button's rule); a click leaves the caret in the password.
    olho_ = new BotaoIcone(QStringLiteral("visibility_off_rounded"), 20, fixa(cores::loginDica),
                           QStringLiteral("Mostrar senha"), senha_);
    olho_->setObjectName(QStringLiteral("btn-mostrar-senha"));
    olho_->setLado(32);
    senha_->adicionarAoFim(olho_);
    connect(olho_, &QAbstractButton::clicked, this, [this] {
        ocultarSenha_ = !ocultarSenha_;
        atualizarOlho();
    });
    atualizarOlho();
    col->addWidget(senha_);
    col->addSpacing(12);

    // The form's main button, full width; busy, a black indicator in place of its text.
    botao_ = new BotaoEnviar(QStringLiteral("Entrar"), QString(), false, coluna_);
    BotaoPintado::Estilo estilo = botao_->estilo();
    estilo.fonte = AppText::fonte(tipo::tituloCartao, QFont::Bold);
    estilo.indicadorSozinho = 22;
    botao_->setEstilo(estilo);
    botao_->setFixedHeight(54);
    botao_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    botao_->setObjectName(QStringLiteral("btn-entrar"));
    botao_->setAoPressionar([this] { submit(); });
    col->addWidget(botao_);
    col->addSpacing(12);

    // Server section
    {
        BotaoPintado::Estilo e;
        e.frente = fixa(cores::loginCinza);
        e.raio = raio::realce;
        e.padX = 10;
        e.padY = 6;
        e.fonte = AppText::fonte(tipo::nota);
        e.tamanhoIcone = 16;
        alternarServidor_ = new BotaoPintado(QStringLiteral("Servidor"), QStringLiteral("dns_rounded"), e, coluna_);
    }
    alternarServidor_->setObjectName(QStringLiteral("btn-servidor"));
    connect(alternarServidor_, &QAbstractButton::clicked, this, [this] { setMostrarServidor(!mostrarServidor_); });
    col->addWidget(alternarServidor_, 0, Qt::AlignHCenter);

    secaoServidor_ = new QWidget(coluna_);
    {
        auto* l = new QVBoxLayout(secaoServidor_);
        l->setContentsMargins(0, 8, 0, 0);
        l->setSpacing(espaco::medio);
        servidor_ = new login::Campo(QStringLiteral("Endereço do servidor (SystemTarvo)"), app_.defaultBaseUrl(),
                                     QStringLiteral("link"), secaoServidor_);
        servidor_->entrada()->setObjectName(QStringLiteral("campo-servidor"));
        servidor_->mensagem()->setObjectName(QStringLiteral("campo-servidor-erro"));
        servidor_->entrada()->setInputMethodHints(Qt::ImhUrlCharactersOnly | Qt::ImhNoAutoUppercase);
        servidor_->entrada()->setText(app_.baseUrl());
        l->addWidget(servidor_);
        avisoHttps_ = new QWidget(secaoServidor_);
        avisoHttps_->setObjectName(QStringLiteral("aviso-https"));
        auto* la = new QHBoxLayout(avisoHttps_);
        la->setContentsMargins(4, 0, 0, 0);
        la->setSpacing(espaco::pequeno);
        la->addWidget(
            iconeFixo(QStringLiteral("warning_amber"), QStringLiteral("rounded"), cores::amber, 16, avisoHttps_), 0,
            Qt::AlignTop);
        auto* texto =
            rotulo(textos::kEnderecoSemHttps, AppText::fonte(tipo::legenda), cor(cores::loginCinza), avisoHttps_);
        texto->setWordWrap(true);
        la->addWidget(texto, 1);
        // Keeps its room while hidden: the warning never moves what is below.
        QSizePolicy sp = avisoHttps_->sizePolicy();
        sp.setRetainSizeWhenHidden(true);
        avisoHttps_->setSizePolicy(sp);
        l->addWidget(avisoHttps_);
    }
    connect(servidor_->entrada(), &QLineEdit::textChanged, this, &LoginScreen::atualizarAvisoHttps);
    atualizarAvisoHttps();
    col->addWidget(secaoServidor_);
    setMostrarServidor(false);
    col->addSpacing(24);

    // Footer
    {
        auto* rodape = new QWidget(coluna_);
        auto* l = new QHBoxLayout(rodape);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(0);
        l->addStretch();
        l->addWidget(iconeFixo(QStringLiteral("bolt"), QStringLiteral("rounded"), cores::amber, 18, rodape));
        l->addSpacing(6);
        l->addWidget(
            rotulo(QStringLiteral("Feito pela "), AppText::fonte(tipo::assinatura), cor(cores::loginCinza), rodape));
        l->addWidget(rotulo(QStringLiteral("Tarvo"), AppText::fonte(tipo::assinatura, QFont::DemiBold),
                            cor(cores::amber), rodape));
        l->addStretch();
        col->addWidget(rodape);
    }
    col->addStretch(1);

    // Keyboard: e-mail moves on to the password; Enter in the password submits.
    connect(email_->entrada(), &QLineEdit::returnPressed, this,
            [this] { senha_->entrada()->setFocus(Qt::TabFocusReason); });
    connect(senha_->entrada(), &QLineEdit::returnPressed, this, &LoginScreen::submit);
    connect(servidor_->entrada(), &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
}

// The icon shows how the password is now, while the tooltip and accessible name say what the click
// will do: hidden, it shows the crossed-out eye and reads "Mostrar senha".
void LoginScreen::atualizarOlho() {
    senha_->entrada()->setEchoMode(ocultarSenha_ ? QLineEdit::Password : QLineEdit::Normal);
    olho_->setIcone(ocultarSenha_ ? QStringLiteral("visibility_off_rounded") : QStringLiteral("visibility_rounded"));
    olho_->setAccessibleName(ocultarSenha_ ? QStringLiteral("Mostrar senha") : QStringLiteral("Ocultar senha"));
    olho_->setToolTip(olho_->accessibleName());
}

void LoginScreen::atualizarAvisoHttps() {
    avisoHttps_->setVisible(enderecoSemHttps(servidor_->entrada()->text()));
}

// Hiding the section does not clear the address: submit still passes it on, and validar skips its
// check while it is out of sight.
void LoginScreen::setMostrarServidor(bool valor) {
    mostrarServidor_ = valor;
    alternarServidor_->setText(valor ? QStringLiteral("Ocultar servidor") : QStringLiteral("Servidor"));
    secaoServidor_->setVisible(valor);
}

// The single switch between idle and busy. It locks the three entries and the eye, so what the
// user sees stays what was sent, and unlocks them when the attempt ends.
void LoginScreen::setCarregando(bool valor) {
    carregando_ = valor;
    if (valor) sessaoExpirada_->hide();  // a new attempt: the old reason no longer holds
    for (auto* c : {email_, senha_, servidor_}) c->entrada()->setEnabled(!valor);
    olho_->setEnabled(!valor);
    botao_->setEnviando(valor);
    botao_->setAccessibleDescription(valor ? QStringLiteral("Entrando") : QString());
    // Sent last, so a receiver finds the flag and the widgets already in their new state.
    Q_EMIT carregandoMudou(valor);
}

// Shows the banner for a message and, below it, the technical detail if there is one. Without a
// message the banner is hidden even if a detail is given; submit passes two empty values to clear
// it before a new attempt.
void LoginScreen::setErro(std::optional<QString> erro, std::optional<QString> detalhe) {
    erro_ = std::move(erro);
    erroDetalhe_ = std::move(detalhe);
    bannerMensagem_->setText(erro_.value_or(QString()));
    bannerDetalhe_->setText(erroDetalhe_ ? QStringLiteral("Detalhe técnico: ") + *erroDetalhe_ : QString());
    bannerDetalhe_->setVisible(erroDetalhe_.has_value());
    banner_->setVisible(erro_.has_value());
    // Must come after the banner is shown: isVisible() is true only when the parents are visible
    // too, so asked earlier it would leave the detail out of the announcement.
    if (erro_)
        anunciar(bannerMensagem_,
                 bannerDetalhe_->isVisible() ? *erro_ + QStringLiteral(". ") + bannerDetalhe_->text() : *erro_);
}

// Checks every field before returning instead of stopping at the first error, so the user sees all
// the messages at once. Each setErro also runs without an error, which removes the message of an
// earlier attempt.
bool LoginScreen::validar() {
    const QString email = email_->entrada()->text().trimmed();
    std::optional<QString> erroEmail;
    if (email.isEmpty())
        erroEmail = QStringLiteral("Informe seu e-mail");
    else if (!padraoEmail().match(email).hasMatch())
        erroEmail = QStringLiteral("Informe um e-mail válido");
    email_->setErro(erroEmail);

    std::optional<QString> erroSenha;
    // Not trimmed, unlike the e-mail: spaces may be part of a password, so one made only of spaces
    // passes this check.
    if (senha_->entrada()->text().isEmpty()) erroSenha = QStringLiteral("Informe sua senha");
    senha_->setErro(erroSenha);

    std::optional<QString> erroServidor;
    // Checked only while the section is open, since a message inside a hidden section would stop
    // the sign-in without telling the user why.
    if (mostrarServidor_ && servidor_->entrada()->text().trimmed().isEmpty())
        erroServidor = QStringLiteral("Informe o endereço do servidor");
    servidor_->setErro(erroServidor);

    return !erroEmail && !erroSenha && !erroServidor;
}

void LoginScreen::submit() {
    if (carregando_) return;  // one sign-in at a time
    if (QWidget* foco = QApplication::focusWidget(); foco && isAncestorOf(foco)) foco->clearFocus();
    if (!validar()) {
        // The first field in error takes the focus, so the keyboard and a
        // reader are where the fix is.
        for (auto* c : {email_, senha_, servidor_})
            if (c->erro() && c->isVisibleTo(this)) {
                c->entrada()->setFocus(Qt::OtherFocusReason);
                break;
            }
        return;
    }
    setCarregando(true);
    setErro(std::nullopt, std::nullopt);
    semAguardar(entrar(email_->entrada()->text(), senha_->entrada()->text(), servidor_->entrada()->text()),
                "login: entrar");
}

QCoro::Task<> LoginScreen::entrar(QString email, QString senha, QString servidor) {
    QPointer<LoginScreen> self(this);
    std::optional<QString> erro, detalhe;
    try {
        co_await app_.login(std::move(email), std::move(senha), std::move(servidor));
    } catch (const ApiException& e) {
        erro = e.mensagem;
        detalhe = e.detalhe;
    } catch (...) {
        erro = kFalhaGenerica;
    }
    // After a successful sign-in the root has already taken this page away.
    if (!self || !self->isVisible()) co_return;
    if (erro) self->setErro(erro, detalhe);
    self->setCarregando(false);
    // Back in the password (the fields were disabled while it ran), the way
    // to try again; the banner has been announced.
    if (erro && !QApplication::focusWidget() && self->window()->isActiveWindow())
        self->senha_->entrada()->setFocus(Qt::OtherFocusReason);
}

void LoginScreen::resizeEvent(QResizeEvent*) {
    rolagem_->setGeometry(rect());
    // A window 800 tall makes the content at least 680 tall, and the stretches in the column
    // centre the form within it.
    altura_->setMinimumHeight(qRound(height() * 0.85));
    // The 48 is the two side margins of 24. If the scroll bar asks for 10, a window 1000 wide
    // gives 942, capped at 440, and one 400 wide gives 342. A window narrower than margins and bar
    // gives 0, not a negative width.
    const int largura = qBound(0, width() - 48 - rolagem_->verticalScrollBar()->sizeHint().width(), 440);
    coluna_->setFixedWidth(largura);
    // Measured with the session notice at the new width, gap below included, whether or not it is
    // showing, because narrower columns can make its text wrap and need more room.
    avisos_->setMinimumHeight(sessaoExpirada_->heightForWidth(largura));
}

void LoginScreen::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // The focus goes to the e-mail on the first show only; when the page is shown again, the
    // user's own choice of field is left alone.
    if (focoInicial_) return;
    focoInicial_ = true;
    email_->entrada()->setFocus(Qt::OtherFocusReason);
}

void LoginScreen::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    // Radial backdrop centred at (0, -0.6) of the alignment space, radius 1.4 × the shorter side.
    const QPointF centro(r.center().x(), r.center().y() - 0.6 * r.height() / 2);
    const double raio = 1.4 * qMin(r.width(), r.height());
    const QRect parte = e->rect() & rect();
    if (qint64(parte.width()) * parte.height() * 16 < qint64(width()) * height()) {
        // A small part (a field's cursor, a focus frame): the gradient costs
        // its area, where the rings below cost their outlines.
        QRadialGradient fundo(centro, raio);
        fundo.setColorAt(0, cor(cores::loginCampo));
        fundo.setColorAt(1, cor(cores::fundoEscuroFixo));
        p.fillRect(parte, fundo);
    } else {
        // The distances from the centre the part spans (a pixel more each
        // side for a fractional scale's rounded-out clip): only its rings.
        const QRectF q = QRectF(parte.adjusted(-1, -1, 1, 1)) & r;
        const double dx = qMax(qMax(q.left() - centro.x(), centro.x() - q.right()), 0.0);
        const double dy = qMax(qMax(q.top() - centro.y(), centro.y() - q.bottom()), 0.0);
        const double perto = std::hypot(dx, dy);
        const double longe = std::hypot(qMax(centro.x() - q.left(), q.right() - centro.x()),
                                        qMax(centro.y() - q.top(), q.bottom() - centro.y()));
        const std::vector<Anel>& aneis = aneisFundo();
        // The ring the farthest point is in fills the part; each inner one
        // is painted over it once (the innermost a disc), aliased as the
        // gradient's own pixels are.
        size_t fora = 0;
        while (fora + 1 < aneis.size() && aneis[fora + 1].desde * raio <= longe) ++fora;
        p.fillRect(r, aneis[fora].cor);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(Qt::NoPen);
        for (size_t i = fora; i >= 1 && aneis[i].desde * raio > perto; --i) {
            QPainterPath anel;  // odd-even: the disc less the next one in
            anel.addEllipse(centro, aneis[i].desde * raio, aneis[i].desde * raio);
            if (i >= 2) anel.addEllipse(centro, aneis[i - 1].desde * raio, aneis[i - 1].desde * raio);
            p.setBrush(aneis[i - 1].cor);
            p.drawPath(anel);
        }
    }
    p.setRenderHint(QPainter::Antialiasing);

    auto brilho = [&p](const QRectF& caixa) {
        QRadialGradient g(caixa.center(), caixa.width() / 2);
        g.setColorAt(0, comOpacidade(cores::amber, 0.30));
        g.setColorAt(1, comOpacidade(cores::amber, 0.0));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(caixa);
    };
    brilho(QRectF(r.width() - 220 + 80, -80, 220, 220));
    brilho(QRectF(-100, r.height() - 260 + 100, 260, 260));
}

}  // namespace portiva
