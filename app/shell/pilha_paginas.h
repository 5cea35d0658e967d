#pragma once

#include <QList>
#include <QPointer>
#include <QStackedWidget>
#include <QWidget>

namespace portiva {

// Full pages stacked over a base page (the shell's content); only the top
// one is shown. Closing a page gives focus back to what had it before.
class PilhaPaginas : public QStackedWidget {
    Q_OBJECT
public:
    explicit PilhaPaginas(QWidget* base, QWidget* parent = nullptr);

    void empilhar(QWidget* pagina);
    // Closes the top page when there is one above the base.
    bool voltar();
    void fecharAcimaDaBase();
    QWidget* topo() const { return widget(count() - 1); }
    QWidget* base() const { return widget(0); }
    bool temPaginaEmpilhada() const { return count() > 1; }

    // The stack that holds `view`, or nullptr.
    static PilhaPaginas* de(const QWidget* view);

Q_SIGNALS:
    void mudou();

private:
    void remover(QWidget* pagina);
    QList<QPointer<QWidget>> focos_;
};

}  // namespace portiva
