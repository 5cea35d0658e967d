#pragma once

#include "models/card_resumo.h"
#include "models/json.h"

#include <QString>

#include <vector>

namespace portiva {

// Someone on site now.
struct PessoaPresente {
    QString nome, funcao, entrada;
    // nome and funcao folded by dobrarBusca, a line break between them (no
    // typed query holds one, so a match never spans the two).
    QString textoBusca;

    static PessoaPresente fromJson(const Json& j);
    static QString calcularTextoBusca(const PessoaPresente& p);
    // The derived search text does not count.
    bool operator==(const PessoaPresente& o) const {
        return nome == o.nome && funcao == o.funcao && entrada == o.entrada;
    }
};

// The people on site of one category.
struct GrupoPessoas {
    QString chave, titulo;
    qint64 presentes = 0;  // the server's count
    std::vector<PessoaPresente> pessoas;

    static GrupoPessoas fromJson(const Json& j);
    bool operator==(const GrupoPessoas&) const = default;
};

// GET "/pessoas".
struct PessoasData {
    std::vector<CardResumo> cardsResumo;
    std::vector<GrupoPessoas> grupos;
    QString dataExtenso;

    static PessoasData fromJson(const Json& j);
    bool operator==(const PessoasData&) const = default;
};

}  // namespace portiva
