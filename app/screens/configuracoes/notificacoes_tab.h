#pragma once

#include "models/configuracoes.h"
#include "screens/configuracoes/abas_config.h"
#include "screens/configuracoes/carrega_preferencias.h"

#include <QCoroTask>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWidget>

namespace portiva {

class Interruptor;

// Which kinds of event the bell shows: one switch per kind, each saved on
// the server as soon as it is flipped.
class NotificacoesTab : public CarregaPreferencias {
    Q_OBJECT
public:
    explicit NotificacoesTab(AppController& app, QWidget* parent = nullptr);

    // The value shown for `n`: off when not available, else this tab's choice, else the server's.
    bool valorMostrado(const PreferenciaNotificacao& n) const;
    bool salvando(const QString& chave) const { return salvando_.contains(chave); }

protected:
    QWidget* montar(const PreferenciasData& dados) override;

private:
    QCoro::Task<> alternar(PreferenciaNotificacao n, bool valor);
    void sincronizar(const QString& chave);

    QHash<QString, bool> escolhidos_;
    QSet<QString> salvando_;
    // The switches of the view shown now, by key.
    QHash<QString, QPointer<Interruptor>> interruptores_;
    QHash<QString, PreferenciaNotificacao> entradas_;
    // Where the focus went when a focused switch was disabled for its save.
    struct FocoPassado {
        QPointer<QWidget> para;
        bool teclado = false;
    };
    QHash<QString, FocoPassado> focoPassado_;
};

}  // namespace portiva
