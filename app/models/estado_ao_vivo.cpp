#include "models/estado_ao_vivo.h"
#include "models/texto.h"

#include <nlohmann/json.hpp>

namespace portiva {

using namespace leitores;

EventoAcesso EventoAcesso::fromJson(const Json& j) {
    EventoAcesso e;
    e.direcao = s(j, "direcao", QStringLiteral("entrada"));
    e.resultado = s(j, "resultado", QStringLiteral("autorizado"));
    e.nome = textoOpcional(j, "nome");
    if (e.nome) e.nome = cortado(*e.nome, 200);
    e.hora = s(j, "hora");
    // Not every server sends it; a missing or odd value only means no card is named.
    if (const auto it = j.find("uid"); it != j.end() && it->is_string())
        if (QString uid = QString::fromStdString(it->get_ref<const std::string&>()).trimmed(); !uid.isEmpty())
            e.uid = std::move(uid);
    return e;
}

QString EventoAcesso::texto() const {
    QString tipo;
    if (negado())
        tipo = QStringLiteral("Acesso negado");
    else if (direcao == QLatin1String("saida"))
        tipo = QStringLiteral("Saída");
    else
        tipo = QStringLiteral("Entrada");

    QString quem = nome ? nome->trimmed() : QString();
    if (quem.isEmpty()) quem = negado() ? QStringLiteral("cartão não cadastrado") : QStringLiteral("sem nome");

    const QString sep = QStringLiteral(" · ");
    // Name and time come from the server: isolated, they cannot reorder the line.
    return tipo + sep + isolado(quem) + sep + isolado(hora);
}

EstadoAoVivo EstadoAoVivo::fromJson(const Json& j) {
    EstadoAoVivo e;
    e.assinatura = s(j, "assinatura");
    e.ultimoLog = i(j, "ultimoLog");
    e.eventos = decodificarLista<EventoAcesso>(j, "eventos");
    e.novosAcessos = i(j, "novosAcessos");
    return e;
}

}  // namespace portiva
