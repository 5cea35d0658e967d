#pragma once

#include "core/cadastro_service.h"
#include "widgets/folha.h"
#include "widgets/moldura_formulario.h"

#include <QCoroTask>
#include <QPointer>

#include <chrono>
#include <functional>
#include <initializer_list>

class QLineEdit;

namespace portiva {

class BotaoPintado;
class CampoDecorado;
class LeiturasRecentes;

using AoSalvar = std::function<void(const QString& mensagem)>;

// The registry's form sheets: the form frame (title, optional subtitle, the
// fields, the error box, "Cancelar" and the main button, a spinner while
// sending) in a bottom sheet, and the card block.
class FolhaFormulario : public Folha {
    Q_OBJECT
public:
    bool enviando() const { return moldura_->enviando(); }
    QString erro() const { return moldura_->erro(); }
    BotaoPintado* botaoPrincipal() const { return moldura_->botaoPrincipal(); }

    // Trimmed, every inner run of whitespace as one space.
    static QString limpo(const QString& texto);
    // "" when valid; otherwise the message to show under the field.
    static QString obrigatorio(const QString& texto, const QString& mensagem, int maximo);
    static QString validarUid(const QString& texto, bool obrigatorio);

protected:
    FolhaFormulario(QWidget* janela, const QString& titulo, const QString& subtitulo, const QString& textoBotao,
                    const QString& chaveBotao);
    // Adds a field row (14 apart).
    void adicionarCampo(QWidget* campo) { moldura_->adicionarCampo(campo); }
    // Adds the card block (the recent reads, then the UID field).
    QLineEdit* adicionarBlocoCartao(CadastroService servico, const QString& tituloPainel, const QString& rotulo,
                                    std::chrono::milliseconds intervalo);
    void concluirMontagem();
    void setEnviando(bool enviando);
    void falhou(const QString& mensagem);
    // Awaits one registry write: its message goes to `aoSalvar` and the sheet
    // closes; a failure shows in the form, as `falha` when the server gave no
    // message. The sheet may be gone when the write ends.
    QCoro::Task<> gravar(QCoro::Task<QString> escrita, AoSalvar aoSalvar, QString falha);
    // Focuses the first of `campos` that shows an error and scrolls it into
    // view; false when none does.
    bool focarPrimeiroErro(std::initializer_list<CampoDecorado*> campos);
    virtual QCoro::Task<> enviar() = 0;
    // A line edit named `nome` holding `texto`; the one inside a decorated field.
    static QLineEdit* novoCampo(const QString& texto, const QString& nome);
    static QLineEdit* editDe(CampoDecorado* c);
    virtual void habilitarCampos(bool habilitado) = 0;

    QPointer<CampoDecorado> campoUid_;
    QPointer<LeiturasRecentes> leituras_;

private:
    MolduraFormulario* moldura_;
    QPointer<QWidget> focoAntesDeEnviar_;
};

}  // namespace portiva
