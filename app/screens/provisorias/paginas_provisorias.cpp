#include "screens/provisorias/paginas_provisorias.h"
#include "shell/navegacao.h"

#include "widgets/app_card.h"
#include "widgets/card_grid.h"
#include "widgets/card_title.h"
#include "widgets/empty_note.h"
#include "widgets/error_state.h"
#include "widgets/fluxo_layout.h"
#include "widgets/icon_tile.h"
#include "widgets/legend_dot.h"
#include "widgets/loading_state.h"
#include "widgets/pill.h"
#include "widgets/stat_card.h"
#include "widgets/texto_ajustado.h"
#include "widgets/async_body.h"
#include "widgets/page_list.h"
#include "widgets/tab_refresh.h"
#include "widgets/botao_pintado.h"
#include "widgets/search_field.h"
#include "widgets/estilo.h"
#include "widgets/rotulo.h"
#include "widgets/icone_widget.h"
#include "widgets/spinner.h"
#include "widgets/sobreposicao.h"
#include "widgets/folha.h"
#include "widgets/painel_arredondado.h"
#include "shell/page_header.h"
#include "shell/alert_bell.h"
#include "shell/alert_tile.h"
#include "shell/folha_notificacoes.h"

#include <QVBoxLayout>

namespace portiva {

PaginaProvisoria::PaginaProvisoria(const QString& titulo, const QString& subtitulo, std::function<void()> onMenu,
                                   ContadorRecarga* tabRefresh, QWidget* parent)
    : QWidget(parent) {
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    cabecalho_ = new PageHeader(titulo, subtitulo, std::move(onMenu), {}, true, this);
    col->addWidget(cabecalho_);
    auto* nota = new EmptyNote(QStringLiteral("Esta página chega em breve."), this);
    nota->setObjectName(QStringLiteral("nota-provisoria"));
    nota->setAlignment(Qt::AlignCenter);
    col->addWidget(nota, 1);
    if (tabRefresh) new TabRefresh(tabRefresh, this, [this] { ++recargas_; });
}

ConfiguracoesProvisoria::ConfiguracoesProvisoria(AbaConfig aba, QWidget* parent) : QWidget(parent), aba_(aba) {
    setObjectName(QStringLiteral("pagina-configuracoes"));
    setProperty("aba", chaveDaAba(aba));
    setAutoFillBackground(true);
    auto* coluna = new QWidget(this);
    coluna->setMaximumWidth(1040);
    coluna->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* col = new QVBoxLayout(coluna);
    col->setContentsMargins(0, 0, 0, 0);
    col->addWidget(new PageHeader(QStringLiteral("Configurações"), QStringLiteral("Preferências, integrações e segurança"),
                                  {}, {}, false, coluna));
    auto* nota = new EmptyNote(QStringLiteral("Aba: %1").arg(chaveDaAba(aba)), coluna);
    nota->setObjectName(QStringLiteral("nota-provisoria"));
    nota->setAlignment(Qt::AlignCenter);
    col->addWidget(nota, 1);
    auto* fora = new QHBoxLayout(this);
    fora->setContentsMargins(0, 0, 0, 0);
    fora->addWidget(coluna, 0, Qt::AlignHCenter);
}

}  // namespace portiva
