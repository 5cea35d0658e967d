/*
 * Builds the card that edits the server address and puts a typed address to the test before
 * adopting it. Both the button and Enter start salvar(), which normalizes the text, asks that
 * server for /me with the current session's token through a temporary client, and hands the
 * address to AppController only if the request succeeds. While it runs, ocupado_ turns away a
 * second run. The card can be destroyed while the coroutine is suspended, so what is used after a
 * co_await is reached through QPointer locals.
 */
#include "screens/configuracoes/servidor_card.h"

#include "core/app_state.h"
#include "core/tarefa.h"
#include "shell/navegacao.h"
#include "widgets/barra_mensagens.h"
#include "widgets/botao_pintado.h"
#include "widgets/campo_decorado.h"
#include "widgets/card_title.h"
#include "widgets/estilo.h"
#include "widgets/icone_widget.h"
#include "widgets/medidas.h"
#include "widgets/page_list.h"
#include "widgets/rotulo.h"
#include "widgets/tema.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <nlohmann/json.hpp>

namespace portiva {

ServidorCard::ServidorCard(AppController& app, QWidget* parent) : AppCard(nullptr, 18, parent), app_(&app) {
    setObjectName(QStringLiteral("card-servidor"));
    auto* l = corpo();
    l->setSpacing(espaco::medio);
    l->addWidget(new CardTitle(QStringLiteral("Servidor")));
    auto* texto = new Rotulo(QStringLiteral("Endereço do SystemTarvo (mesmo banco de dados da versão web)."),
                             AppText::muted(), papel(&AppPalette::muted));
    texto->setWordWrap(true);
    l->addWidget(texto);
    auto* linha = new QHBoxLayout;
    linha->setSpacing(espaco::padrao);
    campo_ = new QLineEdit(app.baseUrl());
    campo_->setObjectName(QStringLiteral("campo-servidor"));
    campo_->setInputMethodHints(Qt::ImhUrlCharactersOnly | Qt::ImhNoAutoUppercase);
    campo_->setAccessibleName(QStringLiteral("Endereço do servidor"));
    linha->addWidget(decoracaoCampo(campo_, QString(), QStringLiteral("link_rounded")), 1);
    BotaoPintado::Estilo e = estiloBotaoAmbar();
    e.raio = raio::campo;
    e.padY = 14;
    e.indicadorSozinho = 18;
    botao_ = new BotaoPintado(QStringLiteral("Testar e salvar"), QString(), e);
    botao_->setObjectName(QStringLiteral("btn-testar-servidor"));
    linha->addWidget(botao_, 0, Qt::AlignTop);
    l->addLayout(linha);
    // As on the sign-in screen: "Testar e salvar" sends the session's token there.
    avisoHttps_ = new QWidget;
    avisoHttps_->setObjectName(QStringLiteral("aviso-https"));
    auto* la = new QHBoxLayout(avisoHttps_);
    la->setContentsMargins(0, 0, 0, 0);
    la->setSpacing(espaco::pequeno);
    la->addWidget(new IconeWidget(QStringLiteral("warning_amber_rounded"), 16, fixa(cores::amber)), 0, Qt::AlignTop);
    auto* aviso = new Rotulo(textos::kEnderecoSemHttps, AppText::fonte(tipo::legenda), papel(&AppPalette::muted));
    aviso->setWordWrap(true);
    la->addWidget(aviso, 1);
    avisoHttps_->setAccessibleName(textos::kEnderecoSemHttps);
    l->addWidget(avisoHttps_);
    // Called once by hand for the address the field starts with, since textChanged only reports
    // later edits.
    auto atualizarAviso = [this] { avisoHttps_->setVisible(enderecoSemHttps(campo_->text())); };
    atualizarAviso();
    connect(campo_, &QLineEdit::textChanged, this, atualizarAviso);
    connect(botao_, &QAbstractButton::clicked, this, [this] { semAguardar(salvar(), "aplicativo: salvar"); });
    // Disabling the button does not stop Enter in the field, so the busy state is tested here as
    // well.
    connect(campo_, &QLineEdit::returnPressed, this, [this] {
        if (!ocupado_) semAguardar(salvar(), "aplicativo: salvar");
    });
}

void ServidorCard::setOcupado(bool ocupado) {
    ocupado_ = ocupado;
    botao_->setOcupado(ocupado);
    botao_->setEnabled(!ocupado);
}

QCoro::Task<> ServidorCard::salvar() {
    // An empty address ends the call silently, with no message and no busy state.
    const QString base = ApiClient::normalizeBaseUrl(campo_->text());
    if (base.isEmpty() || ocupado_ || !app_) co_return;
    setOcupado(true);
    // These locals live in the coroutine frame, so they can still be read when the card, and with
    // it app_, is gone.
    QPointer<ServidorCard> self(this);
    QPointer<AppController> app = app_;
    // The window's message bar outlives this card.
    QPointer<QWidget> janela = window();
    // A client of its own: its own connection pool and no sign-out on a 401.
    ApiClient teste(base, app->api().token());
    QString mensagem;
    bool ok = false;
    try {
        co_await teste.get(QStringLiteral("/me"));
        ok = true;
    } catch (const ApiException& e) {
        // A 401 means the server answered but does not know this token; other failures show the
        // exception's own text.
        mensagem = e.status == 401 ? kSessaoDesconhecida : e.mensagem;
    }
    teste.close();
    // If the controller went away during the request, mensagem stays empty and nothing is shown.
    if (ok && app) {
        co_await app->setBaseUrl(base);
        // Puts the normalized form in the field, so it shows the address that was stored. The card
        // is checked again because setBaseUrl() also suspended.
        if (self) self->campo_->setText(base);
        mensagem = kAtualizado;
    }
    if (janela && !mensagem.isEmpty()) mostrarMensagem(janela, mensagem, Mensagem::kDuracaoPadraoMs);
    if (self) self->setOcupado(false);
}

}  // namespace portiva
