#pragma once

#include "shell/barra_navegacao.h"
#include "shell/gaveta.h"
#include "shell/menu_lateral.h"
#include "shell/navegacao.h"
#include "shell/page_header.h"
#include "shell/user_avatar.h"
#include "widgets/tab_refresh.h"

#include <QWidget>

#include <functional>

namespace portiva {

class ContadorRecarga;
class PageHeader;

// Stand-in for a main page that is not built yet: its real header and a
// note. Counts the reloads the shell asks for.
class PaginaProvisoria : public QWidget {
    Q_OBJECT
public:
    PaginaProvisoria(const QString& titulo, const QString& subtitulo, std::function<void()> onMenu,
                     ContadorRecarga* tabRefresh, QWidget* parent = nullptr);
    int recargas() const { return recargas_; }
    PageHeader* cabecalho() const { return cabecalho_; }

private:
    PageHeader* cabecalho_;
    int recargas_ = 0;
};

// Stand-in for the settings page: its header (with the back control) and
// which tab it was opened on.
class ConfiguracoesProvisoria : public QWidget {
    Q_OBJECT
public:
    explicit ConfiguracoesProvisoria(AbaConfig aba, QWidget* parent = nullptr);
    AbaConfig aba() const { return aba_; }

private:
    AbaConfig aba_;
};

}  // namespace portiva
