#pragma once

#include "widgets/botao_pintado.h"

#include <QPointer>
#include <QWidget>

class QVBoxLayout;

namespace portiva {

class AvisoFormulario;

// The frame of a form in a bottom sheet: the title, an optional subtitle,
// the fields 14 apart, the error box, then "Cancelar" and the main button
// side by side, sharing the width. Sending, "Cancelar" is disabled, the main
// button turns into its spinner and the error box hides.
class MolduraFormulario : public QWidget {
    Q_OBJECT
public:
    // `subtitulo` is rich text (escape what goes in it), in `tamanhoSubtitulo`
    // px. `principal` is the form's own main button, wired by the form.
    // `chave` names the parts: btn-cancelar-<chave>, erro-<chave>.
    MolduraFormulario(const QString& titulo, const QString& subtitulo, double tamanhoSubtitulo, BotaoPintado* principal,
                      const QString& chave, QWidget* parent = nullptr);

    void adicionarCampo(QWidget* campo);
    // Takes "Cancelar" and the main button out of the frame, for a sheet to
    // keep them in view under its scrolling body (Folha::definirRodape).
    QWidget* tirarBotoes();
    BotaoPintado* botaoCancelar() const { return cancelar_; }
    BotaoPintado* botaoPrincipal() const { return principal_; }

    bool enviando() const { return enviando_; }
    void setEnviando(bool enviando);
    // Shows `texto` in the error box; empty removes the box.
    void mostrarErro(const QString& texto);
    // The error shown, empty when none.
    QString erro() const;
    // The error box, null when none.
    QWidget* caixaErro() const;

    // The amber main button of a form without an icon: its spinner alone while sending.
    static BotaoPintado::Estilo estiloPrincipal();

private:
    QString chave_;
    QVBoxLayout* coluna_;  // title, fields, error, buttons
    QWidget* campos_;
    QWidget* lugarErro_;
    QPointer<AvisoFormulario> caixaErro_;
    QWidget* botoes_;
    BotaoPintado* cancelar_;
    BotaoPintado* principal_;
    bool enviando_ = false;
};

}  // namespace portiva
