/*
 * Implements the form sheets that write to the registry: the shared base, the person form and the
 * sheet that links a card to a person. A derived constructor adds its fields and then calls
 * concluirMontagem(), which opens the sheet. Button and Enter both reach the virtual enviar(),
 * which validates, locks the form with setEnviando() and awaits the service. Success calls the
 * caller's callback and closes the sheet, while a failure goes to falhou(), which unlocks the form
 * for another try. The sheet can be destroyed during the wait, so the code after it works from
 * local copies and a guarded pointer.
 */
#include "screens/pessoas/formularios.h"

#include "core/uid.h"
#include "screens/pessoas/leituras_recentes.h"
#include "widgets/acessibilidade.h"
#include "widgets/botao_pintado.h"
#include "widgets/campo_decorado.h"
#include "widgets/chip_filtro.h"
#include "widgets/estilo.h"
#include "widgets/fluxo_layout.h"
#include "widgets/rotulo.h"
#include "widgets/tema.h"
#include "widgets/uid_formatter.h"
#include "models/texto.h"

#include <QApplication>
#include <QLineEdit>
#include <QTextBoundaryFinder>
#include <QTimer>
#include <QVBoxLayout>

namespace portiva {

namespace {

QLineEdit* novoCampo(const QString& texto, const QString& nome) {
    auto* e = new QLineEdit(texto);
    e->setObjectName(nome);
    return e;
}

// The cast is unchecked: pass only fields that were built around a QLineEdit.
QLineEdit* editDe(CampoDecorado* c) {
    return static_cast<QLineEdit*>(c->campo());
}

// The app's chip, a little taller beside the form's fields.
BotaoPintado::Estilo estiloCategoria(bool escolhida) {
    // Only the radius and vertical padding differ from the list chip; the rest follows
    // estiloChip().
    BotaoPintado::Estilo e = estiloChip(escolhida);
    e.raio = 20;
    e.padY = 8;
    return e;
}

}  // namespace

// ---------------------------------------------------------------- FolhaFormulario

FolhaFormulario::FolhaFormulario(QWidget* janela, const QString& titulo, const QString& subtitulo,
                                 const QString& textoBotao, const QString& chaveBotao)
    : Folha(janela) {
    setObjectName(QStringLiteral("folha-formulario"));
    // Built before the frame because the frame takes it as its main button. `chaveBotao` becomes
    // its object name, which tells one sheet's button from another's.
    auto* principal = new BotaoPintado(textoBotao, QString(), MolduraFormulario::estiloPrincipal());
    principal->setObjectName(chaveBotao);
    moldura_ = new MolduraFormulario(titulo, subtitulo, 14, principal, QStringLiteral("formulario"));
    connect(moldura_->botaoCancelar(), &QAbstractButton::clicked, this, [this] { fechar(); });
    // enviar() is pure virtual in this class. The lambda calls it at click time, when the derived
    // object is complete, so the derived version runs.
    connect(principal, &QAbstractButton::clicked, this, [this] { enviar(); });
    painelFolha()->setAccessibleName(titulo);
}

// Derived constructors call this once, after their last field. The frame becomes the content
// first, then its buttons are taken out to the footer, and only then does the sheet open.
void FolhaFormulario::concluirMontagem() {
    definirConteudo(moldura_);
    // The buttons stay in view however tall the form (the recent reads grow).
    definirRodape(moldura_->tirarBotoes());
    abrir();
}

// Builds the panel of recent reads and the UID field and ties them both ways: picking a read fills
// the field, and any change to the field updates the panel's selection. Returns the edit so the
// caller can chain Enter or focus to it.
QLineEdit* FolhaFormulario::adicionarBlocoCartao(CadastroService servico, const QString& tituloPainel,
                                                 const QString& rotulo, std::chrono::milliseconds intervalo) {
    auto* edit = novoCampo(QString(), QStringLiteral("campo-uid"));
    // The panel keeps the callback below, so it holds a guarded pointer in case the field is
    // destroyed before the panel.
    QPointer<QLineEdit> alvo(edit);
    auto escolher = [alvo](const QString& uid) {
        if (!alvo) return;
        alvo->setText(uid);
        // Leaves the cursor after the last character, ready for the user to go on typing.
        alvo->setCursorPosition(static_cast<int>(uid.size()));
        alvo->setFocus(Qt::OtherFocusReason);
    };
    leituras_ = new LeiturasRecentes(std::move(servico), tituloPainel, escolher, intervalo);
    adicionarCampo(leituras_);
    new UidFormatter(edit);
    campoUid_ = decoracaoCampo(edit, rotulo, QStringLiteral("credit_card_rounded"),
                               QStringLiteral("Escolha acima ou digite, ex.: A1B2C3D4"));
    campoUid_->setObjectName(QStringLiteral("decoracao-uid"));
    edit->setAccessibleName(rotulo);
    QPointer<LeiturasRecentes> painel = leituras_;
    // Runs for typed and picked text alike, since setText() also emits textChanged. The UID is
    // normalised first, so the panel gets the same form that is sent to the service.
    connect(edit, &QLineEdit::textChanged, this, [painel](const QString& t) {
        if (painel) painel->setSelecionado(normalizarUid(t));
    });
    // The UID is the last field in both sheets that use this block, so Enter sends.
    connect(edit, &QLineEdit::returnPressed, this, [this] { enviar(); });
    adicionarCampo(campoUid_);
    return edit;
}

QString FolhaFormulario::limpo(const QString& texto) {
    return texto.simplified();
}

QString FolhaFormulario::obrigatorio(const QString& texto, const QString& mensagem, int maximo) {
    // Length is measured on the cleaned text: three spaces count as 0 and give `mensagem`, and
    // with a maximum of 150, 150 passes and 151 fails. size() counts UTF-16 units, so an emoji
    // outside the basic plane counts as two.
    const qsizetype n = limpo(texto).size();
    if (n == 0) return mensagem;
    if (n > maximo) return QStringLiteral("No máximo %1 caracteres.").arg(maximo);
    // Looks at the raw text, after the empty and length checks, so those messages win when several
    // apply.
    if (temControleBidi(texto)) return kErroControleBidi;
    return {};
}

QString FolhaFormulario::validarUid(const QString& texto, bool obrigatorio) {
    // The checks run on the normalised UID. Text that normalises to nothing counts as empty, which
    // is an error just when `obrigatorio` is true; anything else must pass uidValido().
    const QString uid = normalizarUid(texto);
    if (!uid.isEmpty() && !uidValido(uid))
        return QStringLiteral("Cartão inválido. Use só letras, números, hífen ou sublinhado (de 4 a 100 caracteres).");
    if (uid.isEmpty() && obrigatorio) return QStringLiteral("Escolha um cartão acima ou digite o UID.");
    return {};
}

void FolhaFormulario::setEnviando(bool enviando) {
    if (enviando) {
        // Disabling the focused field would hand the focus to the next control
        // (a recent-read chip): the sheet holds it while sending, and the field
        // gets it back after.
        QWidget* foco = QApplication::focusWidget();
        // Focus outside this sheet is left alone and not remembered.
        if (foco && isAncestorOf(foco)) {
            focoAntesDeEnviar_ = foco;
            setFocus(Qt::OtherFocusReason);
        }
    }
    moldura_->setEnviando(enviando);
    // Null in a form without the card block, such as the person form when editing.
    if (campoUid_) campoUid_->campo()->setEnabled(!enviando);
    habilitarCampos(!enviando);
    // Must follow the two enabling calls above, because a disabled widget cannot take the focus.
    // If the user has moved to another control meanwhile, hasFocus() is false and the focus stays
    // where they put it.
    if (!enviando && focoAntesDeEnviar_ && hasFocus()) focoAntesDeEnviar_->setFocus(Qt::OtherFocusReason);
    // Cleared so that a later send cannot return the focus to a field from an earlier one.
    if (!enviando) focoAntesDeEnviar_ = nullptr;
}

bool FolhaFormulario::focarPrimeiroErro(std::initializer_list<CampoDecorado*> campos) {
    // The error texts have just been set, so the sheet is refitted before anything is scrolled
    // into view.
    reposicionar();
    for (CampoDecorado* c : campos) {
        // Null entries are allowed, so callers can list campoUid_ without testing it.
        if (!c || c->erro().isEmpty()) continue;
        c->campo()->setFocus(Qt::OtherFocusReason);
        mostrarNaRolagem(c);
        return true;
    }
    return false;
}

void FolhaFormulario::falhou(const QString& mensagem) {
    // The box is filled before the form is unlocked; setEnviando(false) then enables the fields
    // and may return the focus, which the test further down relies on.
    moldura_->mostrarErro(mensagem);
    setEnviando(false);
    reposicionar();
    // The box sits just above the buttons, under the field the user sent from:
    // keep it in view, and keep the focus in the sheet (Escape, Tab).
    QWidget* foco = QApplication::focusWidget();
    // True when nothing has the focus, when it lies outside the sheet, or when it sits on a
    // disabled control.
    if (!foco || !isAncestorOf(foco) || !foco->isEnabled()) {
        // The last edit is the field closest to the error box. With no edits at all, the sheet
        // itself takes the focus.
        const QList<QLineEdit*> edits = moldura_->findChildren<QLineEdit*>();
        if (!edits.isEmpty())
            edits.back()->setFocus(Qt::OtherFocusReason);
        else
            setFocus(Qt::OtherFocusReason);
    }
    // After the posted layout passes that fit the sheet around the new box.
    QPointer<QWidget> caixa = moldura_->caixaErro();
    // With `this` as context the call is dropped if the sheet is destroyed first; the box has its
    // own guard.
    QTimer::singleShot(0, this, [this, caixa] {
        if (caixa) mostrarNaRolagem(caixa);
    });
}

// ---------------------------------------------------------------- FormularioPessoa

FormularioPessoa::FormularioPessoa(QWidget* janela, std::vector<CategoriaOpcao> categorias, AoSalvar aoSalvar,
                                   CadastroService servico, std::optional<PessoaCadastro> pessoa,
                                   std::chrono::milliseconds intervalo)
    : FolhaFormulario(janela, pessoa ? QStringLiteral("Editar pessoa") : QStringLiteral("Adicionar pessoa"), QString(),
                      QStringLiteral("Salvar"), QStringLiteral("btn-salvar-pessoa")),
      categorias_(std::move(categorias)),
      aoSalvar_(std::move(aoSalvar)),
      servico_(servico),
      pessoa_(std::move(pessoa)) {
    // Guarantees at least one category for the front() call below, provided the default list has
    // entries.
    if (categorias_.empty()) categorias_ = CadastroData::categoriasPadrao();
    // The chip loop below compares each option with this value, so it must be settled before the
    // chips are built.
    categoria_ = pessoa_ ? pessoa_->categoria : categorias_.front().valor;

    auto* nome = novoCampo(pessoa_ ? pessoa_->nome : QString(), QStringLiteral("campo-nome"));
    // 150 here, 100 for the job: enviar() validates with the same two numbers.
    limitarCaracteres(nome, 150);
    nome_ = decoracaoCampo(nome, QStringLiteral("Nome"), QStringLiteral("person_rounded"));
    adicionarCampo(nome_);
    auto* cargo = novoCampo(pessoa_ ? pessoa_->cargo : QString(), QStringLiteral("campo-cargo"));
    limitarCaracteres(cargo, 100);
    cargo_ = decoracaoCampo(cargo, QStringLiteral("Cargo ou função"), QStringLiteral("badge_outlined"));
    adicionarCampo(cargo_);

    auto* blocoCategoria = new QWidget;
    auto* bl = new QVBoxLayout(blocoCategoria);
    bl->setContentsMargins(0, 0, 0, 0);
    bl->setSpacing(8);
    bl->addWidget(new Rotulo(QStringLiteral("Categoria"), AppText::muted(12.5), papel(&AppPalette::muted)));
    chipsCategoria_ = new QWidget;
    definirPapel(chipsCategoria_, QAccessible::Grouping);
    chipsCategoria_->setAccessibleName(QStringLiteral("Categoria"));
    auto* fluxo = new FluxoLayout(chipsCategoria_, 8, 8);
    fluxo->setContentsMargins(0, 0, 0, 0);
    for (const auto& c : categorias_) {
        auto* chip = new BotaoPintado(c.rotulo, QString(), estiloCategoria(c.valor == categoria_));
        // The name doubles as the lookup key: a `valor` of "x" gives "categoria-x", which
        // escolherCategoria() compares against.
        chip->setObjectName(QStringLiteral("categoria-") + c.valor);
        definirPapel(chip, QAccessible::RadioButton);
        // A checkable button toggles itself before clicked is emitted, so the handler sets the
        // state of each chip again.
        chip->setCheckable(true);
        chip->setChecked(c.valor == categoria_);
        chip->setAccessibleName(QStringLiteral("Categoria ") + c.rotulo);
        const QString valor = c.valor;
        connect(chip, &QAbstractButton::clicked, this, [this, valor] { escolherCategoria(valor); });
        fluxo->addWidget(chip);
    }
    bl->addWidget(chipsCategoria_);
    adicionarCampo(blocoCategoria);

    auto* matricula =
        novoCampo(pessoa_ ? pessoa_->matricula.value_or(QString()) : QString(), QStringLiteral("campo-matricula"));
    limitarCaracteres(matricula, 30);
    matricula_ = decoracaoCampo(matricula, QStringLiteral("Matrícula (opcional)"), QStringLiteral("numbers_rounded"));
    adicionarCampo(matricula_);

    // Enter moves on; on the last field it sends.
    connect(nome, &QLineEdit::returnPressed, cargo, [cargo] { cargo->setFocus(Qt::TabFocusReason); });
    connect(cargo, &QLineEdit::returnPressed, matricula, [matricula] { matricula->setFocus(Qt::TabFocusReason); });
    // Enter has to end on the last field: the registration number when editing, the UID when
    // adding.
    if (pessoa_) {
        connect(matricula, &QLineEdit::returnPressed, this, [this] { enviar(); });
    } else {
        QLineEdit* uid = adicionarBlocoCartao(servico_, QStringLiteral("Cartões lidos nas catracas e ainda sem dono"),
                                              QStringLiteral("UID do cartão (opcional)"), intervalo);
        connect(matricula, &QLineEdit::returnPressed, uid, [uid] { uid->setFocus(Qt::TabFocusReason); });
    }
    // Opens the sheet, so the fields and their connections are made above it.
    concluirMontagem();
    if (!pessoa_) {
        QPointer<QLineEdit> alvo(nome);
        // Deferred to the next turn of the event loop, after the opening is done. When editing, no
        // field is focused here.
        QTimer::singleShot(0, this, [alvo] {
            if (alvo) alvo->setFocus(Qt::OtherFocusReason);
        });
    }
}

void FormularioPessoa::escolherCategoria(const QString& valor) {
    // The category must not change between sending and the answer; after a failure the chips work
    // again.
    if (enviando()) return;
    categoria_ = valor;
    for (auto* chip : chipsCategoria_->findChildren<BotaoPintado*>()) {
        const bool escolhida = chip->objectName() == QStringLiteral("categoria-") + valor;
        chip->setChecked(escolhida);
        chip->setEstilo(estiloCategoria(escolhida));
    }
}

// Called through setEnviando() with false on sending and true after a failure.
void FormularioPessoa::habilitarCampos(bool habilitado) {
    nome_->campo()->setEnabled(habilitado);
    cargo_->campo()->setEnabled(habilitado);
    matricula_->campo()->setEnabled(habilitado);
    chipsCategoria_->setEnabled(habilitado);
}

QCoro::Task<> FormularioPessoa::enviar() {
    // A second Enter or click during the wait ends here, as setEnviando(true) runs before the
    // first suspension.
    if (enviando()) co_return;
    const QString nome = editDe(nome_)->text(), cargo = editDe(cargo_)->text(), matricula = editDe(matricula_)->text();
    // Without a card block the UID is empty, and the edit call below does not use it.
    const QString uid = campoUid_ ? static_cast<QLineEdit*>(campoUid_->campo())->text() : QString();
    nome_->setErro(obrigatorio(nome, QStringLiteral("Informe o nome."), 150));
    cargo_->setErro(obrigatorio(cargo, QStringLiteral("Informe o cargo ou a função."), 100));
    if (campoUid_) campoUid_->setErro(validarUid(uid, false));
    // An optional field, so empty is fine; only bidirectional control characters are refused.
    matricula_->setErro(temControleBidi(matricula) ? kErroControleBidi : QString());
    if (focarPrimeiroErro({nome_, cargo_, matricula_, campoUid_})) co_return;
    setEnviando(true);
    // The user may close the sheet while the write is pending. After the wait, members may be
    // gone: use `self` only after testing it, and otherwise only locals.
    QPointer<FormularioPessoa> self(this);
    const CadastroService servico = servico_;
    // Copied because the callback is called even if the sheet has been destroyed.
    const AoSalvar aoSalvar = aoSalvar_;
    try {
        QCoro::Task<QString> escrita =
            pessoa_ ? servico.editarPessoa(pessoa_->id, limpo(nome), limpo(cargo), categoria_, limpo(matricula))
                    : servico.criarPessoa(limpo(nome), limpo(cargo), categoria_, limpo(matricula), normalizarUid(uid));
        const QString mensagem = co_await std::move(escrita);
        // Outside the `self` test: the write succeeded, so the caller must hear of it whether or
        // not the sheet is still there.
        if (aoSalvar) aoSalvar(mensagem);
        if (self) self->fechar();
    } catch (const ApiException& e) {
        // The service's own message is shown. This handler has to stand before the catch-all,
        // which has just a general text to offer.
        if (self) self->falhou(e.mensagem);
    } catch (...) {
        if (self) self->falhou(QStringLiteral("Não foi possível salvar. Tente novamente."));
    }
}

// ---------------------------------------------------------------- VincularCartaoFolha

VincularCartaoFolha::VincularCartaoFolha(QWidget* janela, AoSalvar aoSalvar, PessoaCadastro pessoa,
                                         CadastroService servico, std::chrono::milliseconds intervalo)
    : FolhaFormulario(janela, QStringLiteral("Vincular cartão"),
                      QStringLiteral("Para <b>%1</b>").arg(pessoa.nome.toHtmlEscaped()), QStringLiteral("Vincular"),
                      QStringLiteral("btn-confirmar-vinculo")),
      aoSalvar_(std::move(aoSalvar)),
      pessoa_(std::move(pessoa)),
      servico_(servico) {
    // This sheet has no fields of its own besides the card block, and here the UID is required.
    QLineEdit* uid = adicionarBlocoCartao(servico_, QStringLiteral("Passe o cartão numa catraca e ele aparece aqui"),
                                          QStringLiteral("UID do cartão"), intervalo);
    concluirMontagem();
    QPointer<QLineEdit> alvo(uid);
    // Waits until the sheet is open, then puts the cursor in the UID field, ready for typing.
    QTimer::singleShot(0, this, [alvo] {
        if (alvo) alvo->setFocus(Qt::OtherFocusReason);
    });
}

// Empty because the one input is the UID field, which setEnviando() switches itself.
void VincularCartaoFolha::habilitarCampos(bool) {}

QCoro::Task<> VincularCartaoFolha::enviar() {
    if (enviando()) co_return;
    // No null test as in the person form: this constructor always adds the card block.
    const QString uid = static_cast<QLineEdit*>(campoUid_->campo())->text();
    // With true, an empty UID is an error too, so nothing is sent without a card.
    campoUid_->setErro(validarUid(uid, true));
    if (focarPrimeiroErro({campoUid_})) co_return;
    setEnviando(true);
    // Same rule as in the person form: past the wait, the sheet is touched only through this
    // pointer.
    QPointer<VincularCartaoFolha> self(this);
    const CadastroService servico = servico_;
    const AoSalvar aoSalvar = aoSalvar_;
    try {
        // Sends the normalised UID, the form validarUid() has just checked, not the text as typed.
        QCoro::Task<QString> escrita = servico.vincularCartao(pessoa_.id, normalizarUid(uid));
        const QString mensagem = co_await std::move(escrita);
        if (aoSalvar) aoSalvar(mensagem);
        if (self) self->fechar();
    } catch (const ApiException& e) {
        if (self) self->falhou(e.mensagem);
    } catch (...) {
        if (self) self->falhou(QStringLiteral("Não foi possível vincular o cartão. Tente novamente."));
    }
}

// ---------------------------------------------------------------- entry points

QCoro::Task<> abrirFormularioPessoa(QWidget* contexto, std::vector<CategoriaOpcao> categorias, AoSalvar aoSalvar,
                                    CadastroService servico, std::optional<PessoaCadastro> pessoa,
                                    std::chrono::milliseconds intervalo) {
    if (!contexto) co_return;
    // The constructor already opens the sheet, so there is no separate call to show it.
    auto* folha = new FormularioPessoa(contexto, std::move(categorias), std::move(aoSalvar), std::move(servico),
                                       std::move(pessoa), intervalo);
    QPointer<AvisoFechamento> aviso = folha->aviso();
    co_await Sobreposicao::aguardar(aviso);
}

// Completes when the sheet closes, whether by cancelling or after a successful link; the result
// itself arrives through `aoSalvar`. A null `contexto` completes at once without a sheet or a
// callback.
QCoro::Task<> abrirVincularCartao(QWidget* contexto, AoSalvar aoSalvar, PessoaCadastro pessoa, CadastroService servico,
                                  std::chrono::milliseconds intervalo) {
    if (!contexto) co_return;
    auto* folha =
        new VincularCartaoFolha(contexto, std::move(aoSalvar), std::move(pessoa), std::move(servico), intervalo);
    QPointer<AvisoFechamento> aviso = folha->aviso();
    co_await Sobreposicao::aguardar(aviso);
}

}  // namespace portiva
