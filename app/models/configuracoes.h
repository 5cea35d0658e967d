#pragma once

#include "models/card_resumo.h"
#include "models/json.h"
#include "models/usuario.h"

#include <QString>

#include <optional>
#include <vector>

namespace portiva {

// One kind of event the bell can show, and the user's choice.
struct PreferenciaNotificacao {
    QString chave, label, descricao;
    bool disponivel = false;  // false: the server does not deliver this kind yet
    bool ativo = false;

    static PreferenciaNotificacao fromJson(const Json& j);
    bool operator==(const PreferenciaNotificacao&) const = default;
};

// GET "/preferencias".
struct PreferenciasData {
    std::vector<PreferenciaNotificacao> notificacoes;
    QString periodoPadrao = QStringLiteral("mes");
    qint64 itensPorPagina = 20;
    std::vector<OpcaoValor> periodos;       // never empty: the four defaults
    std::vector<qint64> opcoesItensPagina;  // never empty: 10, 20, 50
    QString fuso = QStringLiteral("Horário de Brasília (GMT-3)");

    static PreferenciasData fromJson(const Json& j);
    static std::vector<OpcaoValor> periodosPadrao();
    bool operator==(const PreferenciasData&) const = default;
};

// A place where the account is signed in through the web site.
struct SessaoWeb {
    qint64 id = 0;
    QString dispositivo;
    bool celular = false;
    QString ip = QStringLiteral("—");
    QString ultimoAcesso;

    static SessaoWeb fromJson(const Json& j);
    bool operator==(const SessaoWeb&) const = default;
};

// One device of the company.
struct DispositivoIot {
    qint64 id = 0;
    QString nome;
    QString tipo = QStringLiteral("rfid");
    QString tipoRotulo;
    std::optional<QString> localizacao;  // none when blank
    QString token;                       // as the list carries it (masked), shown as is
    bool online = false;                 // "status" is exactly "online"
    QString ultimoSinal;

    bool ehBalanca() const { return tipo == QLatin1String("balanca"); }
    static DispositivoIot fromJson(const Json& j);
    bool operator==(const DispositivoIot&) const = default;
};

// Today's food-waste total of one meal; `kg` none: nothing registered today.
struct DesperdicioRefeicao {
    QString tipo, rotulo;
    std::optional<double> kg;

    static DesperdicioRefeicao fromJson(const Json& j);
    bool operator==(const DesperdicioRefeicao&) const = default;
};

// GET "/dispositivos".
struct DispositivosData {
    bool podeEditar = false;
    std::vector<DispositivoIot> dispositivos;
    std::vector<OpcaoValor> tipos, refeicoes;  // empty: the screens use their own defaults
    std::vector<DesperdicioRefeicao> desperdicioHoje;
    QString data;  // yyyy-mm-dd of the waste totals

    std::vector<DispositivoIot> balancas() const;
    std::vector<DispositivoIot> catracas() const;  // every device that is not a scale
    static DispositivosData fromJson(const Json& j);
    bool operator==(const DispositivosData&) const = default;
};

// POST "/dispositivos/simular".
struct ResultadoLeitura {
    bool autorizado = false;
    std::optional<QString> direcao;  // "entrada" or "saida"
    std::optional<QString> nome;
    QString mensagem;
    QString uid;

    static ResultadoLeitura fromJson(const Json& j);
    bool operator==(const ResultadoLeitura&) const = default;
};

// The answer of a profile change: the message and the user as now stored.
struct ResultadoPerfil {
    QString mensagem;
    Usuario usuario;
};

// The answer of a device creation or a new token: shown once.
struct ResultadoToken {
    DispositivoIot dispositivo;
    QString mensagem;
    QString token;
};

}  // namespace portiva
