#pragma once

#include "models/cadastro.h"
#include "widgets/folha.h"

#include <QCoroTask>

#include <optional>

namespace portiva {

// What the card sheet was closed with.
enum class AcaoCartao { alternar = 1, remover = 2 };

// The sheet of one card: switch it off (or on) or remove it.
class FolhaCartao : public Folha {
    Q_OBJECT
public:
    FolhaCartao(QWidget* janela, const PessoaCadastro& pessoa, const CartaoPessoa& cartao);
    // Opens the sheet; gives the chosen action, or nothing when dismissed.
    static QCoro::Task<std::optional<AcaoCartao>> escolher(QWidget* janela, PessoaCadastro pessoa, CartaoPessoa cartao);
};

}  // namespace portiva
