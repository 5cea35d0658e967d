/*
 * Shows the signed-in user's profile, with name, e-mail, job title and photo editable and the
 * account data read only. The constructor builds the widgets, then acompanharUsuario() fills in
 * what follows the session and runs again whenever the user changes. salvar() and trocarFoto() are
 * coroutines that send to the server and pass the user it returns to the controller. Each has its
 * own flag against a second run, so saving and sending a photo do not block one another. The tab
 * may be closed while either waits, so both go through QPointers afterwards.
 */
#include "screens/configuracoes/perfil_tab.h"

#include "core/app_state.h"
#include "core/config_service.h"
#include "core/tarefa.h"
#include "models/texto.h"
#include "shell/user_avatar.h"
#include "widgets/app_card.h"
#include "widgets/aviso_formulario.h"
#include "widgets/barra_mensagens.h"
#include "widgets/botao_enviar.h"
#include "widgets/botao_pintado.h"
#include "widgets/campo_decorado.h"
#include "widgets/card_title.h"
#include "widgets/escolher_arquivo.h"
#include "widgets/estilo.h"
#include "widgets/icone_widget.h"
#include "widgets/medidas.h"
#include "widgets/rotulo.h"
#include "widgets/spinner.h"
#include "widgets/tema.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpression>
#include <QTextBoundaryFinder>
#include <QVBoxLayout>

namespace portiva {

namespace {

constexpr int kRaioAvatar = 34;

// A `maximo` of 0 sets no limit, as for the institution and the password.
QLineEdit* novoCampo(const QString& texto, const QString& nome, int maximo) {
    auto* e = new QLineEdit(texto);
    e->setObjectName(nome);
    if (maximo > 0) limitarCaracteres(e, maximo);
    return e;
}

// The dark veil over the avatar while a photo is on its way, with a spinner.
class VeuFoto : public QWidget {
public:
    explicit VeuFoto(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("veu-foto"));
        setAccessibleName(QStringLiteral("Enviando foto"));
        // The veil is only a picture: clicks go through it to what lies below.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* l = new QVBoxLayout(this);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(new Spinner(22, 2.5, fixa(cores::amber)), 0, Qt::AlignCenter);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor veu = QColor::fromRgba(cores::preto);
        // 0x99 is 153 of 255, an opacity of 60%, so the avatar stays visible underneath.
        veu.setAlpha(0x99);
        p.setPen(Qt::NoPen);
        p.setBrush(veu);
        // The veil has the avatar's square geometry, so this ellipse is a circle of the same
        // diameter.
        p.drawEllipse(QRectF(rect()));
    }
};

// An absent value becomes an empty text, which LinhaConta::setValor() takes as a reason to hide
// the line.
QString texto(const std::optional<QString>& v) {
    return v.value_or(QString());
}

}  // namespace

// ---------------------------------------------------------------- LinhaConta

LinhaConta::LinhaConta(const QString& icone, const QString& rotulo, QWidget* parent) : QWidget(parent) {
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 6, 0, 6);
    l->setSpacing(espaco::amplo);
    l->addWidget(new IconeWidget(icone, 20, papel(&AppPalette::muted)), 0, Qt::AlignVCenter);
    auto* coluna = new QVBoxLayout;
    coluna->setSpacing(espaco::colado);
    auto* r = new Rotulo(rotulo, AppText::muted(tipo::legenda), papel(&AppPalette::muted));
    r->setObjectName(QStringLiteral("rotulo"));
    coluna->addWidget(r);
    valor_ = new Rotulo(QString(), AppText::strong(tipo::corpoMaior), papel(&AppPalette::text));
    valor_->setObjectName(QStringLiteral("valor"));
    valor_->setWordWrap(true);
    // Lets the user select and copy the value.
    valor_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    coluna->addWidget(valor_);
    l->addLayout(coluna, 1);
    setAccessibleName(rotulo);
    // Hidden until setValor() brings a text, so a line without data never appears as a bare label.
    setHidden(true);
}

// Works in both directions: an empty value hides the line and a later one brings it back. The
// value is also given as the accessible description, next to the label as name.
void LinhaConta::setValor(const QString& valor) {
    valor_->setText(valor);
    setAccessibleDescription(valor);
    setHidden(valor.isEmpty());
}

QString LinhaConta::valor() const {
    return valor_->text();
}

// ---------------------------------------------------------------- PerfilTab

PerfilTab::PerfilTab(AppController& app, QWidget* parent) : PageList({}, parent), app_(&app) {
    setObjectName(QStringLiteral("aba-perfil"));
    const std::optional<Usuario>& u = app.usuario();

    // Personal information.
    pessoais_ = cartaoComTitulo(QStringLiteral("card-informacoes-pessoais"), QStringLiteral("Informações Pessoais"));
    QVBoxLayout* c = pessoais_->corpo();

    auto* topo = new QHBoxLayout;
    topo->setSpacing(espaco::grande);
    // Avatar and veil lie on top of each other in this fixed square, 2 × 34 = 68 pixels wide, with
    // no layout to separate them.
    auto* lugarAvatar = new QWidget;
    lugarAvatar->setFixedSize(2 * kRaioAvatar, 2 * kRaioAvatar);
    avatar_ = new UserAvatar(u ? u->nome : QString(), u ? u->foto : std::nullopt, kRaioAvatar, lugarAvatar);
    avatar_->setObjectName(QStringLiteral("avatar-perfil"));
    // Created after the avatar, so it is stacked above it.
    veu_ = new VeuFoto(lugarAvatar);
    veu_->setGeometry(0, 0, 2 * kRaioAvatar, 2 * kRaioAvatar);
    veu_->hide();
    topo->addWidget(lugarAvatar, 0, Qt::AlignVCenter);
    auto* coluna = new QVBoxLayout;
    coluna->setSpacing(espaco::colado);
    nomeTopo_ =
        new Rotulo(QString(), AppText::title(tipo::tituloFolha), papel(&AppPalette::text), Rotulo::Ajuste::Corta);
    nomeTopo_->setObjectName(QStringLiteral("perfil-nome-topo"));
    coluna->addWidget(nomeTopo_);
    emailTopo_ = new Rotulo(QString(), AppText::muted(tipo::nota), papel(&AppPalette::muted), Rotulo::Ajuste::Corta);
    emailTopo_->setObjectName(QStringLiteral("perfil-email-topo"));
    coluna->addWidget(emailTopo_);
    coluna->addSpacing(espaco::minimo);
    // Dark amber on light; on the dark surface it would be unreadable, so the
    // dialogs' text-button colour (amber) takes over there.
    BotaoPintado::Estilo e = estiloBotaoTexto();
    // Without padding the button's content starts flush with the name and e-mail above it.
    e.padX = 0;
    e.padY = 0;
    e.tamanhoIcone = 18;
    e.fonte = AppText::fonte(tipo::corpo, QFont::Bold);
    alterarFoto_ = new BotaoPintado(QStringLiteral("Alterar foto"), QStringLiteral("photo_camera_outlined"), e);
    alterarFoto_->setObjectName(QStringLiteral("btn-alterar-foto"));
    connect(alterarFoto_, &QAbstractButton::clicked, this, [this] { semAguardar(trocarFoto(), "perfil: trocarFoto"); });
    coluna->addWidget(alterarFoto_, 0, Qt::AlignLeft);
    topo->addLayout(coluna, 1);
    c->addLayout(topo);
    c->addSpacing(20);

    auto* campos = new QVBoxLayout;
    campos->setSpacing(espaco::amplo);
    // Name, e-mail and job title are filled from the user only here. acompanharUsuario() leaves
    // them alone, so a session update does not wipe what is being typed.
    nome_ = novoCampo(u ? u->nome : QString(), QStringLiteral("perfil-nome"), kMaxNome);
    campos->addWidget(decoracaoCampo(nome_, QStringLiteral("Nome completo"), QStringLiteral("person_outline_rounded")));
    email_ = novoCampo(u ? u->email : QString(), QStringLiteral("perfil-email"), kMaxEmail);
    email_->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText);
    campos->addWidget(decoracaoCampo(email_, QStringLiteral("E-mail"), QStringLiteral("mail_outline_rounded")));
    cargo_ = novoCampo(u ? texto(u->cargo) : QString(), QStringLiteral("perfil-cargo"), kMaxCargo);
    campos->addWidget(decoracaoCampo(cargo_, QStringLiteral("Cargo"), QStringLiteral("badge_outlined")));
    // Disabled because the institution cannot be edited here. acompanharUsuario() sets its text
    // and completes the object name with the company's.
    instituicao_ = novoCampo(QString(), QStringLiteral("instituicao-"), 0);
    instituicao_->setEnabled(false);
    campos->addWidget(decoracaoCampo(instituicao_, QStringLiteral("Instituição"), QStringLiteral("apartment_rounded")));
    senha_ = novoCampo(QString(), QStringLiteral("perfil-senha-atual"), 0);
    senha_->setEchoMode(QLineEdit::Password);
    senha_->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText |
                                Qt::ImhNoAutoUppercase);
    // 8226 is the code point of the bullet (U+2022), which stands for each typed character.
    senha_->setStyleSheet(
        QStringLiteral("QLineEdit { background: transparent; border: none; lineedit-password-character: 8226; }"));
    campoSenha_ = decoracaoCampo(senha_, QStringLiteral("Senha atual (para alterar o e-mail)"),
                                 QStringLiteral("lock_outline_rounded"));
    // Needed only for another e-mail, so it stays hidden until emailMudou() says the typed one
    // differs.
    campoSenha_->setHidden(true);
    campos->addWidget(campoSenha_);
    c->addLayout(campos);

    auto* lugarAvisos = new QWidget;
    avisos_ = new QVBoxLayout(lugarAvisos);
    avisos_->setContentsMargins(0, 14, 0, 0);
    avisos_->setSpacing(espaco::medio);
    c->addWidget(lugarAvisos);
    // Its top margin of 14 would leave a gap even with no notice inside, so the whole container is
    // hidden; mostrarAvisos() shows it when needed.
    lugarAvisos->hide();

    auto* rodape = new QHBoxLayout;
    rodape->addStretch(1);
    salvar_ = new BotaoEnviar(QStringLiteral("Salvar alterações"), QStringLiteral("save_outlined"));
    salvar_->setObjectName(QStringLiteral("btn-salvar-perfil"));
    salvar_->setAoPressionar([this] { semAguardar(salvar(), "perfil: salvar"); });
    rodape->addWidget(salvar_);
    c->addSpacing(espaco::largo);
    c->addLayout(rodape);

    // Enter in a field saves, as the button does.
    for (QLineEdit* campo : {nome_, email_, cargo_, senha_})
        connect(campo, &QLineEdit::returnPressed, this, [this] {
            if (!salvando_) semAguardar(salvar(), "perfil: salvar");
        });
    // Each keystroke is compared with the stored address, so typing the old one back hides the
    // password row again.
    connect(email_, &QLineEdit::textChanged, this, [this] { campoSenha_->setHidden(!emailMudou()); });

    // Account and company, read only.
    conta_ = cartaoComTitulo(QStringLiteral("card-dados-conta"), QStringLiteral("Dados da conta"));
    QVBoxLayout* d = conta_->corpo();
    // The label is read as UTF-8 because it may have accents ("Matrícula"); object names and icon
    // names are plain ASCII.
    auto linha = [d](const char* nome, const char* icone, const char* rotulo) {
        auto* l = new LinhaConta(QString::fromLatin1(icone), QString::fromUtf8(rotulo));
        l->setObjectName(QString::fromLatin1(nome));
        d->addWidget(l);
        return l;
    };
    perfil_ = linha("linha-perfil", "verified_user_outlined", "Perfil de acesso");
    telefone_ = linha("linha-telefone", "phone_outlined", "Telefone");
    matricula_ = linha("linha-matricula", "numbers_rounded", "Matrícula");
    localidade_ = linha("linha-localidade", "location_on_outlined", "Localidade");
    horario_ = linha("linha-horario", "schedule_rounded", "Horário de funcionamento");

    adicionar(pessoais_);
    adicionar(conta_);
    // Must come after all the widgets above exist, since it writes to them without checking. The
    // connection that follows covers later changes.
    acompanharUsuario();
    connect(&app, &AppController::usuarioMudou, this, &PerfilTab::acompanharUsuario);
}

void PerfilTab::acompanharUsuario() {
    if (!app_) return;
    const std::optional<Usuario>& u = app_->usuario();
    // With no user signed in both cards are hidden and the rest is skipped, so the widgets keep
    // their last contents out of sight.
    pessoais_->setHidden(!u);
    conta_->setHidden(!u);
    if (!u) return;
    avatar_->setUsuario(u->nome, u->foto, app_->api());
    nomeTopo_->setTexto(u->nome);
    nomeTopo_->setToolTip(dicaSimples(u->nome));
    emailTopo_->setTexto(u->email);
    emailTopo_->setToolTip(dicaSimples(u->email));
    instituicao_->setText(u->empresa.nome);
    instituicao_->setObjectName(QStringLiteral("instituicao-") + u->empresa.nome);

    perfil_->setValor(u->perfilRotulo());
    telefone_->setValor(texto(u->telefone));
    matricula_->setValor(texto(u->matricula));
    // Absent or empty parts are left out before joining: "Recife" and "PE" give "Recife - PE", a
    // city alone has no dash, and neither gives an empty text that hides the line.
    QStringList lugar;
    for (const auto& parte : {u->empresa.cidade, u->empresa.estado})
        if (parte && !parte->isEmpty()) lugar << *parte;
    localidade_->setValor(lugar.join(QStringLiteral(" - ")));
    horario_->setValor(texto(u->empresa.horarioFuncionamento));
    // The stored address may have just changed, so the password row is decided again even though
    // the field was not touched.
    campoSenha_->setHidden(!emailMudou());
}

// Blanks around the address and capital letters do not count as a change, matching the form in
// which salvar() sends it. With no user the stored address is empty, so anything typed counts as
// changed.
bool PerfilTab::emailMudou() const {
    const QString guardado = app_ && app_->usuario() ? app_->usuario()->email : QString();
    return email_->text().trimmed().toLower() != guardado.toLower();
}

// Asks for exactly one @ with text before it, and after it a dot with text on both sides. A domain
// without a dot, a second @ or a blank in the middle is refused. The pattern is static, so it is
// built once.
bool PerfilTab::emailValido(const QString& email) {
    // Blanks as the web form counts them (Unicode spaces and the BOM);
    // \A and \z: a final line break is not an end.
    static const QRegularExpression padrao(QStringLiteral(R"(\A[^@\s\x{FEFF}]+@[^@\s\x{FEFF}]+\.[^@\s\x{FEFF}]+\z)"),
                                           QRegularExpression::UseUnicodePropertiesOption);
    return padrao.match(email).hasMatch();
}

// Returns the message of the first rule broken, or an empty text when the form may be sent. It
// trims name and e-mail as salvar() does, so what is checked is what goes out.
QString PerfilTab::validar() const {
    const QString nome = nome_->text().trimmed();
    const QString email = email_->text().trimmed().toLower();
    // size() counts UTF-16 units, so a character outside the basic plane, such as most emoji,
    // counts as two. A name of exactly kMaxNome units passes.
    if (nome.isEmpty() || nome.size() > kMaxNome) return kNomeInvalido;
    if (!emailValido(email)) return kEmailInvalido;
    // The job title may be empty; only its length and its control characters are checked.
    if (cargo_->text().trimmed().size() > kMaxCargo) return kCargoLongo;
    if (temControleBidi(nome) || temControleBidi(cargo_->text())) return kErroControleBidi;
    // Only the presence of the password is checked here; whether it is right is for the server to
    // say.
    if (emailMudou() && senha_->text().isEmpty()) return kSenhaParaEmail;
    return {};
}

QString PerfilTab::erro() const {
    return erro_ ? erro_->texto() : QString();
}

QString PerfilTab::sucesso() const {
    return sucesso_ ? sucesso_->texto() : QString();
}

// Replaces both notices: an empty text means none of that kind, and two empty texts clear the
// area.
void PerfilTab::mostrarAvisos(const QString& erro, const QString& sucesso) {
    // Deleting a widget also takes it out of its layout. The pointers are reset at once because
    // erro(), sucesso() and the last line here test them.
    delete erro_;
    erro_ = nullptr;
    delete sucesso_;
    sucesso_ = nullptr;
    if (!erro.isEmpty()) {
        erro_ = new AvisoFormulario(erro, false);
        erro_->setObjectName(QStringLiteral("perfil-erro"));
        avisos_->addWidget(erro_);
    }
    if (!sucesso.isEmpty()) {
        sucesso_ = new AvisoFormulario(sucesso, true);
        sucesso_->setObjectName(QStringLiteral("perfil-sucesso"));
        avisos_->addWidget(sucesso_);
    }
    avisos_->parentWidget()->setHidden(!erro_ && !sucesso_);
}

void PerfilTab::setSalvando(bool salvando) {
    salvando_ = salvando;
    salvar_->setEnviando(salvando);
}

// Flag, veil and button change together: the flag stops another run of trocarFoto(), and the
// disabled button shows why.
void PerfilTab::setEnviandoFoto(bool enviando) {
    enviandoFoto_ = enviando;
    veu_->setVisible(enviando);
    alterarFoto_->setEnabled(!enviando);
}

QCoro::Task<> PerfilTab::salvar() {
    // Enter and the button both lead here, so a second request is stopped at this point.
    if (salvando_ || !app_) co_return;
    // Typing is over: the fields give up the focus, the page keeps it.
    if (QWidget* f = QApplication::focusWidget(); f && isAncestorOf(f)) setFocus(Qt::OtherFocusReason);
    if (const QString erro = validar(); !erro.isEmpty()) {
        mostrarAvisos(erro, QString());
        co_return;
    }
    // Set before the first wait, so no other call can get past the check at the top. From here on,
    // the last line must be reached to release the button.
    setSalvando(true);
    mostrarAvisos(QString(), QString());
    // The values are copied now: what is typed while the request runs is not part of it.
    const QString nome = nome_->text().trimmed();
    const QString email = email_->text().trimmed().toLower();
    const QString cargo = cargo_->text().trimmed();
    // The current password goes only with an e-mail change, exactly as typed.
    const QString senha = emailMudou() ? senha_->text() : QString();
    QPointer<PerfilTab> self(this);
    QPointer<AppController> app = app_;
    const ConfigService servico(app->api());
    try {
        // The four arguments are all strings, so swapping two would still compile; keep the order
        // job title, e-mail, name, password.
        QCoro::Task<ResultadoPerfil> pedido = servico.atualizarPerfil(cargo, email, nome, senha);
        const ResultadoPerfil r = co_await std::move(pedido);
        // The session follows even when the tab was closed meanwhile.
        if (app) co_await app->atualizarUsuario(r.usuario);
        if (self) {
            // The password is dropped once used. The session was updated just before, so setting
            // the e-mail below compares it with the new address and not the old one, and the
            // password row goes away.
            self->senha_->clear();
            self->email_->setText(r.usuario.email);
            self->mostrarAvisos(QString(), r.mensagem);
        }
    } catch (...) {
        // The fields keep what was typed, password included, so the user can correct and try
        // again.
        if (self) self->mostrarAvisos(mensagemDoErro(std::current_exception()), QString());
    }
    // Outside the try block, so it runs after success and failure alike; without it the button
    // would go on showing a request in progress.
    if (self) self->setSalvando(false);
}

QCoro::Task<> PerfilTab::trocarFoto() {
    if (enviandoFoto_ || !app_) co_return;
    QPointer<PerfilTab> self(this);
    QPointer<AppController> app = app_;
    // The message bar belongs to the window and outlives this tab.
    QPointer<QWidget> janela = window();
    QCoro::Task<std::optional<ArquivoEscolhido>> escolha = escolherArquivo()(this, true);
    const std::optional<ArquivoEscolhido> arquivo = co_await std::move(escolha);
    // Nothing has changed on screen yet, so a cancelled choice, or a tab or session closed
    // meanwhile, ends here without a message.
    if (!arquivo || !self || !app) co_return;
    // After this line there is no early return: the last line removes the veil, so each path has
    // to arrive there.
    self->setEnviandoFoto(true);
    QString mensagem;
    try {
        // Cropping and encoding run off the interface thread, so the veil's spinner keeps turning
        // meanwhile.
        QCoro::Task<QByteArray> preparo = prepararFotoDePerfil(arquivo->bytes);
        const QByteArray png = co_await std::move(preparo);
        // The controller may have gone while the photo was prepared. This exception matches
        // neither of the two typed handlers below, so it ends in the last one, with no message.
        if (!app) throw std::runtime_error("sessão encerrada");
        QCoro::Task<ResultadoPerfil> envio = ConfigService(app->api()).enviarFoto(png);
        const ResultadoPerfil r = co_await std::move(envio);
        // Needs the controller but not the tab: a photo already accepted reaches the session even
        // if the tab was closed.
        if (app) co_await app->atualizarUsuario(r.usuario);
        // Set only after the session update, so a success message is not shown if that step
        // throws.
        mensagem = r.mensagem;
    } catch (const ErroDeImagem&) {
        // Covers a file of another kind, one too large and one that takes longer than the 4000 ms
        // of kPrazoFotoPerfil; they share one message.
        mensagem = kImagemInvalida;
    } catch (const ApiException&) {
        mensagem = mensagemDoErro(std::current_exception());
    } catch (...) {
        // An answer not understood: the old photo stays, nothing to say.
    }
    // An empty message means there is nothing to tell. The window is tested and not the tab, so
    // the outcome appears even after the tab was closed.
    if (janela && !mensagem.isEmpty()) mostrarMensagem(janela, mensagem);
    if (self) self->setEnviandoFoto(false);
}

// ---------------------------------------------------------------- factory

QWidget* criarPerfilTab(AppController& app) {
    return new PerfilTab(app);
}

}  // namespace portiva
