#pragma once

#include "core/config_service.h"
#include "models/configuracoes.h"
#include "screens/configuracoes/aba_carregada.h"
#include "screens/configuracoes/ferramentas_dispositivos.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <vector>

namespace portiva {

class PageList;
class AppController;

// "Integrações": the company's IoT devices with their state, today's
// food-waste totals and, for the company administrator, adding devices,
// issuing a new token and the two device test tools. Reloads whenever the
// live poller reports a change; the latest load wins.
class IntegracoesTab : public AbaCarregada<DispositivosData> {
    Q_OBJECT
public:
    explicit IntegracoesTab(AppController& app, QWidget* parent = nullptr);

    SimularLeitura* simulacao() const { return simulacao_; }
    TestarPesagem* pesagem() const { return pesagem_; }

    // The add-device sheet, then the new device's token.
    QCoro::Task<> adicionar();
    // Asks, issues a new token for `dispositivo` and shows it once.
    QCoro::Task<> novoToken(DispositivoIot dispositivo);

    // The add-device form's types when the server sends none.
    static std::vector<OpcaoValor> tiposPadrao();
    // "<name>_rounded" of a device type.
    static QString iconeDoTipo(const QString& tipo);
    // The waste card's explanation, with the date of the totals when there is one.
    static QString textoDesperdicio(const QString& data);

protected:
    QCoro::Task<DispositivosData> carregar() override;
    QWidget* montar(const DispositivosData& d) override;
    bool atualizarNoLugar(const DispositivosData& d, QWidget* vista) override;

private:
    // The sections of the view, declared by key: a reload refreshes them in place.
    void montarSecoes(const DispositivosData& d, PageList& lista);
    ConfigService servico() const;
    // Moves the test tools out of a view about to be discarded.
    void guardarFerramentas();

    QPointer<SimularLeitura> simulacao_;
    QPointer<TestarPesagem> pesagem_;
};

}  // namespace portiva
