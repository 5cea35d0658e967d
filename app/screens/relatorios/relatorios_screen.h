#pragma once

#include "core/api_client.h"
#include "models/relatorio.h"
#include "shell/pagina_dados.h"

#include <QDateTime>
#include <QPointer>
#include <QTimer>

#include <optional>

namespace portiva {

class BotaoIcone;
class SearchField;

// The fifth tab: the paged access records filtered by period, text and
// category, four summary figures, and the CSV export of what matches
// (GET "/relatorios", GET "/relatorios/exportar").
class RelatoriosScreen : public PaginaDados<RelatorioData> {
    Q_OBJECT
public:
    explicit RelatoriosScreen(AppController& app, QWidget* parent = nullptr);

    // The request's query, keys in order: de, ate, busca (trimmed), categoria, pagina.
    Query consulta() const;

    const QString& busca() const { return busca_; }
    const QString& categoria() const { return categoria_; }
    int pagina() const { return pagina_; }
    const QString& de() const { return de_; }
    const QString& ate() const { return ate_; }
    bool exportando() const { return exportando_; }
    BotaoIcone* botaoExportar() const { return exportar_; }

    // Back to page 1 (unless `pagina` is given), apply the change, reload.
    void filtrarCategoria(const QString& categoria);
    void filtrarPeriodo(const QDateTime& inicio, const QDateTime& fim);
    void irParaPagina(int pagina);

    static constexpr int kEsperaBuscaMs = 450;
    static inline const QString kFalhaExportar = QStringLiteral("Não foi possível exportar o relatório.");

public Q_SLOTS:
    QCoro::Task<> exportar();
    // Opens the period picker; a confirmed range filters.
    QCoro::Task<> escolherPeriodo();

protected:
    QCoro::Task<RelatorioData> carregar() override;
    void montar(const RelatorioData& dados, PageList& lista) override;
    void aplicar(const RelatorioData& dados) override;

private:
    void mostrarPrimeiroRegistro();
    void filtrar();
    void buscaMudou(const QString& texto);
    QWidget* cartaoFiltros();
    QWidget* paginacao(const RelatorioData& d);

    QString busca_;
    QTimer espera_;
    std::optional<QDateTime> inicio_, fim_;
    QString categoria_;
    int pagina_ = 1;
    bool exportando_ = false;
    bool paginaMudou_ = false;
    QString de_, ate_;
    QDateTime agora_;  // when the filter card was last built (the presets' "now")
    QPointer<SearchField> campoBusca_;
    BotaoIcone* exportar_;
};

}  // namespace portiva
