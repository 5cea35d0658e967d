// One libFuzzer target per family of answer decoders, chosen by PORTIVA_FAMILIA:
// the bytes are parsed as the API client parses an answer, then handed to
// every decoder of the family as its service would. A decoding error is an
// expected outcome; a crash, a leak or undefined behaviour is not.
#include "models/alerta.h"
#include "models/analise.h"
#include "models/assistente.h"
#include "models/cadastro.h"
#include "models/card_resumo.h"
#include "models/configuracoes.h"
#include "models/estado_ao_vivo.h"
#include "models/importacao.h"
#include "models/json.h"
#include "models/painel.h"
#include "models/pessoas.h"
#include "models/relatorio.h"
#include "models/usuario.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <nlohmann/json.hpp>

using namespace portiva;

namespace {

template <typename T>
void decodificar(const Json& j) {
    try {
        (void)T::fromJson(j);
    } catch (const DecodingError&) {
    }
}

template <typename T>
void lista(const Json& j, const char* chave) {
    try {
        (void)leitores::decodificarLista<T>(j, chave);
    } catch (const DecodingError&) {
    }
}

// Every reader on every member, one level down (the lenient readers).
void leitoresEmTudo(const Json& j) {
    if (!j.is_object()) return;
    for (const auto& [chave, v] : j.items()) {
        const char* k = chave.c_str();
        (void)leitores::d(j, k);
        (void)leitores::i(j, k);
        (void)leitores::s(j, k);
        (void)leitores::b(j, k);
        try {
            (void)leitores::list(j, k);
            (void)leitores::doubles(j, k);
            (void)leitores::strings(j, k);
        } catch (const DecodingError&) {
        }
        try {
            (void)leitores::textoOpcional(j, k);
            (void)leitores::objetoOpcional(j, k);
        } catch (const DecodingError&) {
        }
        (void)v;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    const Json j = lerJson(std::string_view(reinterpret_cast<const char*>(dados), tamanho));
    if (!j.is_object()) return 0;
#if PORTIVA_FAMILIA == 0  // the readers themselves
    leitoresEmTudo(j);
    (void)opcionalParaJson(leitores::textoOpcional(j, "x").value_or(QString()));
#elif PORTIVA_FAMILIA == 1  // dashboard and monthly analysis
    decodificar<PainelData>(j);
    decodificar<AnaliseData>(j);
    lista<CardResumo>(j, "cards");
#elif PORTIVA_FAMILIA == 2  // people, registry, card reads, import
    decodificar<PessoasData>(j);
    decodificar<CadastroData>(j);
    lista<LeituraCartao>(j, "leituras");
    decodificar<ResultadoImportacao>(j);
#elif PORTIVA_FAMILIA == 3  // reports and assistant
    decodificar<RelatorioData>(j);
    decodificar<AssistenteInfo>(j);
    decodificar<RespostaAssistente>(j);
#elif PORTIVA_FAMILIA == 4  // session, alerts, live updates
    decodificar<Usuario>(leitores::membro(j, "usuario"));
    lista<Alerta>(j, "alertas");
    decodificar<EstadoAoVivo>(j);
#elif PORTIVA_FAMILIA == 5  // settings
    decodificar<PreferenciasData>(j);
    decodificar<DispositivosData>(j);
    lista<SessaoWeb>(j, "sessoes");
    decodificar<ResultadoLeitura>(j);
#endif
    return 0;
}
