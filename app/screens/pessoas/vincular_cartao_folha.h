#pragma once

#include "core/cadastro_service.h"
#include "models/cadastro.h"
#include "screens/pessoas/folha_formulario.h"

#include <QCoroTask>

#include <chrono>

namespace portiva {

// Links one more card to a person.
class VincularCartaoFolha : public FolhaFormulario {
    Q_OBJECT
public:
    VincularCartaoFolha(QWidget* janela, AoSalvar aoSalvar, PessoaCadastro pessoa, CadastroService servico,
                        std::chrono::milliseconds intervalo);
    QCoro::Task<> enviar() override;

protected:
    void habilitarCampos(bool habilitado) override;

private:
    AoSalvar aoSalvar_;
    PessoaCadastro pessoa_;
    CadastroService servico_;
};

// Opens the link-card sheet for `pessoa` and completes when it closes.
QCoro::Task<> abrirVincularCartao(QWidget* contexto, AoSalvar aoSalvar, PessoaCadastro pessoa, CadastroService servico,
                                  std::chrono::milliseconds intervalo);

}  // namespace portiva
