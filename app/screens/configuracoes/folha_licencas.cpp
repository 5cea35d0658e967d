/*
 * Builds a sheet that lists bundled third-party components as buttons and shows the licence text
 * of the chosen one in a read-only box. The component table drives it all: the constructor makes
 * one button per entry, and a click passes that entry's index to mostrar(), which loads the text
 * and moves the highlight. Table and buttons share the same index, so their orders must match. The
 * constructor selects the first entry itself, once the text box and buttons exist.
 */
#include "screens/configuracoes/folha_licencas.h"

#include "shell/navegacao.h"
#include "widgets/acessibilidade.h"
#include "widgets/barra_mensagens.h"
#include "widgets/botao_pintado.h"
#include "widgets/estilo.h"
#include "widgets/medidas.h"
#include "widgets/page_list.h"
#include "widgets/rotulo.h"
#include "widgets/tema.h"

#include <QFile>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <nlohmann/json.hpp>

namespace portiva {

// Order matters: entry 0 is the one shown at first, and the position also names the button, so
// QCoro at position 2 becomes "licenca-2". Each path must exist in the compiled resources,
// otherwise its text comes up empty.
QList<FolhaLicencas::Componente> FolhaLicencas::componentes() {
    return {
        {QStringLiteral("Qt 6"), QStringLiteral("GNU LGPL 3.0"), QStringLiteral(":/licencas/Qt.txt")},
        {QStringLiteral("QtKeychain"), QStringLiteral("BSD 2-Clause"), QStringLiteral(":/licencas/QtKeychain.txt")},
        {QStringLiteral("QCoro"), QStringLiteral("MIT"), QStringLiteral(":/licencas/QCoro.txt")},
        {QStringLiteral("JSON for Modern C++ (nlohmann-json)"), QStringLiteral("MIT"),
         QStringLiteral(":/licencas/nlohmann-json.txt")},
        {QStringLiteral("Fonte Inter"), QStringLiteral("SIL Open Font License 1.1"),
         QStringLiteral(":/licencas/Inter.txt")},
        {QStringLiteral("Fonte Sora"), QStringLiteral("SIL Open Font License 1.1"),
         QStringLiteral(":/licencas/Sora.txt")},
        {QStringLiteral("Material Icons"), QStringLiteral("Apache 2.0"),
         QStringLiteral(":/licencas/Material-Icons.txt")},
    };
}

FolhaLicencas::FolhaLicencas(QWidget* janela) : Folha(janela) {
    setObjectName(QStringLiteral("folha-licencas"));
    auto* c = new QWidget;
    auto* l = new QVBoxLayout(c);
    l->setContentsMargins(margem::folha);
    l->setSpacing(espaco::curto);
    auto* titulo = new Rotulo(QStringLiteral("Licenças de terceiros"), AppText::title(tipo::tituloFolha),
                              papel(&AppPalette::text));
    l->addWidget(titulo);
    auto* sub = new Rotulo(QStringLiteral("O PORTIVA é feito com estes componentes, cada um com a sua licença."),
                           AppText::muted(tipo::corpoMenor), papel(&AppPalette::muted));
    sub->setWordWrap(true);
    l->addWidget(sub);
    l->addSpacing(espaco::curto);
    const auto lista = componentes();
    for (int i = 0; i < lista.size(); ++i) {
        BotaoPintado::Estilo e;
        e.fundo = papel(&AppPalette::surface);
        e.contorno = papel(&AppPalette::border);
        e.frente = papel(&AppPalette::text);
        e.raio = raio::padrao;
        e.padX = 14;
        e.padY = 10;
        e.fonte = AppText::fonte(tipo::corpoMenor, QFont::DemiBold);
        auto* b = new BotaoPintado(lista[i].nome + QStringLiteral(" · ") + lista[i].licenca, QString(), e);
        b->setObjectName(QStringLiteral("licenca-%1").arg(i));
        // One of the list is shown below: a choice, not a check box.
        definirPapel(b, QAccessible::RadioButton);
        // A checkable button toggles itself on click, so clicking the current one would uncheck
        // it; mostrar() then sets the checked state again from the index.
        b->setCheckable(true);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The index is captured by value, because the loop variable is gone by the time a click
        // arrives.
        connect(b, &QAbstractButton::clicked, this, [this, i] { mostrar(i); });
        botoes_ << b;
        l->addWidget(b);
    }
    texto_ = new QPlainTextEdit;
    texto_->setObjectName(QStringLiteral("texto-licenca"));
    texto_->setReadOnly(true);
    texto_->setMinimumHeight(240);
    texto_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    texto_->setAccessibleName(QStringLiteral("Texto da licença"));
    l->addSpacing(espaco::curto);
    l->addWidget(texto_, 1);
    painelFolha()->setAccessibleName(titulo->text());
    setLimites(Folha::kLarguraMax + 160, 0.9);
    definirConteudo(c);
    // Must come after the loop and the creation of texto_, since mostrar() writes to both.
    mostrar(0);
    abrir();
}

void FolhaLicencas::mostrar(int indice) {
    const auto lista = componentes();
    // Negative or too large indexes leave the current text and highlight as they are.
    if (indice < 0 || indice >= lista.size()) return;
    QFile f(lista[indice].arquivo);
    // If the resource can't be opened the box is emptied, so the previous licence never stays
    // under the newly marked button.
    texto_->setPlainText(f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString());
    for (int i = 0; i < botoes_.size(); ++i) {
        botoes_[i]->setChecked(i == indice);
        // The style is copied, given a new outline and set back, which keeps the button's other
        // style values.
        BotaoPintado::Estilo e = botoes_[i]->estilo();
        e.contorno = i == indice ? fixa(cores::amber) : papel(&AppPalette::border);
        botoes_[i]->setEstilo(e);
    }
}

}  // namespace portiva
