/*
 * Answers the simulator's HTTP requests from a table of routes that the rotas functions fill in
 * when an Api is built. atender wraps despachar, which finds the route, checks the session token,
 * parses the JSON body and calls the handler with a Contexto. Handlers read the body through Corpo
 * and refuse a request by throwing via falhar; atender turns that exception into an error answer.
 * Routes and handlers share the one Estado passed to the constructor by reference, so it must
 * outlive the Api.
 */
#include "api.h"

#include <QRegularExpression>

#include <cmath>
#include <cstdio>

namespace portiva::simulador {

namespace {
const QString kRotaNaoEncontrada = QStringLiteral("Rota não encontrada.");

// Invalid UTF-8 in a string is replaced instead of making dump throw, so an answer can still be
// built from bad text.
QByteArray serializar(const Json& j) {
    return QByteArray::fromStdString(j.dump(-1, ' ', false, Json::error_handler_t::replace));
}
}  // namespace

// ---------------------------------------------------------------- body

const Json& Corpo::membro(const char* chave) const {
    // Static so that a reference can be returned for a missing key. Callers therefore see a
    // missing member and an explicit null as the same thing.
    static const Json nulo;
    auto it = j_.find(chave);
    return it == j_.end() ? nulo : *it;
}

bool Corpo::tem(const char* chave) const {
    return !membro(chave).is_null();
}

QString Corpo::texto(const char* chave) const {
    const Json& v = membro(chave);
    if (v.is_null()) falhar(400, QStringLiteral("Informe o campo \"%1\".").arg(QLatin1String(chave)));
    if (!v.is_string()) falhar(400, QStringLiteral("O campo \"%1\" deve ser um texto.").arg(QLatin1String(chave)));
    // An empty string passes both checks; a handler that needs content must test for it.
    return qs(v.get<std::string>());
}

// Only absence or null gives nullopt. A member of another type still reaches texto and is refused
// with 400.
std::optional<QString> Corpo::textoOpcional(const char* chave) const {
    if (!tem(chave)) return std::nullopt;
    return texto(chave);
}

qint64 Corpo::inteiro(const char* chave) const {
    const Json& v = membro(chave);
    if (v.is_null()) falhar(400, QStringLiteral("Informe o campo \"%1\".").arg(QLatin1String(chave)));
    if (v.is_number_integer()) return v.get<qint64>();
    // Accepts whole numbers written as decimals: 12.0 gives 12, 12.5 is refused. Below 1e15 a
    // double holds each integer exactly, so the cast loses nothing.
    if (v.is_number_float() && std::isfinite(v.get<double>()) && v.get<double>() == std::trunc(v.get<double>()) &&
        std::abs(v.get<double>()) < 1e15)
        return static_cast<qint64>(v.get<double>());
    falhar(400, QStringLiteral("O campo \"%1\" deve ser um número inteiro.").arg(QLatin1String(chave)));
}

bool Corpo::booleano(const char* chave) const {
    const Json& v = membro(chave);
    if (v.is_null()) falhar(400, QStringLiteral("Informe o campo \"%1\".").arg(QLatin1String(chave)));
    if (!v.is_boolean())
        falhar(400, QStringLiteral("O campo \"%1\" deve ser verdadeiro ou falso.").arg(QLatin1String(chave)));
    return v.get<bool>();
}

double Corpo::numero(const char* chave) const {
    const Json& v = membro(chave);
    if (v.is_null()) falhar(400, QStringLiteral("Informe o campo \"%1\".").arg(QLatin1String(chave)));
    if (!v.is_number() || !std::isfinite(v.get<double>()))
        falhar(400, QStringLiteral("O campo \"%1\" deve ser um número.").arg(QLatin1String(chave)));
    return v.get<double>();
}

// ---------------------------------------------------------------- answers

Resposta ok(Json payload) {
    Json j = {{"sucesso", true}};
    // Members of the payload are merged at the top level beside "sucesso", and one with that same
    // name would replace it. A payload that is not an object is ignored.
    if (payload.is_object())
        for (auto& [k, v] : payload.items()) j[k] = std::move(v);
    return {200, "application/json; charset=utf-8", serializar(j)};
}

Resposta erro(int status, const QString& mensagem) {
    return {status, "application/json; charset=utf-8",
            serializar(Json{{"sucesso", false}, {"mensagem", js(mensagem)}})};
}

Resposta textoCsv(const QString& conteudo) {
    return {200, "text/csv; charset=utf-8", conteudo.toUtf8()};
}

void exigirAdmin(const Contexto& c, const QString& mensagem) {
    // Public routes have a null conta, so they are refused here too instead of dereferencing it.
    if (!c.conta || !c.conta->admin) falhar(403, mensagem);
}

// ---------------------------------------------------------------- dispatch

Api::Api(Estado& estado, bool verbose) : estado_(estado), verbose_(verbose) {
    // Registration order matters only if a method and path are registered twice: despachar keeps
    // the last match.
    rotasSessao(*this);
    rotasPainel(*this);
    rotasPessoas(*this);
    rotasRelatorios(*this);
    rotasAssistente(*this);
    rotasConfiguracoes(*this);
}

// The path is stored without "/api" but with its leading slash, the form despachar compares
// against.
void Api::get(const char* caminho, Rota rota, bool publica) {
    rotas_.push_back({QStringLiteral("GET"), QString::fromUtf8(caminho), publica, std::move(rota)});
}

void Api::post(const char* caminho, Rota rota, bool publica) {
    rotas_.push_back({QStringLiteral("POST"), QString::fromUtf8(caminho), publica, std::move(rota)});
}

// ErroPedido derives from std::exception, so its handler has to come first or each refusal would
// become a 500. For other exceptions the detail goes to stderr and the client gets a general
// message.
Resposta Api::atender(const Pedido& pedido) {
    Resposta r;
    try {
        r = despachar(pedido);
    } catch (const ErroPedido& e) {
        r = erro(e.status, e.mensagem);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "simulador: erro em %s %s: %s\n", qPrintable(pedido.metodo), qPrintable(pedido.caminho),
                     e.what());
        r = erro(500, QStringLiteral("Erro interno do simulador."));
    }
    if (verbose_) {
        std::printf("%s %s -> %d\n", qPrintable(pedido.metodo), qPrintable(pedido.caminho), r.status);
        std::fflush(stdout);
    }
    return r;
}

Resposta Api::despachar(const Pedido& pedido) {
    // Photos live outside "/api/" and are answered before the route table and the token check.
    // Another method on the same path falls through to the 404 below.
    if (pedido.caminho.startsWith(QLatin1String("/media/fotos/")) && pedido.metodo == QLatin1String("GET"))
        return foto(pedido.caminho);
    if (!pedido.caminho.startsWith(QLatin1String("/api/"))) return erro(404, kRotaNaoEncontrada);
    // Drops "/api" and keeps the slash: "/api/x" becomes "/x".
    const QString caminho = pedido.caminho.mid(4);

    const Def* achada = nullptr;
    bool outroMetodo = false;
    for (const auto& d : rotas_) {
        if (d.caminho != caminho) continue;
        if (d.metodo == pedido.metodo)
            achada = &d;
        else
            outroMetodo = true;
    }
    // A path known under another method gives 405, an unknown path 404.
    if (!achada)
        return outroMetodo ? erro(405, QStringLiteral("Método não permitido nesta rota."))
                           : erro(404, kRotaNaoEncontrada);

    Contexto ctx{pedido, estado_, nullptr, {}, {}};
    if (!achada->publica) {
        const QString aut = pedido.cabecalho("Authorization").trimmed();
        if (!aut.startsWith(QLatin1String("Bearer "), Qt::CaseInsensitive) || aut.mid(7).trimmed().isEmpty())
            return erro(401, QStringLiteral("Sessão não informada. Entre novamente."));
        ctx.token = aut.mid(7).trimmed();
        auto it = estado_.tokens.find(ctx.token);
        // The first test guards the dereference in the second, which also stores the account in
        // ctx. A token whose account no longer exists is treated like an ended session.
        if (it == estado_.tokens.end() || !(ctx.conta = estado_.conta(it->second.contaId)))
            return erro(401, QStringLiteral("Sua sessão terminou. Entre novamente."));
    }
    if (pedido.metodo == QLatin1String("POST")) {
        const QByteArray bruto = pedido.corpo.trimmed();
        // An empty body counts as {}, so handlers without required fields accept it. With
        // exceptions off, malformed JSON yields a discarded value, which is not an object and gets
        // the 400 below.
        Json j = bruto.isEmpty() ? Json::object() : Json::parse(bruto.begin(), bruto.end(), nullptr, false);
        if (!j.is_object()) return erro(400, QStringLiteral("Corpo da requisição inválido: envie um objeto JSON."));
        ctx.corpo = Corpo(std::move(j));
    }
    return achada->rota(ctx);
}

Resposta Api::foto(const QString& caminho) const {
    // Nine digits at most keep the number within int: 999999999 is below 2147483647.
    static const QRegularExpression padrao(QStringLiteral("^/media/fotos/(\\d{1,9})\\.png$"));
    const auto m = padrao.match(caminho);
    auto it = m.hasMatch() ? estado_.fotos.find(m.captured(1).toInt()) : estado_.fotos.end();
    if (it == estado_.fotos.end()) return erro(404, QStringLiteral("Foto não encontrada."));
    return {200, "image/png", it->second};
}

}  // namespace portiva::simulador
