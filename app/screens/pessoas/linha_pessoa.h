#pragma once

#include "models/cadastro.h"
#include "screens/pessoas/chip_cartao.h"
#include "widgets/botao_base.h"

#include <vector>

namespace portiva {

class BotaoIcone;

// One person's card in the registry list: avatar, name and pill, the details
// line, the menu button and the card chips. Reused for whichever person
// scrolls into view.
class LinhaPessoa : public QWidget {
    Q_OBJECT
public:
    explicit LinhaPessoa(QWidget* parent = nullptr);
    void definir(const PessoaCadastro& pessoa, bool podeEditar);
    // The same person from newer data: nothing is rebuilt when nothing changed
    // (the focus on a card chip stays). The old data must still be alive.
    void manter(const PessoaCadastro& pessoa, bool podeEditar);
    const PessoaCadastro* pessoa() const { return pessoa_; }
    BotaoIcone* botaoMenu() const { return menu_; }
    const std::vector<ChipCartao*>& chips() const { return chips_; }
    BotaoBase* botaoVincular() const { return vincular_; }
    // The widgets Tab visits inside the card, in order.
    QList<QWidget*> focaveis() const;

    // Height of a person's card at `largura`, the 10-pixel gap below included.
    static int altura(const PessoaCadastro& pessoa, bool podeEditar, int largura);
    static QString detalhes(const PessoaCadastro& pessoa);
    static QRgb corAvatar(const PessoaCadastro& pessoa);
    static constexpr int kGap = 10;
    // Up, Down, PageUp, PageDown, Home, End: the keys that move between people.
    static bool teclaQueNavega(int tecla);

Q_SIGNALS:
    void menuPedido();
    void cartaoTocado(qint64 cartaoId);
    void vincularPedido();
    void teclaNavegacao(int tecla);  // Up, Down, PageUp, PageDown, Home, End
    void focado();

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    void posicionar();
    const PessoaCadastro* pessoa_ = nullptr;
    bool podeEditar_ = false;
    bool focoTeclado_ = false;
    BotaoIcone* menu_;
    std::vector<ChipCartao*> chips_;
    BotaoBase* vincular_ = nullptr;
};

}  // namespace portiva
