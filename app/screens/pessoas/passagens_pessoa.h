#pragma once

#include "core/api_client.h"
#include "models/cadastro.h"
#include "models/relatorio.h"
#include "widgets/async_body.h"
#include "widgets/folha.h"

#include <QCoroTask>
#include <QDate>
#include <QPointer>

namespace portiva {

class AppController;

// One person's entries and exits of the last 30 days, from the reports'
// records searched by their name, a page at a time as the server pages them.
class PassagensPessoa : public Folha {
    Q_OBJECT
public:
    PassagensPessoa(QWidget* janela, AppController& app, PessoaCadastro pessoa, QDate hoje = QDate::currentDate());

    AsyncBody<RelatorioData>* corpo() const { return corpo_; }
    int pagina() const { return pagina_; }
    void irParaPagina(int pagina);
    // The query: the last 30 days up to `hoje`, the name, the page.
    static Query consulta(const QString& nome, const QDate& hoje, int pagina);
    // Whether a record is this person's (the search also finds longer names).
    static bool ehDaPessoa(const RegistroAcesso& r, const QString& nome);

    static constexpr int kDias = 30;

private:
    QCoro::Task<RelatorioData> carregar();
    QWidget* montar(const RelatorioData& d);
    QWidget* paginacao(const RelatorioData& d);

    QPointer<AppController> app_;
    PessoaCadastro pessoa_;
    QDate hoje_;
    int pagina_ = 1;
    AsyncBody<RelatorioData>* corpo_;
    QString focoAntes_;  // the paging button that had the focus before a page change
};

// Opens the sheet and completes when it closes.
QCoro::Task<> abrirPassagensPessoa(QWidget* contexto, AppController& app, PessoaCadastro pessoa);

}  // namespace portiva
