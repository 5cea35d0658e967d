#pragma once

#include "models/pessoas.h"
#include "widgets/app_card.h"

#include <QString>

#include <vector>

namespace portiva {

// One category's people on site, painted as one card: a header row, then a
// row per person (only the rows in view are painted, so a full plant stays cheap).
class GrupoCard : public AppCard {
    Q_OBJECT
public:
    GrupoCard(const GrupoPessoas& grupo, std::vector<PessoaPresente> listadas, bool mostrarVazio,
              QWidget* parent = nullptr);

    const std::vector<PessoaPresente>& listadas() const { return listadas_; }
    const GrupoPessoas& grupo() const { return grupo_; }
    // The rows shown, as a search narrows them (the card itself stays).
    void setListadas(std::vector<PessoaPresente> listadas, bool mostrarVazio);
    QString textoPill() const;
    bool mostraVazio() const { return listadas_.empty() && mostrarVazio_; }
    // The avatar colour of the row at `posicao` among the listed people.
    static QRgb corAvatar(qsizetype posicao);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int largura) const override;
    QSize sizeHint() const override;

    static constexpr int kAlturaLinha = 64;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    GrupoPessoas grupo_;
    std::vector<PessoaPresente> listadas_;
    bool mostrarVazio_ = false;
};

}  // namespace portiva
