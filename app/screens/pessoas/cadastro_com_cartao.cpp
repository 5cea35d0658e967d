/*
 * Loads the registry, checks the right to edit and opens a new person's form with the card already
 * filled in, then stays suspended until the form closes. The arguments are copies or QPointers
 * because the widgets may be destroyed while the load is awaited, so they are tested again after
 * it.
 */
#include "screens/pessoas/cadastro_com_cartao.h"

#include "core/app_state.h"
#include "core/cadastro_service.h"
#include "core/uid.h"
#include "screens/pessoas/cadastro_tab.h"
#include "screens/pessoas/formulario_pessoa.h"
#include "widgets/barra_mensagens.h"
#include "widgets/sobreposicao.h"

#include <QLineEdit>

namespace portiva {

QCoro::Task<> cadastrarComCartao(QPointer<QWidget> contexto, QPointer<AppController> app, QString uid,
                                 std::chrono::milliseconds intervaloLeituras) {
    try {
        if (!contexto || !app) co_return;
        // Taken before the load, so the window can still show a failure if contexto has gone by
        // then.
        QPointer<QWidget> janela = contexto->window();
        const CadastroService servico(app->api());
        CadastroData dados;
        try {
            dados = co_await servico.carregar();
        } catch (const ApiException& e) {
            if (janela)
                mostrarMensagem(janela, e.status == 404 ? CadastroPessoasTab::kServidorAntigo : e.mensagem,
                                CadastroPessoasTab::kDuracaoMensagemMs);
            co_return;
        }
        if (!contexto || !app) co_return;
        if (!dados.podeEditar) {
            mostrarMensagem(contexto, QStringLiteral("Somente o administrador da empresa altera o cadastro."),
                            CadastroPessoasTab::kDuracaoMensagemMs);
            co_return;
        }
        // Saved: the message; the registry follows through the live reload.
        auto aoSalvar = [janela](const QString& m) {
            if (janela) mostrarMensagem(janela, m, CadastroPessoasTab::kDuracaoMensagemMs);
        };
        // std::nullopt: there is no person to edit. The categories are moved into the form, so
        // dados no longer holds them afterwards.
        auto* folha = new FormularioPessoa(contexto, std::move(dados.categorias), aoSalvar, CadastroService(app->api()),
                                           std::nullopt, intervaloLeituras);
        // The field is found by its object name; renaming it in the form would leave the card
        // unfilled without an error.
        if (auto* campo = folha->findChild<QLineEdit*>(QStringLiteral("campo-uid")); campo && !uid.isEmpty())
            campo->setText(normalizarUid(uid));
        QPointer<AvisoFechamento> aviso = folha->aviso();
        co_await Sobreposicao::aguardar(aviso);
    } catch (...) {
        if (contexto)
            mostrarMensagem(contexto, CadastroPessoasTab::kFalhaGenerica, CadastroPessoasTab::kDuracaoMensagemMs);
    }
}

}  // namespace portiva
