#pragma once

#include "core/config_service.h"
#include "models/configuracoes.h"
#include "widgets/app_card.h"

#include <QCoroTask>
#include <QPointer>

#include <functional>
#include <optional>
#include <vector>

class QComboBox;
class QLineEdit;

namespace portiva {

class AvisoFormulario;
class BotaoEnviar;

// A ConfigService on the client current when a request starts.
using FabricaConfig = std::function<ConfigService()>;

// "Simular leitura": passes a card through a chosen turnstile as a real read
// would (the server records a real access) and shows whether it went through.
// It lives across the integrations tab's reloads: `setCatracas` hands it the
// new list and the typed UID, the choice and the last result stay.
class SimularLeitura : public AppCard {
    Q_OBJECT
public:
    SimularLeitura(FabricaConfig servico, std::vector<DispositivoIot> catracas, QWidget* parent = nullptr);

    void setCatracas(std::vector<DispositivoIot> catracas);
    // The chosen turnstile while it is in the list, else the first one.
    qint64 catracaId() const;
    bool ocupado() const { return ocupado_; }
    QString erro() const;
    const std::optional<ResultadoLeitura>& resultado() const { return resultado_; }

    QCoro::Task<> simular();

    static inline const QString kSemUid = QStringLiteral("Informe o UID do cartão.");

private:
    void preencherCatracas();
    void setOcupado(bool ocupado);
    void mostrarErro(const QString& texto);
    void mostrarResultado();

    FabricaConfig servico_;
    std::vector<DispositivoIot> catracas_;
    std::optional<qint64> escolhida_;
    std::optional<ResultadoLeitura> resultado_;
    bool ocupado_ = false;
    QComboBox* catraca_;
    QLineEdit* uid_;
    QWidget* lugarErro_;
    QPointer<AvisoFormulario> aviso_;
    QWidget* lugarResultado_;
    BotaoEnviar* botao_;
};

// "Testar pesagem": registers today's food-waste total of one meal for a
// chosen scale, like the scale's end-of-shift button, then runs `aoRegistrar`
// (the tab reloads and its waste card shows the new total). State stays
// across the tab's reloads, as in SimularLeitura.
class TestarPesagem : public AppCard {
    Q_OBJECT
public:
    TestarPesagem(FabricaConfig servico, std::vector<DispositivoIot> balancas, std::vector<OpcaoValor> refeicoes,
                  std::function<void()> aoRegistrar, QWidget* parent = nullptr);

    void setEntradas(std::vector<DispositivoIot> balancas, std::vector<OpcaoValor> refeicoes);
    qint64 balancaId() const;
    // The chosen meal key, else the first meal's.
    QString refeicao() const;
    const std::vector<OpcaoValor>& refeicoes() const { return refeicoes_; }
    bool ocupado() const { return ocupado_; }
    QString erro() const;
    QString sucesso() const;

    QCoro::Task<> registrar();

    // A weight as typed in Brazilian writing ("1.234,5": "." groups thousands,
    // "," separates decimals; without a comma a "." is the decimal point);
    // none when it is not a number between 0 and 100000 inclusive.
    static std::optional<double> lerPeso(const QString& texto);
    // The meals when the server sends none.
    static std::vector<OpcaoValor> refeicoesPadrao();

    static inline const QString kPesoInvalido = QStringLiteral("Informe um peso entre 0 e 100.000 kg.");
    static constexpr double kPesoMaximo = 100000;

private:
    void preencherBalancas();
    void preencherRefeicoes();
    void setOcupado(bool ocupado);
    void mostrarAvisos(const QString& erro, const QString& sucesso);

    FabricaConfig servico_;
    std::vector<DispositivoIot> balancas_;
    std::vector<OpcaoValor> refeicoes_;
    std::function<void()> aoRegistrar_;
    std::optional<qint64> escolhida_;
    std::optional<QString> refeicaoEscolhida_;
    bool ocupado_ = false;
    QComboBox* balanca_;
    QComboBox* refeicao_;
    QLineEdit* peso_;
    QWidget* lugarAvisos_;
    QPointer<AvisoFormulario> erro_, sucesso_;
    BotaoEnviar* botao_;
};

}  // namespace portiva
