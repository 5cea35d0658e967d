/*
 * Declares the sheet for adding or editing a person and the coroutine that opens it. The optional
 * person given at construction fixes the mode for the sheet's whole life, and the chosen category
 * is kept beside the fields until enviar() sends them together.
 */
#pragma once

#include "core/cadastro_service.h"
#include "models/cadastro.h"
#include "screens/pessoas/folha_formulario.h"

#include <QCoroTask>

#include <chrono>
#include <optional>
#include <vector>

namespace portiva {

class CampoDecorado;

// Adds a person (optionally with a first card) or edits one.
class FormularioPessoa : public FolhaFormulario {
    Q_OBJECT
public:
    FormularioPessoa(QWidget* janela, std::vector<CategoriaOpcao> categorias, AoSalvar aoSalvar,
                     CadastroService servico, std::optional<PessoaCadastro> pessoa,
                     std::chrono::milliseconds intervalo);
    bool editando() const { return pessoa_.has_value(); }
    const QString& categoria() const { return categoria_; }
    // Takes the category's `valor`, not its label, and does nothing while a write is pending.
    void escolherCategoria(const QString& valor);
    QCoro::Task<> enviar() override;

protected:
    // Called by the base's setEnviando() to lock and unlock this form's own fields.
    void habilitarCampos(bool habilitado) override;

private:
    std::vector<CategoriaOpcao> categorias_;
    AoSalvar aoSalvar_;
    CadastroService servico_;
    // Empty means a new person; otherwise its id is the one edited.
    std::optional<PessoaCadastro> pessoa_;
    QString categoria_;
    // Set in the constructor, so they are valid by the time enviar() or habilitarCampos() can run.
    CampoDecorado *nome_, *cargo_, *matricula_;
    QWidget* chipsCategoria_;
};

// Opens the person form (to edit `pessoa` when given) and completes when it closes.
QCoro::Task<> abrirFormularioPessoa(QWidget* contexto, std::vector<CategoriaOpcao> categorias, AoSalvar aoSalvar,
                                    CadastroService servico, std::optional<PessoaCadastro> pessoa,
                                    std::chrono::milliseconds intervalo);

}  // namespace portiva
