#pragma once

#include "core/api_client.h"
#include "models/estado_ao_vivo.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

namespace portiva {

// Polls GET "/aovivo" while wanted, backs off after failures, counts changes
// of the server's signature and delivers batches of new access events.
class AoVivo : public QObject {
    Q_OBJECT
public:
    using ObterApi = std::function<ApiClient()>;

    explicit AoVivo(ObterApi obterApi, std::chrono::milliseconds intervalo = std::chrono::seconds(8),
                    QObject* parent = nullptr);
    ~AoVivo() override;

    void retomar();
    void pausar();
    void reiniciar(bool continuar = true);
    QCoro::Task<> consultarAgora();

    int mudancas() const { return mudancas_; }
    bool conectado() const { return conectado_; }
    bool disponivel() const { return disponivel_; }
    bool rodando() const { return rodando_; }
    int falhas() const { return falhas_; }  // consecutive failed requests
    std::chrono::milliseconds intervalo() const { return intervalo_; }
    // Delay before the next request after `falhas` consecutive failures.
    std::chrono::milliseconds proximoAtraso(int falhas) const;

Q_SIGNALS:
    void mudancasChanged(int mudancas);
    void eventos(const std::vector<portiva::EventoAcesso>& eventos, int total);  // queued after _aplicar
    void changed();                                                              // `conectado` or `disponivel` changed

private:
    void agendar(std::chrono::milliseconds atraso);
    void aplicar(const EstadoAoVivo& estado);
    void marcarConectado(bool valor);

    ObterApi obterApi_;
    std::chrono::milliseconds intervalo_;
    int mudancas_ = 0;
    QTimer timer_;
    bool rodando_ = false;
    // Polling is wanted but the server has no live endpoint: reiniciar resumes it.
    bool aguardandoDisponivel_ = false;
    bool consultando_ = false;
    int falhas_ = 0;
    // Bumped by reiniciar: an answer to a request sent before it belongs to the
    // old server or session and is dropped.
    quint64 geracao_ = 0;
    std::optional<QString> assinatura_;
    std::optional<qint64> ultimo_;
    bool conectado_ = true;
    bool disponivel_ = true;
};

}  // namespace portiva
