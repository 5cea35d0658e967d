/*
 * Two placeholder pages, each pairing a PageHeader with a centred EmptyNote that takes the
 * remaining height. One passes its menu callback to the header and counts reload calls through a
 * TabRefresh; the other turns its AbaConfig into a key with chaveDaAba and exposes that key both
 * as a property and in the note's text.
 */
#include "screens/provisorias/paginas_provisorias.h"

#include "shell/navegacao.h"
#include "shell/page_header.h"
#include "widgets/empty_note.h"
#include "widgets/tab_refresh.h"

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
    // Given no counter, the page makes no TabRefresh and recargas_ stays at 0.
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
    col->addWidget(new PageHeader(QStringLiteral("Configurações"),
                                  QStringLiteral("Preferências, integrações e segurança"), {}, {}, false, coluna));
    auto* nota = new EmptyNote(QStringLiteral("Aba: %1").arg(chaveDaAba(aba)), coluna);
    nota->setObjectName(QStringLiteral("nota-provisoria"));
    nota->setAlignment(Qt::AlignCenter);
    col->addWidget(nota, 1);
    // The column cannot grow past 1040 pixels; this outer layout centres it, so a wider window
    // leaves equal space on both sides.
    auto* fora = new QHBoxLayout(this);
    fora->setContentsMargins(0, 0, 0, 0);
    fora->addWidget(coluna, 0, Qt::AlignHCenter);
}

}  // namespace portiva
