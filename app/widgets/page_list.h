#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

#include <exception>
#include <functional>
#include <optional>
#include <utility>

namespace portiva {

class BarraMensagens;
class ColunaPagina;

// Vertical list of a page's sections, always draggable with the mouse: a drag
// past the top pulls (pull-to-refresh) even when the content is short.
// The sections stay in the page column while the list (its scroll bar, its
// wheel) spans the page area; once scrolled, a hairline marks the top edge
// where the content goes under what stands above; while the window's message
// bar covers its end, the list gets room below to scroll the end into view.
class PageList : public QScrollArea {
    Q_OBJECT
public:
    explicit PageList(const QList<QWidget*>& itens = {}, QWidget* parent = nullptr);
    void adicionar(QWidget* item);
    QVBoxLayout* lista() const { return lista_; }
    // The room added below the content for the message bar (0 without one).
    int espacoMensagens() const { return espacoMensagens_; }
    bool divisorVisivel() const;

    static constexpr double kLimiarPuxar = 64;  // logical pixels of pull that trigger a refresh

Q_SIGNALS:
    void puxando(double distancia);  // 0 when released
    void puxou();                    // released beyond kLimiarPuxar

protected:
    bool viewportEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void atualizarEspacoMensagens();

    QVBoxLayout* lista_;
    ColunaPagina* coluna_;
    QWidget* divisor_;
    QPointer<BarraMensagens> barra_;
    int espacoMensagens_ = 0;
    QPoint inicio_;
    int valorInicial_ = 0;
    bool pressionado_ = false, arrastando_ = false;
    double puxao_ = 0;
};

}  // namespace portiva
