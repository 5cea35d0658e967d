#pragma once

#include "models/configuracoes.h"
#include "screens/configuracoes/aba_configuracao.h"
#include "screens/configuracoes/abas_config.h"

#include <QCoroTask>
#include <QWidget>

#include <exception>
#include <optional>
#include <vector>

class QLineEdit;
class QVBoxLayout;

namespace portiva {

class AppCard;
class AppController;
class BotaoEnviar;
class BotaoIcone;
class IndicadorPuxar;
class PageList;

// The security tab: the password change, the two-step sign-in announced for
// later and the places where the account is open through the web site.
// Passwords stay in the three fields only: never logged, never in an
// accessible name, gone from the fields (and their undo) after a change.
class SegurancaTab : public QWidget, public AbaConfiguracao {
    Q_OBJECT
public:
    explicit SegurancaTab(AppController& app, QWidget* parent = nullptr);

    enum class EstadoSessoes { Carregando, Falha, Indisponivel, Vazia, Lista };

    static constexpr int kMaxCaracteres = 72;
    static constexpr int kMinNova = 8;  // UTF-16 code units, as the server counts them

    // The first rule the texts break, as typed (nothing trimmed); empty when none.
    static QString validarSenhas(const QString& atual, const QString& nova, const QString& confirmacao);

    // Validates and sends the three fields; the outcome shows under them.
    QCoro::Task<> trocarSenha();
    // A new current sessions load; ends with it and never fails (the card shows the failure).
    QCoro::Task<> carregarSessoes();
    // Ends `sessao`, or every web session when none, after confirmation; then reloads.
    QCoro::Task<> encerrar(std::optional<SessaoWeb> sessao);
    // Pull-to-refresh and F5 (the settings page's): a new load, with the pull indicator until it ends.
    QCoro::Task<> atualizar();
    // F5 on the settings page: the same as a pull.
    void atualizarAba() override;

    EstadoSessoes estadoSessoes() const;
    const std::optional<std::vector<SessaoWeb>>& sessoes() const { return sessoes_; }
    bool trocando() const { return trocando_; }
    bool senhasVisiveis() const { return visiveis_; }
    void setSenhasVisiveis(bool visiveis);
    QString erroSenha() const { return erro_; }
    QString sucessoSenha() const { return sucesso_; }

private:
    QWidget* montarCartaoSenha();
    QWidget* montarCartaoDuasEtapas();
    QWidget* montarCartaoSessoes();
    QWidget* conteudoSessoes();
    void reconstruirSessoes();
    void mostrarAvisos(const QString& erro, const QString& sucesso);
    void setTrocando(bool trocando);

    AppController& app_;
    PageList* lista_;
    QList<QLineEdit*> campos_;  // current, new, confirmation
    BotaoIcone* botaoVer_ = nullptr;
    BotaoEnviar* botaoTrocar_ = nullptr;
    QWidget* avisos_ = nullptr;
    QVBoxLayout* colunaAvisos_ = nullptr;  // avisos_'s: the error or the success notice
    QVBoxLayout* corpoSessoes_ = nullptr;
    QWidget* vistaSessoes_ = nullptr;
    IndicadorPuxar* indicador_;

    bool visiveis_ = false, trocando_ = false;
    QString erro_, sucesso_;

    quint64 geracao_ = 0;
    bool sessoesProntas_ = false;
    std::exception_ptr falhaSessoes_;
    std::optional<std::vector<SessaoWeb>> sessoes_;
};

}  // namespace portiva
