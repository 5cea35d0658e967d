#pragma once

#include "models/json.h"

#include <QString>

#include <optional>
#include <vector>

namespace portiva {

// A card linked to a person; an inactive card stays linked but no longer
// opens the turnstile.
struct CartaoPessoa {
    qint64 id = 0;
    QString uid;
    bool ativo = false;

    static CartaoPessoa fromJson(const Json& j);
    bool operator==(const CartaoPessoa&) const = default;
};

// One registered person. `textoBusca` is computed once, when decoded.
struct PessoaCadastro {
    qint64 id = 0;
    QString nome, cargo;
    QString categoria = QStringLiteral("operador");
    QString categoriaRotulo;
    std::optional<QString> matricula;  // none when blank
    bool ativo = false;
    bool presente = false;
    std::vector<CartaoPessoa> cartoes;
    // nome, cargo, matricula and every card's uid, joined by one space, folded
    // by dobrarBusca (no accents, case folded).
    QString textoBusca;

    static PessoaCadastro fromJson(const Json& j);
    // Recomputes textoBusca from the fields (for records built by hand).
    static QString calcularTextoBusca(const PessoaCadastro& p);
    bool operator==(const PessoaCadastro&) const = default;
};

// One category choice: the value sent and the label shown.
struct CategoriaOpcao {
    QString valor, rotulo;

    static CategoriaOpcao fromJson(const Json& j);
    bool operator==(const CategoriaOpcao&) const = default;
};

// GET "/pessoas/cadastro".
struct CadastroData {
    bool podeEditar = false;
    qint64 ativas = 0, semCartaoAtivo = 0;
    std::vector<CategoriaOpcao> categorias;  // never empty: the defaults when the server sends none
    std::vector<PessoaCadastro> pessoas;

    static CadastroData fromJson(const Json& j);
    static std::vector<CategoriaOpcao> categoriasPadrao();
    bool operator==(const CadastroData&) const = default;
};

// A card read by a reader that belongs to nobody yet.
struct LeituraCartao {
    QString uid;
    qint64 leituras = 0;
    QString dispositivo, quando;

    static LeituraCartao fromJson(const Json& j);
    bool operator==(const LeituraCartao&) const = default;
};

}  // namespace portiva
