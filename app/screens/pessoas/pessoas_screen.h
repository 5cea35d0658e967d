#pragma once

#include "models/pessoas.h"
#include "screens/pessoas/cadastro_tab.h"
#include "shell/pagina_dados.h"
#include "widgets/app_card.h"
#include "widgets/botao_base.h"

#include <QPointer>

#include <optional>
#include <utility>
#include <vector>
#include <QString>

#include <chrono>

class QStackedWidget;

namespace portiva {

class CadastroPessoasTab;
class ContadorRecarga;
class SearchField;

// The two-segment switch of the people page.
class AbasPessoas : public QWidget {
    Q_OBJECT
public:
    explicit AbasPessoas(QWidget* parent = nullptr);
    void setSelecionada(int indice);
    int selecionada() const { return selecionada_; }
    BotaoBase* segmento(int indice) const { return segmentos_[indice]; }
    static constexpr int kLarguraMax = 440;
    QSize sizeHint() const override;

Q_SIGNALS:
    void escolhida(int indice);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    BotaoBase* segmentos_[2];
    int selecionada_ = 0;
};

// One category's people on site, painted as one card: a header row, then a
// row per person (only the rows in view are painted, so a full plant stays cheap).
class GrupoCard : public AppCard {
    Q_OBJECT
public:
    GrupoCard(const GrupoPessoas& grupo, std::vector<PessoaPresente> listadas, bool mostrarVazio,
              QWidget* parent = nullptr);

    const std::vector<PessoaPresente>& listadas() const { return listadas_; }
    const GrupoPessoas& grupo() const { return grupo_; }
    // The rows shown, as a search narrows them (the card itself stays).
    void setListadas(std::vector<PessoaPresente> listadas, bool mostrarVazio);
    QString textoPill() const;
    bool mostraVazio() const { return listadas_.empty() && mostrarVazio_; }
    // The avatar colour of the row at `posicao` among the listed people.
    static QRgb corAvatar(qsizetype posicao);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int largura) const override;
    QSize sizeHint() const override;

    static constexpr int kAlturaLinha = 64;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    GrupoPessoas grupo_;
    std::vector<PessoaPresente> listadas_;
    bool mostrarVazio_ = false;
};

// The third tab: who is on site now (GET "/pessoas") and, on the second
// segment, the registry of people and cards.
class PessoasScreen : public PaginaDados<PessoasData> {
    Q_OBJECT
public:
    explicit PessoasScreen(AppController& app, QWidget* parent = nullptr);

    void selecionarAba(int indice);
    int abaSelecionada() const { return abas_->selecionada(); }
    AbasPessoas* abas() const { return abas_; }
    CadastroPessoasTab* cadastro() const { return cadastro_; }
    const QString& busca() const { return busca_; }
    void setBusca(const QString& texto);

    void seguirRecarga(ContadorRecarga* contador) override;

    static constexpr std::chrono::seconds kIntervaloLeituras{3};
    static inline const QString kSubtituloPadrao = QStringLiteral("Quem está no local agora");
    static inline const QString kSubtituloCadastro = QStringLiteral("Cadastro de pessoas e cartões");

protected:
    QCoro::Task<PessoasData> carregar() override;
    void montar(const PessoasData& dados, PageList& lista) override;
    void aplicar(const PessoasData& dados) override;
    void teclaAtualizar() override;

private:
    void atualizarSubtitulo();
    void montarGrupos();
    void montarGrupos(const PessoasData& d);

    AbasPessoas* abas_;
    QStackedWidget* pilha_;
    QPointer<CadastroPessoasTab> cadastro_;
    bool cadastroDesatualizado_ = false, presentesDesatualizada_ = false;
    QString busca_, dataExtenso_;
    QPointer<QWidget> grupos_;  // the group cards of the shown content
    // What the group cards show now (groups, search): the same again rebuilds nothing.
};

}  // namespace portiva
