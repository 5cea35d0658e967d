#pragma once

#include <QRect>
#include <QString>

#include <initializer_list>

class QVBoxLayout;
class QWidget;

namespace portiva {

class PainelArredondado;

// The panel of a centred dialog: the surface with 24 px corners, the title
// (18, bold) and the message under it. Screen readers see a dialog named by
// the title and described by the message. What the dialog shows after the
// message goes into `corpo`, which ends with the buttons (adicionarAcoes).
struct PainelDialogo {
    PainelArredondado* painel;
    QVBoxLayout* corpo;

    // The buttons, right-aligned and 8 apart, as the last row.
    void adicionarAcoes(std::initializer_list<QWidget*> botoes) const;
};

// Builds the panel inside `dialogo` (the overlay); the message in
// `tamanhoMensagem` px, `margemInferior` px of room under the buttons.
PainelDialogo montarPainelDialogo(QWidget* dialogo, const QString& titulo, const QString& mensagem,
                                  double tamanhoMensagem, int margemInferior);

// Where a dialog panel sits in `area` at progress `t`: centred, at most
// `larguraMax` wide and at least `folga` narrower and shorter than `area`,
// and 24 px lower at the start of its entrance.
QRect geometriaDialogo(const QWidget* painel, const QRect& area, double t, int larguraMax, int folga);

}  // namespace portiva
