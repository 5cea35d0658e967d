#pragma once

#include "core/consulta_busca.h"
#include "core/vista_cadastro.h"
#include "models/cadastro.h"
#include "screens/pessoas/linha_pessoa.h"

#include <QAbstractScrollArea>
#include <QHash>

#include <memory>
#include <utility>
#include <vector>

namespace portiva {

// The registry's people as a virtual list: a card widget exists only for the
// rows in view (and the current one), reused as the list scrolls, so ten
// thousand people cost as much as a screenful. Up/Down move between people,
// Enter or the menu key open a person's actions, Tab reaches the card chips.
class ListaPessoas : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit ListaPessoas(std::shared_ptr<const CadastroData> dados, QWidget* parent = nullptr);

    // Keeps the people whose search text holds `busca` (accents and case aside).
    void filtrar(const QString& busca);
    // Which people besides the search, and in which order.
    void setVista(FiltroCadastro filtro, OrdemCadastro ordem);
    FiltroCadastro filtro() const { return filtro_; }
    OrdemCadastro ordem() const { return ordem_; }
    VistaCadastro& vista() const { return *vista_; }
    // The people listed, as indices into the data, in the list's order.
    const std::vector<int>& indicesListados() const { return filtradas_; }
    // Newer data for the same list (a reload): the person at the top of the
    // view stays there, the current person stays current, and the row widgets
    // of people still listed are kept (with the focus in them).
    void trocarDados(std::shared_ptr<const CadastroData> dados, const QString& busca);
    int linhas() const { return static_cast<int>(filtradas_.size()); }
    const PessoaCadastro& pessoaDaLinha(int linha) const;
    int linhaDaPessoa(qint64 id) const;  // -1 when not listed

    int linhaAtual() const { return atual_; }
    // Makes `linha` current, scrolls it into view and focuses it.
    void irParaLinha(int linha);
    // The card widget of `linha`, when one exists (in view or current).
    LinhaPessoa* widgetDaLinha(int linha) const { return ativos_.value(linha); }
    int totalAltura() const { return topos_.empty() ? 0 : topos_.back(); }

Q_SIGNALS:
    void menuPedido(qint64 pessoaId, QWidget* ancora);
    void cartaoTocado(qint64 pessoaId, qint64 cartaoId);
    void vincularPedido(qint64 pessoaId);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    void focusInEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void medir();
    void medirEm(int largura);
    // Each person's row height at `largura`, in the order of the data.
    const std::vector<int>& alturasEm(int largura);
    void arranjar();
    void navegar(int tecla);
    void aplicarVista();
    LinhaPessoa* obterWidget();

    std::shared_ptr<const CadastroData> dados_;
    std::unique_ptr<VistaCadastro> vista_;
    ConsultaBusca consulta_;
    FiltroCadastro filtro_ = FiltroCadastro::todas;
    OrdemCadastro ordem_ = OrdemCadastro::servidor;
    std::vector<int> filtradas_;  // indices into dados_->pessoas
    std::vector<int> topos_;      // top of each row; one more entry: the total height
    int larguraMedida_ = -1;
    std::vector<std::pair<int, std::vector<int>>> alturas_;  // by width, the last two widths
    int atual_ = -1;
    QHash<int, LinhaPessoa*> ativos_;  // row -> widget
    std::vector<LinhaPessoa*> livres_;
};

}  // namespace portiva
