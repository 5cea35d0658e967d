#pragma once

#include "models/card_resumo.h"
#include "models/json.h"

#include <QString>

#include <vector>

namespace portiva {

// Someone on site now.
struct PessoaPresente {
    QString nome, funcao, entrada;

    static PessoaPresente fromJson(const Json& j);
    bool operator==(const PessoaPresente&) const = default;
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
