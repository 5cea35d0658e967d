#pragma once

#include "core/vista_cadastro.h"

#include <QWidget>

namespace portiva {

class BotaoPintado;
class ChipFiltro;
class Rotulo;

// The registry's own views: who is listed (everyone, those without an
// active card, the inactive), the order (the server's, by name, by
// registration number) and the export of the list shown.
class BarraVistaCadastro : public QWidget {
    Q_OBJECT
public:
    BarraVistaCadastro(int total, int semCartao, int inativas, FiltroCadastro filtro, OrdemCadastro ordem,
                       QWidget* parent = nullptr);

    FiltroCadastro filtro() const { return filtro_; }
    OrdemCadastro ordem() const { return ordem_; }
    void setFiltro(FiltroCadastro filtro);
    // A reload's counts, in place (a chip keeps its focus and its state).
    void setContagens(int total, int semCartao, int inativas);
    ChipFiltro* chipFiltro(FiltroCadastro filtro) const;
    ChipFiltro* chipOrdem(OrdemCadastro ordem) const;  // null for the server's order
    BotaoPintado* botaoExportar() const { return exportar_; }

Q_SIGNALS:
    void vistaMudou(portiva::FiltroCadastro filtro, portiva::OrdemCadastro ordem);
    void exportarPedido();

private:
    void escolherOrdem(OrdemCadastro ordem, bool ligado);

    FiltroCadastro filtro_;
    OrdemCadastro ordem_;
    ChipFiltro* todas_;
    ChipFiltro* semCartao_;
    ChipFiltro* inativas_;
    ChipFiltro* porNome_;
    ChipFiltro* porMatricula_;
    BotaoPintado* exportar_;
};

// The note in place of the list when a filter leaves nobody.
class VistaVazia : public QWidget {
    Q_OBJECT
public:
    explicit VistaVazia(QWidget* parent = nullptr);
    // `comBusca`: the search also narrows the list.
    void definir(FiltroCadastro filtro, bool comBusca);

private:
    Rotulo* titulo_;
    Rotulo* texto_;
};

}  // namespace portiva
