/*
 * Builds one labelled form field whose frame is painted by a child widget, Moldura, from the
 * field's current focus, enabled and error state. setErro() passes an error on to the message
 * line, the accessible description and the frame, while eventFilter() listens for focus changes in
 * the input. The frame keeps no copy of that state and reads it again at each paint.
 */
#include "screens/login/campo.h"

#include "screens/login/entrada.h"
#include "screens/login/login_comum.h"
#include "widgets/acessibilidade.h"
#include "widgets/campo_decorado.h"
#include "widgets/estilo.h"
#include "widgets/medidas.h"
#include "widgets/tema.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace portiva::login {

// Parent of the icon and the input, so it paints behind them. It is created before entrada_ is
// set, which works because painting waits until the constructor has finished.
class Campo::Moldura : public QWidget {
public:
    explicit Moldura(Campo* campo) : QWidget(campo), campo_(campo) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        pintarCaixaCampo(p, rect(), raio::campo, campo_->entrada()->hasFocus(), campo_->erro().has_value(),
                         campo_->entrada()->isEnabled(), cor(cores::loginCampo), cor(cores::loginContorno));
    }

private:
    Campo* campo_;
};

Campo::Campo(const QString& rotuloTexto, const QString& dica, const QString& icone, QWidget* parent) : QWidget(parent) {
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(espaco::pequeno);
    col->addWidget(rotulo(rotuloTexto, AppText::fonte(tipo::nota, QFont::Medium), cor(cores::loginCinza), this));

    moldura_ = new Moldura(this);
    linha_ = new QHBoxLayout(moldura_);
    QHBoxLayout* linha = linha_;
    linha->setContentsMargins(14, 2, 8, 2);
    linha->setSpacing(espaco::medio);
    linha->addWidget(iconeFixo(icone, QStringLiteral("rounded"), cores::amber, 20, moldura_));
    entrada_ = new Entrada(moldura_);
    entrada_->setDica(dica);
    // Named by its label (the hint stays the description).
    entrada_->setAccessibleName(rotuloTexto);
    // Focus events go to the input and not to this widget, so a filter is needed to notice them.
    entrada_->installEventFilter(this);
    linha->addWidget(entrada_, 1);
    col->addWidget(moldura_);

    mensagem_ = rotulo(QString(), AppText::fonte(tipo::legenda), cor(cores::loginErroIcone), this);
    mensagem_->setContentsMargins(14, 0, 0, 0);
    mensagem_->setWordWrap(true);
    definirPapel(mensagem_, QAccessible::AlertMessage);
    // The line keeps its room while empty, so a message never moves the form.
    QSizePolicy sp = mensagem_->sizePolicy();
    sp.setRetainSizeWhenHidden(true);
    mensagem_->setSizePolicy(sp);
    // One text line is the minimum, not a limit: a message that wraps can take more.
    mensagem_->setMinimumHeight(QFontMetrics(mensagem_->font()).height());
    mensagem_->hide();
    col->addWidget(mensagem_);
}

// Widgets line up in the order of the calls, and the layout makes each a child of moldura_
// whatever parent it was created with.
void Campo::adicionarAoFim(QWidget* w) {
    linha_->addWidget(w);
}

// std::nullopt clears the error. An empty string still counts as one, with the error frame and a
// blank message.
void Campo::setErro(const std::optional<QString>& erro) {
    erro_ = erro;
    mensagem_->setText(erro.value_or(QString()));
    mensagem_->setVisible(erro.has_value());
    // The field says its error when it is reached (after the hint otherwise).
    entrada_->setAccessibleDescription(erro ? *erro : entrada_->dica());
    if (erro) anunciar(mensagem_, *erro);
    moldura_->update();
}

bool Campo::eventFilter(QObject* o, QEvent* e) {
    // Only asks for a repaint; the event still reaches the input, because the base filter does not
    // consume it.
    if (o == entrada_ && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)) moldura_->update();
    return QWidget::eventFilter(o, e);
}

}  // namespace portiva::login
