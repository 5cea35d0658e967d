// The simulated server's dispatcher and its request framing under libFuzzer.
// The input is a request: "METHOD /path?query" on the first line, then
// "Name: value" header lines, a blank line and the body. "Bearer admin" or
// "Bearer gestor" stand for a signed-in account's token. The same bytes also
// go through the connection's framing follower as raw traffic.
#include "api.h"
#include "http.h"
#include "modelo.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>

using namespace portiva::simulador;

namespace {

struct Servidor {
    Estado estado{42};
    std::unique_ptr<Api> api;
    QString tokenAdmin, tokenGestor;

    Servidor() {
        OpcoesDados o;
        o.pessoas = 60;
        gerarDados(estado, o);
        api = std::make_unique<Api>(estado, false);
        tokenAdmin = entrar("admin@serraverde.com.br", "admin123");
        tokenGestor = entrar("gestor@serraverde.com.br", "gestor123");
    }
    QString entrar(const char* email, const char* senha) {
        Pedido p;
        p.metodo = QStringLiteral("POST");
        p.caminho = QStringLiteral("/api/login");
        p.corpo = QByteArray("{\"email\":\"") + email + "\",\"senha\":\"" + senha + "\"}";
        const Json r = Json::parse(api->atender(p).corpo.toStdString());
        return QString::fromStdString(r.at("token").get<std::string>());
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    static Servidor servidor;
    const QByteArray bruto(reinterpret_cast<const char*>(dados), qsizetype(tamanho));

    MedidorPedidos medidor(LimitesHttp{4096, 1024, {}});
    (void)medidor.ler(bruto.constData(), bruto.size());

    const qsizetype fimCabeca = bruto.indexOf("\n\n");
    const QByteArray cabeca = fimCabeca < 0 ? bruto : bruto.left(fimCabeca);
    const QList<QByteArray> linhas = cabeca.split('\n');
    const QList<QByteArray> inicio = linhas.value(0).split(' ');
    const QByteArray alvo = inicio.value(1);
    const qsizetype interrogacao = alvo.indexOf('?');

    Pedido p;
    p.metodo = QString::fromUtf8(inicio.value(0));
    p.caminho = QString::fromUtf8(QByteArray::fromPercentEncoding(interrogacao < 0 ? alvo : alvo.left(interrogacao)));
    if (interrogacao >= 0) p.query = lerQuery(alvo.mid(interrogacao + 1));
    for (qsizetype i = 1; i < linhas.size(); ++i) {
        const qsizetype dois = linhas[i].indexOf(':');
        if (dois <= 0) continue;
        QByteArray valor = linhas[i].mid(dois + 1).trimmed();
        if (valor == "Bearer admin") valor = "Bearer " + servidor.tokenAdmin.toUtf8();
        if (valor == "Bearer gestor") valor = "Bearer " + servidor.tokenGestor.toUtf8();
        p.cabecalhos.append({linhas[i].left(dois).trimmed(), valor});
    }
    if (fimCabeca >= 0) p.corpo = bruto.mid(fimCabeca + 2);
    (void)servidor.api->atender(p);
    return 0;
}
