#pragma once

#include "models/pessoas.h"
#include "screens/pessoas/abas_pessoas.h"
#include "screens/pessoas/cadastro_tab.h"
#include "shell/pagina_dados.h"

#include <QPointer>
#include <QString>

#include <chrono>

class QStackedWidget;
class QVBoxLayout;

namespace portiva {

class CadastroPessoasTab;
class ContadorRecarga;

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
    QPointer<QVBoxLayout> colunaGrupos_;  // the group cards' column in the shown content
    // What the group cards show now (groups, search): the same again rebuilds nothing.
};

}  // namespace portiva
