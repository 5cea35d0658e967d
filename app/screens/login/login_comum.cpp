/*
 * Small builders shared by the sign-in widgets, for colours, labels and icons that keep the colour
 * they are given.
 */
#include "screens/login/login_comum.h"

#include "widgets/estilo.h"
#include "widgets/icone_widget.h"

#include <QLabel>

namespace portiva::login {

QColor cor(QRgb c) {
    return QColor::fromRgba(c);
}
// Replaces any alpha that c carries instead of multiplying it: 0.5 gives half opacity in every
// case.
QColor comOpacidade(QRgb c, double a) {
    QColor q = cor(c);
    q.setAlphaF(static_cast<float>(a));
    return q;
}

QLabel* rotulo(const QString& texto, const QFont& fonte, const QColor& c, QWidget* pai) {
    auto* l = new QLabel(texto, pai);
    l->setTextFormat(Qt::PlainText);
    l->setFont(fonte);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, c);
    l->setPalette(p);
    return l;
}

// For example, "link" and "rounded" become "link_rounded".
QWidget* iconeFixo(const QString& nome, const QString& estilo, QRgb c, int lado, QWidget* pai) {
    return new IconeWidget(nome + QLatin1Char('_') + estilo, lado, fixa(c), pai);
}

}  // namespace portiva::login
