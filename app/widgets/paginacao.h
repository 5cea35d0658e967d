#pragma once

#include <QWidget>

namespace portiva {

class BotaoPintado;

// The paging row of a list the server pages: previous, the two lines
// "Mostrando a–b de N" and "Página p de n", next.
class Paginacao : public QWidget {
    Q_OBJECT
public:
    // `naPagina`: the records on this page; `total`: all that match.
    Paginacao(qint64 pagina, qint64 paginas, qint64 porPagina, qint64 naPagina, qint64 total,
              QWidget* parent = nullptr);

    static QString texto(qint64 pagina, qint64 paginas, qint64 porPagina, qint64 naPagina, qint64 total);
    BotaoPintado* anterior() const { return anterior_; }
    BotaoPintado* proxima() const { return proxima_; }

Q_SIGNALS:
    void paginaPedida(int pagina);

private:
    BotaoPintado* anterior_;
    BotaoPintado* proxima_;
};

}  // namespace portiva
