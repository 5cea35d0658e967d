#pragma once

#include "screens/configuracoes/abas_config.h"
#include "widgets/app_card.h"
#include "widgets/folha.h"

#include <QCoroTask>
#include <QPointer>

class QLineEdit;
class QPlainTextEdit;

namespace portiva {

class AppController;
class BotaoPintado;
class Rotulo;

// The third-party components and their licences, shipped with the app.
class FolhaLicencas : public Folha {
    Q_OBJECT
public:
    explicit FolhaLicencas(QWidget* janela);
    struct Componente {
        QString nome, licenca, arquivo;  // arquivo: the resource with the full text
    };
    static QList<Componente> componentes();
    void mostrar(int indice);
    QPlainTextEdit* texto() const { return texto_; }

private:
    QPlainTextEdit* texto_;
    QList<BotaoPintado*> botoes_;
};

}  // namespace portiva
