#pragma once

#include "core/config_service.h"
#include "models/configuracoes.h"
#include "screens/configuracoes/aba_carregada.h"
#include "screens/configuracoes/abas_config.h"
#include "screens/configuracoes/ferramentas_dispositivos.h"
#include "widgets/app_card.h"
#include "widgets/async_body.h"
#include "widgets/moldura_formulario.h"
#include "widgets/sobreposicao.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QComboBox;
class QHBoxLayout;
class QLineEdit;

namespace portiva {

class PageList;

class AppController;
class BotaoPintado;
class Folha;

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

// One device: type icon with its status dot, name, type and place, the token
// as the list carries it, the status pill and last signal, and "Novo token"
// when an action is given.
class ItemDispositivo : public QWidget {
    Q_OBJECT
public:
    ItemDispositivo(const DispositivoIot& dispositivo, std::function<void()> novoToken, QWidget* parent = nullptr);

    // Below this width "Novo token" goes under the line.
    static constexpr int kLarguraEstreita = 520;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QHBoxLayout* linha_;
    QHBoxLayout* abaixo_ = nullptr;
    BotaoPintado* botao_ = nullptr;
};

// "Desperdício de hoje": today's total of each meal, or "Sem registro".
class DesperdicioHoje : public AppCard {
    Q_OBJECT
public:
    explicit DesperdicioHoje(const DispositivosData& dados, QWidget* parent = nullptr);
};

// The add-device form inside its bottom sheet. A creation closes the sheet
// with true and leaves the device and its token in `saida`.
class FormularioDispositivo : public MolduraFormulario {
    Q_OBJECT
public:
    using Saida = std::shared_ptr<std::optional<ResultadoToken>>;
    FormularioDispositivo(Folha& folha, ConfigService servico, std::vector<OpcaoValor> tipos, Saida saida);

    QString tipo() const { return tipo_; }
    bool ocupado() const { return enviando(); }

    QCoro::Task<> criar();

    static inline const QString kSemNome = QStringLiteral("Informe o nome do dispositivo (até 150 caracteres).");

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QPointer<Folha> folha_;
    ConfigService servico_;
    Saida saida_;
    QString tipo_;
    QLineEdit* nome_;
    QLineEdit* local_;
    QComboBox* tipos_;
};

// The one-time token dialog: a click outside it (or Escape) does not close
// it, so the token is not lost by accident; "Já copiei" closes it.
class DialogoToken : public Sobreposicao {
    Q_OBJECT
public:
    DialogoToken(QWidget* janela, const QString& titulo, const QString& token);
    void copiar();

protected:
    QRect geometriaPainel(const QRect& area, double t) const override;
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    QString token_;
};

// Shows the token dialog over `contexto`'s window; completes when it closes.
QCoro::Task<> mostrarToken(QWidget* contexto, QString titulo, QString token);

}  // namespace portiva
