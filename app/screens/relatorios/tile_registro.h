#pragma once

#include "models/relatorio.h"
#include "widgets/app_card.h"

#include <QColor>

namespace portiva {

// One access record as one painted card (a page can hold a hundred): the
// initials, name and role, the category pill, then a wrapping row of day,
// entry, exit and either the stay or the "No local" pill.
class TileRegistro : public AppCard {
    Q_OBJECT
public:
    TileRegistro(const RegistroAcesso& registro, bool noLocal, QWidget* parent = nullptr);

    const RegistroAcesso& registro() const { return registro_; }
    bool noLocal() const { return noLocal_; }
    // The last item of the row: the stay (or "—"), unless "No local".
    QString textoDuracao() const;
    // The category pill's colours, by `categoria` (exact comparison).
    static std::pair<QColor, QColor> coresCategoria(const QString& categoria, const AppPalette& pal);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int largura) const override;
    QSize sizeHint() const override { return {480, heightForWidth(480)}; }
    QSize minimumSizeHint() const override { return {200, heightForWidth(200)}; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    struct Item {
        QString icone, texto;
        bool negrito = false, pill = false;
        QSizeF tamanho;  // measured once
    };
    // Places the row's items from (x0, y0) within `largura`; gives the bottom.
    int arranjarItens(int largura, QPainter* p) const;

    RegistroAcesso registro_;
    bool noLocal_;
    std::vector<Item> itens_;
    mutable int larguraMedida_ = -1, alturaMedida_ = 0;  // the last height-for-width asked
};

}  // namespace portiva
