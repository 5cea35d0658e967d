/*
 * Common ground for forms shown as sheets: text fields, an optional card block, checks and the
 * sending of a write. A form adds its fields after this constructor and then calls
 * concluirMontagem, which opens the sheet. The main button, or Enter in the card field, starts
 * enviar; gravar awaits a write and either closes the sheet or goes through falhou, which shows
 * the message and makes the form usable again. The validators return an empty string for good
 * input and the message to show otherwise.
 */
#include "screens/pessoas/folha_formulario.h"

#include "core/tarefa.h"
#include "core/uid.h"
#include "models/texto.h"
#include "screens/pessoas/leituras_recentes.h"
#include "widgets/acessibilidade.h"
#include "widgets/botao_pintado.h"
#include "widgets/campo_decorado.h"
#include "widgets/medidas.h"
#include "widgets/uid_formatter.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>

namespace portiva {

QLineEdit* FolhaFormulario::novoCampo(const QString& texto, const QString& nome) {
    auto* e = new QLineEdit(texto);
    e->setObjectName(nome);
    return e;
}

// The cast is unchecked, so the decoration must have been made around a QLineEdit, as novoCampo's
// fields are.
QLineEdit* FolhaFormulario::editDe(CampoDecorado* c) {
    return static_cast<QLineEdit*>(c->campo());
}

FolhaFormulario::FolhaFormulario(QWidget* janela, const QString& titulo, const QString& subtitulo,
                                 const QString& textoBotao, const QString& chaveBotao)
    : Folha(janela) {
    setObjectName(QStringLiteral("folha-formulario"));
    auto* principal = new BotaoPintado(textoBotao, QString(), MolduraFormulario::estiloPrincipal());
    principal->setObjectName(chaveBotao);
    moldura_ = new MolduraFormulario(titulo, subtitulo, tipo::corpo, principal, QStringLiteral("formulario"));
    connect(moldura_->botaoCancelar(), &QAbstractButton::clicked, this, [this] { fechar(); });
    connect(principal, &QAbstractButton::clicked, this, [this] { semAguardar(enviar(), "formulário: enviar"); });
    painelFolha()->setAccessibleName(titulo);
}

void FolhaFormulario::concluirMontagem() {
    definirConteudo(moldura_);
    // The buttons stay in view however tall the form (the recent reads grow).
    definirRodape(moldura_->tirarBotoes());
    abrir();
}

// Choosing a recent read and typing meet in the edit's textChanged: a choice writes the UID into
// the field, and that signal tells the panel what is selected. The callbacks reach the field and
// the panel through QPointer, as either may be destroyed first.
QLineEdit* FolhaFormulario::adicionarBlocoCartao(CadastroService servico, const QString& tituloPainel,
                                                 const QString& rotulo, std::chrono::milliseconds intervalo) {
    auto* edit = novoCampo(QString(), QStringLiteral("campo-uid"));
    QPointer<QLineEdit> alvo(edit);
    auto escolher = [alvo](const QString& uid) {
        if (!alvo) return;
        alvo->setText(uid);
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
    connect(edit, &QLineEdit::textChanged, this, [painel](const QString& t) {
        if (painel) painel->setSelecionado(normalizarUid(t));
    });
    connect(edit, &QLineEdit::returnPressed, this, [this] { semAguardar(enviar(), "formulário: enviar"); });
    adicionarCampo(campoUid_);
    return edit;
}

QString FolhaFormulario::limpo(const QString& texto) {
    return texto.simplified();
}

QString FolhaFormulario::obrigatorio(const QString& texto, const QString& mensagem, int maximo) {
    // Length is counted after tidying the spaces: "  Ana   Maria " becomes "Ana Maria", 9 units,
    // and blanks alone count as missing. The check for bidi controls looks at the text as typed.
    const qsizetype n = limpo(texto).size();
    if (n == 0) return mensagem;
    if (n > maximo) return QStringLiteral("No máximo %1 caracteres.").arg(maximo);
    if (temControleBidi(texto)) return kErroControleBidi;
    return {};
}

QString FolhaFormulario::validarUid(const QString& texto, bool obrigatorio) {
    const QString uid = normalizarUid(texto);
    if (!uid.isEmpty() && !uidValido(uid))
        return QStringLiteral("Cartão inválido. Use só letras, números, hífen ou sublinhado (de 4 a 100 caracteres).");
    // An empty UID is an error only where a card is required; elsewhere it passes.
    if (uid.isEmpty() && obrigatorio) return QStringLiteral("Escolha um cartão acima ou digite o UID.");
    return {};
}

void FolhaFormulario::setEnviando(bool enviando) {
    if (enviando) {
        // Disabling the focused field would hand the focus to the next control
        // (a recent-read chip): the sheet holds it while sending, and the field
        // gets it back after.
        QWidget* foco = QApplication::focusWidget();
        if (foco && isAncestorOf(foco)) {
            focoAntesDeEnviar_ = foco;
            setFocus(Qt::OtherFocusReason);
        }
    }
    moldura_->setEnviando(enviando);
    if (campoUid_) campoUid_->campo()->setEnabled(!enviando);
    habilitarCampos(!enviando);
    // This comes after the fields are enabled, as a disabled widget cannot take the focus, and
    // only if the sheet still holds it, so a focus moved elsewhere meanwhile is left alone.
    if (!enviando && focoAntesDeEnviar_ && hasFocus()) focoAntesDeEnviar_->setFocus(Qt::OtherFocusReason);
    if (!enviando) focoAntesDeEnviar_ = nullptr;
}

// The list's order decides which field gets the focus, and null entries are skipped. False means
// that no listed field has an error.
bool FolhaFormulario::focarPrimeiroErro(std::initializer_list<CampoDecorado*> campos) {
    reposicionar();
    for (CampoDecorado* c : campos) {
        if (!c || c->erro().isEmpty()) continue;
        c->campo()->setFocus(Qt::OtherFocusReason);
        mostrarNaRolagem(c);
        return true;
    }
    return false;
}

QCoro::Task<> FolhaFormulario::gravar(QCoro::Task<QString> escrita, AoSalvar aoSalvar, QString falha) {
    QPointer<FolhaFormulario> self(this);
    try {
        const QString mensagem = co_await std::move(escrita);
        // The sheet may be destroyed during the wait, so later uses of it go through self.
        // aoSalvar runs even then, and so must not rely on the sheet.
        if (aoSalvar) aoSalvar(mensagem);
        if (self) self->fechar();
    } catch (const ApiException& e) {
        if (self) self->falhou(e.mensagem);
    } catch (...) {
        if (self) self->falhou(falha);
    }
}

void FolhaFormulario::falhou(const QString& mensagem) {
    moldura_->mostrarErro(mensagem);
    setEnviando(false);
    reposicionar();
    // The box sits just above the buttons, under the field the user sent from:
    // keep it in view, and keep the focus in the sheet (Escape, Tab).
    QWidget* foco = QApplication::focusWidget();
    // setEnviando(false) has already given the focus back where it could. Failing that, the last
    // text field takes it, or the sheet itself in a form without one.
    if (!foco || !isAncestorOf(foco) || !foco->isEnabled()) {
        const QList<QLineEdit*> edits = moldura_->findChildren<QLineEdit*>();
        if (!edits.isEmpty())
            edits.back()->setFocus(Qt::OtherFocusReason);
        else
            setFocus(Qt::OtherFocusReason);
    }
    // After the posted layout passes that fit the sheet around the new box.
    QPointer<QWidget> caixa = moldura_->caixaErro();
    // With this as the context, the call is dropped if the sheet is destroyed first.
    QTimer::singleShot(0, this, [this, caixa] {
        if (caixa) mostrarNaRolagem(caixa);
    });
}

}  // namespace portiva
