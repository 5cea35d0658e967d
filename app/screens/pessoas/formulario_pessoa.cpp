/*
 * Builds and sends the sheet that adds a person or edits an existing one. Whether a person was
 * given decides the title, the starting values, the card block and which service call is made. The
 * constructor lays out the fields and opens the sheet; enviar() then reads them, sets or clears
 * their errors and, with none left, locks the form and passes the pending write to gravar(), which
 * reports and closes. abrirFormularioPessoa() creates the sheet and waits on its closing notice.
 */
#include "screens/pessoas/formulario_pessoa.h"

#include "core/tarefa.h"
#include "core/uid.h"
#include "models/texto.h"
#include "screens/pessoas/leituras_recentes.h"
#include "widgets/acessibilidade.h"
#include "widgets/botao_pintado.h"
#include "widgets/campo_decorado.h"
#include "widgets/chip_filtro.h"
#include "widgets/estilo.h"
#include "widgets/fluxo_layout.h"
#include "widgets/medidas.h"
#include "widgets/rotulo.h"
#include "widgets/tema.h"
#include "widgets/uid_formatter.h"

#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace portiva {

namespace {

// The app's chip, a little taller beside the form's fields.
BotaoPintado::Estilo estiloCategoria(bool escolhida) {
    // Starts from the list chip's style and overrides just the radius and vertical padding, so any
    // other change to estiloChip() carries over here.
    BotaoPintado::Estilo e = estiloChip(escolhida);
    constexpr double kRaioCategoria = 20;  // only here: rounder than the list chips
    e.raio = kRaioCategoria;
    e.padY = 8;
    return e;
}

}  // namespace

// The base is initialised first, so its title test still sees `pessoa` before the last initialiser
// moves it away. The body must therefore read pessoa_, not the parameter.
FormularioPessoa::FormularioPessoa(QWidget* janela, std::vector<CategoriaOpcao> categorias, AoSalvar aoSalvar,
                                   CadastroService servico, std::optional<PessoaCadastro> pessoa,
                                   std::chrono::milliseconds intervalo)
    : FolhaFormulario(janela, pessoa ? QStringLiteral("Editar pessoa") : QStringLiteral("Adicionar pessoa"), QString(),
                      QStringLiteral("Salvar"), QStringLiteral("btn-salvar-pessoa")),
      categorias_(std::move(categorias)),
      aoSalvar_(std::move(aoSalvar)),
      servico_(servico),
      pessoa_(std::move(pessoa)) {
    // The fallback list has to be in place before front() below, which is undefined on an empty
    // vector.
    if (categorias_.empty()) categorias_ = CadastroData::categoriasPadrao();
    // A person being edited keeps their own category even when it is not in the list: no chip is
    // checked then, and saving sends the value back unchanged.
    categoria_ = pessoa_ ? pessoa_->categoria : categorias_.front().valor;

    auto* nome = novoCampo(pessoa_ ? pessoa_->nome : QString(), QStringLiteral("campo-nome"));
    // The same maximum enviar() passes to obrigatorio() for this field; change the two together,
    // as with the 100 for the job below.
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
    bl->setSpacing(espaco::pequeno);
    bl->addWidget(new Rotulo(QStringLiteral("Categoria"), AppText::muted(tipo::apoio), papel(&AppPalette::muted)));
    chipsCategoria_ = new QWidget;
    // The chips are buttons, so the group and radio roles are what tell a screen reader that one
    // of them is to be chosen.
    definirPapel(chipsCategoria_, QAccessible::Grouping);
    chipsCategoria_->setAccessibleName(QStringLiteral("Categoria"));
    auto* fluxo = new FluxoLayout(chipsCategoria_, espaco::pequeno, espaco::pequeno);
    fluxo->setContentsMargins(0, 0, 0, 0);
    for (const auto& c : categorias_) {
        auto* chip = new BotaoPintado(c.rotulo, QString(), estiloCategoria(c.valor == categoria_));
        // escolherCategoria() finds the chip to check by this name, so the prefix must be the same
        // in both places.
        chip->setObjectName(QStringLiteral("categoria-") + c.valor);
        definirPapel(chip, QAccessible::RadioButton);
        chip->setCheckable(true);
        chip->setChecked(c.valor == categoria_);
        chip->setAccessibleName(QStringLiteral("Categoria ") + c.rotulo);
        // Copied for the lambda, which outlives the loop's reference.
        const QString valor = c.valor;
        connect(chip, &QAbstractButton::clicked, this, [this, valor] { escolherCategoria(valor); });
        fluxo->addWidget(chip);
    }
    bl->addWidget(chipsCategoria_);
    adicionarCampo(blocoCategoria);

    // An absent number is shown as an empty field.
    auto* matricula =
        novoCampo(pessoa_ ? pessoa_->matricula.value_or(QString()) : QString(), QStringLiteral("campo-matricula"));
    limitarCaracteres(matricula, 30);
    matricula_ = decoracaoCampo(matricula, QStringLiteral("Matrícula (opcional)"), QStringLiteral("numbers_rounded"));
    adicionarCampo(matricula_);

    // Enter moves on; on the last field it sends.
    connect(nome, &QLineEdit::returnPressed, cargo, [cargo] { cargo->setFocus(Qt::TabFocusReason); });
    connect(cargo, &QLineEdit::returnPressed, matricula, [matricula] { matricula->setFocus(Qt::TabFocusReason); });
    // The card block exists just for a new person. When editing, campoUid_ stays null, this is the
    // last field, and Enter here sends.
    if (pessoa_) {
        connect(matricula, &QLineEdit::returnPressed, this, [this] { semAguardar(enviar(), "formulário: enviar"); });
    } else {
        QLineEdit* uid = adicionarBlocoCartao(servico_, QStringLiteral("Cartões lidos nas catracas e ainda sem dono"),
                                              QStringLiteral("UID do cartão (opcional)"), intervalo);
        connect(matricula, &QLineEdit::returnPressed, uid, [uid] { uid->setFocus(Qt::TabFocusReason); });
    }
    // Comes after the last field is added, because it puts the frame in the sheet and opens it.
    concluirMontagem();
    if (!pessoa_) {
        QPointer<QLineEdit> alvo(nome);
        // The zero timer waits for the event loop, so the focus is set after the sheet has opened.
        // The guarded pointer covers the field going away first.
        QTimer::singleShot(0, this, [alvo] {
            if (alvo) alvo->setFocus(Qt::OtherFocusReason);
        });
    }
}

void FormularioPessoa::escolherCategoria(const QString& valor) {
    // While a write is on its way the choice must stay the one that was sent.
    if (enviando()) return;
    categoria_ = valor;
    for (auto* chip : chipsCategoria_->findChildren<BotaoPintado*>()) {
        // Setting both states on each chip also undoes the toggle a checkable button makes on a
        // click: clicking the chosen chip leaves it chosen.
        const bool escolhida = chip->objectName() == QStringLiteral("categoria-") + valor;
        chip->setChecked(escolhida);
        chip->setEstilo(estiloCategoria(escolhida));
    }
}

// The UID field is absent here because setEnviando() in the base switches it.
void FormularioPessoa::habilitarCampos(bool habilitado) {
    nome_->campo()->setEnabled(habilitado);
    cargo_->campo()->setEnabled(habilitado);
    matricula_->campo()->setEnabled(habilitado);
    chipsCategoria_->setEnabled(habilitado);
}

QCoro::Task<> FormularioPessoa::enviar() {
    // Enter and the main button both lead here; this stops a second write while the first is
    // pending.
    if (enviando()) co_return;
    const QString nome = editDe(nome_)->text(), cargo = editDe(cargo_)->text(), matricula = editDe(matricula_)->text();
    const QString uid = campoUid_ ? static_cast<QLineEdit*>(campoUid_->campo())->text() : QString();
    // The fields are all checked before any return, so every message shows at once and an empty
    // result clears an old one.
    nome_->setErro(obrigatorio(nome, QStringLiteral("Informe o nome."), 150));
    cargo_->setErro(obrigatorio(cargo, QStringLiteral("Informe o cargo ou a função."), 100));
    if (campoUid_) campoUid_->setErro(validarUid(uid, false));
    matricula_->setErro(temControleBidi(matricula) ? kErroControleBidi : QString());
    // The order of the list decides which error gets the focus. The UID entry may be null and is
    // skipped.
    if (focarPrimeiroErro({nome_, cargo_, matricula_, campoUid_})) co_return;
    setEnviando(true);
    // A copy in the coroutine's own frame, which does not depend on the sheet staying alive.
    const CadastroService servico = servico_;
    // The texts go out cleaned: "Porteiro   noturno " is sent as "Porteiro noturno". An edit
    // carries no UID.
    QCoro::Task<QString> escrita =
        pessoa_ ? servico.editarPessoa(pessoa_->id, limpo(nome), limpo(cargo), categoria_, limpo(matricula))
                : servico.criarPessoa(limpo(nome), limpo(cargo), categoria_, limpo(matricula), normalizarUid(uid));
    co_await gravar(std::move(escrita), aoSalvar_, QStringLiteral("Não foi possível salvar. Tente novamente."));
}

// ---------------------------------------------------------------- entry points

QCoro::Task<> abrirFormularioPessoa(QWidget* contexto, std::vector<CategoriaOpcao> categorias, AoSalvar aoSalvar,
                                    CadastroService servico, std::optional<PessoaCadastro> pessoa,
                                    std::chrono::milliseconds intervalo) {
    if (!contexto) co_return;
    auto* folha = new FormularioPessoa(contexto, std::move(categorias), std::move(aoSalvar), std::move(servico),
                                       std::move(pessoa), intervalo);
    // Waits on the notice, not on the sheet, through a pointer that turns null if the notice is
    // destroyed.
    QPointer<AvisoFechamento> aviso = folha->aviso();
    co_await Sobreposicao::aguardar(aviso);
}

}  // namespace portiva
