/*
 * Builds the column of a sheet's form and switches it between editing, sending and showing an
 * error. Fields go into an inner container, so they can be added after construction and still sit
 * above the error and the buttons. The error box is created and deleted on demand inside a holder
 * that is hidden while there is nothing to show. The button row can be handed to another parent
 * while this class keeps driving its buttons.
 */
#include "widgets/moldura_formulario.h"

#include "widgets/aviso_formulario.h"
#include "widgets/estilo.h"
#include "widgets/medidas.h"
#include "widgets/rotulo.h"
#include "widgets/tema.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace portiva {

// The main button must not be null: it is resized here, and the row's layout makes it a child of
// that row.
MolduraFormulario::MolduraFormulario(const QString& titulo, const QString& subtitulo, double tamanhoSubtitulo,
                                     BotaoPintado* principal, const QString& chave, QWidget* parent)
    : QWidget(parent), chave_(chave), principal_(principal) {
    auto* l = coluna_ = new QVBoxLayout(this);
    l->setContentsMargins(margem::folha);
    // No automatic spacing: gaps are added by hand, so a missing subtitle leaves no hole.
    l->setSpacing(0);
    auto* t = new Rotulo(titulo, AppText::title(tipo::tituloFolha), papel(&AppPalette::text));
    t->setObjectName(QStringLiteral("titulo-formulario"));
    t->setWordWrap(true);
    l->addWidget(t);
    if (!subtitulo.isEmpty()) {
        l->addSpacing(espaco::minimo);
        auto* s = new Rotulo(subtitulo, AppText::muted(tamanhoSubtitulo), papel(&AppPalette::muted));
        s->setObjectName(QStringLiteral("subtitulo-formulario"));
        s->setTextFormat(Qt::RichText);
        s->setWordWrap(true);
        l->addWidget(s);
    }
    l->addSpacing(espaco::grande);
    campos_ = new QWidget;
    auto* cl = new QVBoxLayout(campos_);
    cl->setContentsMargins(0, 0, 0, 0);
    cl->setSpacing(espaco::amplo);
    l->addWidget(campos_);
    lugarErro_ = new QWidget;
    auto* el = new QVBoxLayout(lugarErro_);
    // The gap above the error is the holder's own margin, so it disappears when the holder is
    // hidden.
    el->setContentsMargins(0, 14, 0, 0);
    lugarErro_->hide();
    l->addWidget(lugarErro_);
    l->addSpacing(espaco::largo);
    botoes_ = new QWidget;
    botoes_->setObjectName(QStringLiteral("botoes-") + chave);
    auto* botoes = new QHBoxLayout(botoes_);
    botoes->setContentsMargins(0, 0, 0, 0);
    botoes->setSpacing(espaco::padrao);
    BotaoPintado::Estilo contorno;
    contorno.contorno = papel(&AppPalette::border);
    contorno.frente = papel(&AppPalette::text);
    contorno.raio = raio::campo;
    contorno.padY = 14;
    contorno.fonte = AppText::fonte(tipo::corpoMaior, QFont::DemiBold);
    cancelar_ = new BotaoPintado(QStringLiteral("Cancelar"), QString(), contorno);
    cancelar_->setObjectName(QStringLiteral("btn-cancelar-") + chave);
    cancelar_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    principal_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    botoes->addWidget(cancelar_, 1);
    botoes->addWidget(principal_, 1);
    l->addWidget(botoes_);
}

QWidget* MolduraFormulario::tirarBotoes() {
    QVBoxLayout* l = coluna_;
    l->removeWidget(botoes_);
    // The space under the buttons goes with them.
    QMargins m = l->contentsMargins();
    m.setBottom(0);
    l->setContentsMargins(m);
    // Without a parent the row is hidden and belongs to the caller. The button pointers stay in
    // use by setEnviando, so the row must live as long as the frame is used.
    botoes_->setParent(nullptr);
    return botoes_;
}

BotaoPintado::Estilo MolduraFormulario::estiloPrincipal() {
    BotaoPintado::Estilo e = estiloBotaoAmbar();
    // Radius, vertical padding and font size match those of the cancel button, which shares the
    // row.
    e.raio = raio::campo;
    e.padY = 14;
    e.fonte = AppText::fonte(tipo::corpoMaior, QFont::Bold);
    e.indicadorSozinho = 20;
    return e;
}

void MolduraFormulario::adicionarCampo(QWidget* campo) {
    campos_->layout()->addWidget(campo);
}

void MolduraFormulario::setEnviando(bool enviando) {
    enviando_ = enviando;
    cancelar_->setEnabled(!enviando);
    principal_->setOcupado(enviando);
    principal_->setEnabled(!enviando);
    // Only hidden, not deleted; ending the sending does not bring it back, mostrarErro does.
    if (enviando) lugarErro_->hide();
}

void MolduraFormulario::mostrarErro(const QString& texto) {
    // Deleting clears the QPointer, so an empty text leaves it null and a first call deletes
    // nothing.
    delete caixaErro_;
    if (!texto.isEmpty()) {
        caixaErro_ = AvisoFormulario::erroDeFolha(texto);
        caixaErro_->setObjectName(QStringLiteral("erro-") + chave_);
        lugarErro_->layout()->addWidget(caixaErro_);
    }
    lugarErro_->setVisible(!texto.isEmpty());
}

QWidget* MolduraFormulario::caixaErro() const {
    return caixaErro_;
}

QString MolduraFormulario::erro() const {
    // Visibility is asked relative to the frame, so an error still counts while the whole sheet is
    // hidden, but not once sending has hidden the holder.
    return caixaErro_ && lugarErro_->isVisibleTo(this) ? caixaErro_->texto() : QString();
}

}  // namespace portiva
