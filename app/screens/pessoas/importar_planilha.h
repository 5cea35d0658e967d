#pragma once

#include "core/config_service.h"
#include "core/planilha.h"
#include "models/importacao.h"
#include "widgets/botao_base.h"
#include "widgets/botao_pintado.h"
#include "widgets/folha.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

class QTimer;
class QVBoxLayout;

namespace portiva {

class BotaoEnviar;

// Opens the spreadsheet import sheet over `contexto`'s window and completes
// when it closes. `aoSalvar` gets the summary when at least one person was
// registered (the registry shows it and reloads).
QCoro::Task<> abrirImportarPlanilha(QWidget* contexto, std::function<void(const QString&)> aoSalvar,
                                    ConfigService servico);

// The import sheet: how to write the file, the template download, the file
// chosen, then the server's answer (what entered, the lines left out). Closing
// it does not cancel a request under way: an import that succeeds afterwards
// still reaches `aoSalvar`.
class FolhaImportarPlanilha : public Folha {
    Q_OBJECT
public:
    FolhaImportarPlanilha(QWidget* janela, std::function<void(const QString&)> aoSalvar, ConfigService servico);

    // The file button: the chooser, then the file checked and kept (or refused).
    QCoro::Task<> escolher();
    // The main button before a result: sends the chosen file.
    QCoro::Task<> importar();
    // Saves the server's template into Downloads.
    QCoro::Task<> baixarModelo();

    const std::optional<ArquivoEscolhido>& arquivo() const { return arquivo_; }
    const std::optional<ResultadoImportacao>& resultado() const { return resultado_; }
    const QString& erro() const { return erro_; }
    bool importando() const { return importando_; }
    bool baixandoModelo() const { return baixando_; }

    // "1 pessoa cadastrada", "2 pessoas cadastradas".
    static QString plural(qint64 n, const QString& singular, const QString& plural);
    // "3 pessoas cadastradas e 1 cartão vinculado."
    static QString resumo(const ResultadoImportacao& r);

    static constexpr int kErrosListados = 30;
    // A long list of lines left out scrolls; a strip of the page stays in view.
    static constexpr double kFracaoAltura = 0.9;
    static inline const QString kTitulo = QStringLiteral("Importar planilha");
    static inline const QString kNomeModelo = QStringLiteral("modelo-importacao-pessoas.csv");

private:
    void atualizar();
    void montarAvisos();

    std::function<void(const QString&)> aoSalvar_;
    ConfigService servico_;
    std::optional<ArquivoEscolhido> arquivo_;
    std::optional<ResultadoImportacao> resultado_;
    QString erro_;
    bool importando_ = false;
    bool baixando_ = false;

    BotaoPintado* modelo_ = nullptr;
    BotaoPintado* arquivoBotao_ = nullptr;
    QWidget* avisos_ = nullptr;
    QVBoxLayout* avisosLayout_ = nullptr;
    BotaoEnviar* importar_ = nullptr;
    BotaoEnviar* concluir_ = nullptr;
};

}  // namespace portiva
