#include "core/ao_vivo.h"

#include "core/api_client.h"
#include "core/tarefa.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>

namespace portiva {

using namespace std::chrono;

AoVivo::AoVivo(ObterApi obterApi, milliseconds intervalo, QObject* parent)
    : QObject(parent), obterApi_(std::move(obterApi)), intervalo_(intervalo) {
    timer_.setSingleShot(true);
    // The task runs on its own and guards itself; nothing here waits for it.
    connect(&timer_, &QTimer::timeout, this, [this] { semAguardar(consultarAgora(), "ao vivo: consultarAgora"); });
}

AoVivo::~AoVivo() = default;

milliseconds AoVivo::proximoAtraso(int falhas) const {
    if (falhas <= 0) return intervalo_;
    // 8 s base: 16, 32, 64 -> 60, 128 -> 60; the cap keeps the same ratio for any base.
    const milliseconds atraso = intervalo_ * (1LL << std::min(falhas, 4));
    const milliseconds teto = intervalo_ * 15 / 2;
    return std::min(atraso, teto);
}

void AoVivo::retomar() {
    if (!disponivel_) {
        aguardandoDisponivel_ = true;
        return;
    }
    if (rodando_) return;
    rodando_ = true;
    agendar(milliseconds(0));
}

void AoVivo::pausar() {
    rodando_ = false;
    aguardandoDisponivel_ = false;
    timer_.stop();
}

void AoVivo::agendar(milliseconds atraso) {
    timer_.stop();
    if (rodando_) timer_.start(atraso);
}

void AoVivo::reiniciar(bool continuar) {
    const bool estavaRodando = rodando_ || aguardandoDisponivel_;
    pausar();
    assinatura_.reset();
    ultimo_.reset();
    falhas_ = 0;
    // A request still under way is abandoned: its answer would set the baseline
    // from the old server, and waiting for it would delay the fresh start.
    ++geracao_;
    consultando_ = false;
    const bool mudou = !disponivel_ || !conectado_;
    disponivel_ = true;
    conectado_ = true;
    if (mudou) Q_EMIT changed();
    if (estavaRodando && continuar) retomar();
}

QCoro::Task<> AoVivo::consultarAgora() {
    if (consultando_ || !disponivel_) co_return;
    consultando_ = true;
    const quint64 geracao = geracao_;
    QPointer<AoVivo> self(this);

    std::optional<EstadoAoVivo> estado;
    try {
        const ApiClient api = obterApi_();
        Query query;
        if (ultimo_) query.emplace_back(QStringLiteral("ultimo"), QString::number(*ultimo_));
        const Json resposta = co_await api.get(QStringLiteral("/aovivo"), query);
        if (!self || geracao != geracao_) co_return;
        estado = EstadoAoVivo::fromJson(resposta);
    } catch (const ApiException& e) {
        if (!self || geracao != geracao_) co_return;
        if (e.status == 404) {
            // No live endpoint on this server: stop for good, until reiniciar.
            disponivel_ = false;
            const bool estavaRodando = rodando_;
            pausar();
            aguardandoDisponivel_ = estavaRodando;
            consultando_ = false;
            Q_EMIT changed();
            co_return;
        }
        ++falhas_;
        if (!e.status) marcarConectado(false);
    } catch (...) {
        // An answer that cannot be decoded, or anything else: just back off.
        if (!self || geracao != geracao_) co_return;
        ++falhas_;
    }
    if (!self || geracao != geracao_) co_return;

    if (estado) {
        aplicar(*estado);
        if (!self || geracao != geracao_) co_return;
        falhas_ = 0;
        marcarConectado(true);
        if (!self || geracao != geracao_) co_return;
    }
    consultando_ = false;
    if (rodando_) agendar(proximoAtraso(falhas_));
}

void AoVivo::marcarConectado(bool valor) {
    if (conectado_ == valor) return;
    conectado_ = valor;
    Q_EMIT changed();
}

void AoVivo::aplicar(const EstadoAoVivo& estado) {
    const bool mudou = assinatura_ && !estado.assinatura.isEmpty() && *assinatura_ != estado.assinatura;
    assinatura_ = estado.assinatura;
    const std::optional<qint64> anterior = ultimo_;
    ultimo_ = estado.ultimoLog;

    if (anterior && estado.novosAcessos > 0) {
        // Listeners get the batch after this step, from the event loop.
        QMetaObject::invokeMethod(
            this,
            [this, lote = estado.eventos, total = static_cast<int>(std::min<qint64>(estado.novosAcessos, INT_MAX))] {
                Q_EMIT eventos(lote, total);
            },
            Qt::QueuedConnection);
    }
    if (mudou) {
        ++mudancas_;
        Q_EMIT mudancasChanged(mudancas_);
    }
}

}  // namespace portiva
