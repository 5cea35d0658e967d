#pragma once

#include "models/cadastro.h"
#include "screens/pessoas/barra_vista_cadastro.h"
#include "screens/pessoas/lista_pessoas.h"
#include "widgets/async_body.h"
#include "widgets/search_field.h"

#include <QCoroTask>
#include <QDate>
#include <QPointer>
#include <QWidget>

#include <chrono>
#include <memory>

class QVBoxLayout;

namespace portiva {

class AppController;
class CadastroService;
class ContadorRecarga;
class ListaPessoas;
class SearchField;

// The registry of people and cards (GET "/pessoas/cadastro"): search over
// name, role, registration number and card UIDs, the counts, and for the
// company administrator every change (add, edit, switch off, link, switch
// off or remove a card, import a spreadsheet). Nothing changes locally: the
// list follows the server through the reload after each success.
class CadastroPessoasTab : public QWidget {
    Q_OBJECT
public:
    using Dados = std::shared_ptr<const CadastroData>;
    enum class AcaoPessoa { editar, alternarAtivo };

    CadastroPessoasTab(AppController& app, std::chrono::milliseconds intervaloLeituras, QWidget* parent = nullptr);

    AsyncBody<Dados>* corpo() const { return corpo_; }
    ListaPessoas* lista() const { return lista_; }
    SearchField* campoBusca() const { return campoBusca_; }
    const QString& busca() const { return busca_; }
    std::chrono::milliseconds intervaloLeituras() const { return intervalo_; }

    void recarregar();
    QCoro::Task<> atualizar();
    void teclaAtualizar();
    void seguirRecarga(ContadorRecarga* contador);

    // The actions (public for the keyboard paths and the tests).
    QCoro::Task<> adicionar();
    QCoro::Task<> editar(qint64 pessoaId);
    QCoro::Task<> vincular(qint64 pessoaId);
    QCoro::Task<> importar();
    QCoro::Task<> alternarPessoa(qint64 pessoaId);
    // The person's entries and exits of the last 30 days.
    QCoro::Task<> verPassagens(qint64 pessoaId);
    QCoro::Task<> acoesDoCartao(qint64 pessoaId, qint64 cartaoId);
    // Opens a person's menu ("Editar", "Desativar"/"Reativar") at `ancora`.
    void abrirMenu(qint64 pessoaId, QWidget* ancora);
    // Where a menu of `menu` opens for an anchor at `ancora` (both global):
    // under it, its right edge on the anchor's, kept inside `janela`; above
    // the anchor when there is no room below.
    static QPoint posicaoDoMenu(const QRect& ancora, const QSize& menu, const QRect& janela);
    void salvo(const QString& mensagem);
    // The list shown, as it is filtered and sorted, to a CSV in Downloads.
    void exportarLista();
    BarraVistaCadastro* barraVista() const { return barraVista_; }
    static QString nomeDoArquivo(FiltroCadastro filtro, const QDate& dia);

    static inline const QString kServidorAntigo =
        QStringLiteral("O servidor ainda não tem o cadastro pelo aplicativo. Atualize o SystemTarvo e tente de novo.");
    static inline const QString kFalhaGenerica = QStringLiteral("Não foi possível concluir. Tente novamente.");
    static constexpr int kDuracaoMensagemMs = 4000;

private:
    QCoro::Task<Dados> carregar();
    QWidget* montar(const Dados& dados);
    // A reload: the same content takes the new data (the search field, the
    // list's place and the focus stay); false when the page must be rebuilt.
    bool atualizarNoLugar(const Dados& dados, QWidget* vista);
    QWidget* topo(const CadastroData& d);
    QWidget* contagens(const CadastroData& d);
    // Shows the list, or the empty card (of the registry or of the view), after
    // the search or the view changed.
    void mostrarFiltradas();
    const PessoaCadastro* pessoa(qint64 id) const;
    CadastroService servico() const;
    // Runs one registry write and reports it: the message and a reload, or the failure.
    QCoro::Task<> executar(QCoro::Task<QString> escrita);

    QPointer<AppController> app_;
    std::chrono::milliseconds intervalo_;
    AsyncBody<Dados>* corpo_;
    QPointer<ListaPessoas> lista_;
    QPointer<SearchField> campoBusca_;
    QPointer<QWidget> raiz_, topo_, contagens_, vazio_;
    QPointer<QVBoxLayout> colunaRaiz_;  // raiz_'s column: the list, the empty views, the closing stretch
    bool podeEditarMostrado_ = false;
    QString busca_;
    // The registry's own views (kept across reloads, like the search).
    FiltroCadastro filtro_ = FiltroCadastro::todas;
    OrdemCadastro ordem_ = OrdemCadastro::servidor;
    QPointer<BarraVistaCadastro> barraVista_;
    QPointer<VistaVazia> vazioVista_;
};

}  // namespace portiva
