#pragma once

#include "core/cadastro_service.h"
#include "models/cadastro.h"
#include "widgets/botao_base.h"

#include <QHash>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <optional>

class QLabel;
class QVBoxLayout;

namespace portiva {

class FluxoLayout;
class Rotulo;

// One recent read: the UID (with "novo" when read since the panel opened)
// over the reader, when, and how many times.
class ChipLeitura : public BotaoBase {
    Q_OBJECT
public:
    ChipLeitura(const LeituraCartao& leitura, bool novo, bool selecionado, QWidget* parent = nullptr);
    const LeituraCartao& leitura() const { return leitura_; }
    // The same card read again: new counts, same widget (its focus stays).
    void atualizar(const LeituraCartao& leitura, bool novo, bool selecionado);
    bool novo() const { return novo_; }
    QString segundaLinha() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    LeituraCartao leitura_;
    bool novo_;
};

// Cards the turnstiles read lately that belong to nobody, fetched every few
// seconds while the panel is shown; a tap on one picks its UID. Fetches never
// overlap, and none is sent while the window is minimised or hidden (one goes
// out at once on return).
class LeiturasRecentes : public QWidget {
    Q_OBJECT
public:
    LeiturasRecentes(CadastroService servico, const QString& titulo, std::function<void(const QString&)> aoEscolher,
                     std::chrono::milliseconds intervalo, QWidget* parent = nullptr);
    ~LeiturasRecentes() override;

    // The normalised UID now in the field: its chip shows as selected.
    void setSelecionado(const QString& uid);

    bool buscando() const { return buscando_; }
    bool pausado() const { return pausado_; }
    bool carregou() const { return carregou_; }
    const QString& situacao() const { return situacao_; }
    const std::vector<LeituraCartao>& leituras() const { return leituras_; }
    bool novo(const LeituraCartao& l) const;

    // One fetch (nothing while one runs or while paused).
    QCoro::Task<> buscar();

    static constexpr const char* kAtualiza = "atualiza sozinha";
    static constexpr const char* kSemConexao = "sem conexão";
    static constexpr const char* kIndisponivel = "indisponível";

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent* e) override;

private:
    void reconstruir();
    void avaliarPausa();

    CadastroService servico_;
    QString titulo_;
    std::function<void(const QString&)> aoEscolher_;
    QString selecionado_;
    bool buscando_ = false, pausado_ = false, carregou_ = false;
    std::optional<QHash<QString, qint64>> contagemInicial_;
    std::vector<LeituraCartao> leituras_;
    QString situacao_;
    QTimer timer_;
    QPointer<QWidget> janela_;
    QPointer<QWidget> chips_;   // the chips' box while there are reads
    QPointer<FluxoLayout> fluxo_;  // its layout (goes with it)
    QPointer<Rotulo> nota_;     // or the note in their place
    Rotulo* tituloRotulo_;
    Rotulo* status_;
    QWidget* area_;
    QVBoxLayout* colunaArea_;  // area_'s: the note or the chips' box
};

}  // namespace portiva
