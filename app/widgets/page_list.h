#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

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
    // An unkeyed section: a new montagem replaces it.
    void adicionar(QWidget* item);

    // Keyed sections, so that a reload moves nobody. A page builds its list
    // inside montarNoLugar(); each section it declares by key is kept from the
    // last montagem when its `versao` (what it shows) is the same, refreshed
    // in place by `atualizar` when given, and made by `criar` otherwise.
    // Sections the new montagem does not declare are deleted. The focused
    // control survives when its section is kept; when its section had to be
    // made again, the control with the same objectName in the new one gets the
    // focus. The scroll stays anchored to the section in view.
    using Criar = std::function<QWidget*()>;
    using Atualizar = std::function<void(QWidget*)>;
    // `versao`: any value with ==, what the section shows.
    template <typename V>
    QWidget* secao(const QString& chave, const V& versao, const Criar& criar, const Atualizar& atualizar = {}) {
        return secaoVersao(chave, Versao::de(versao), criar, atualizar);
    }
    void montarNoLugar(const std::function<void()>& montagem);
    // How many sections the last montagem made anew (a steady reload makes none).
    int secoesCriadas() const { return criadas_; }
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
    // A type-erased value compared with its own ==.
    struct Versao {
        std::shared_ptr<const void> valor;
        bool (*igual)(const void*, const void*) = nullptr;
        template <typename V>
        static Versao de(const V& v) {
            return {std::make_shared<const V>(v),
                    [](const void* a, const void* b) { return *static_cast<const V*>(a) == *static_cast<const V*>(b); }};
        }
        bool operator==(const Versao& o) const { return igual && igual == o.igual && igual(valor.get(), o.valor.get()); }
    };
    struct Secao {
        QString chave;
        Versao versao;
        QPointer<QWidget> widget;
    };
    QWidget* secaoVersao(const QString& chave, const Versao& versao, const Criar& criar, const Atualizar& atualizar);
    void colocar(QWidget* w, int indice);
    void concluirMontagem(const QString& chaveFoco, const QString& nomeFoco);
    void ancorar(const QString& chave, int deslocamento);
    void atualizarEspacoMensagens();

    std::vector<Secao> secoes_;  // in layout order
    std::vector<Secao> novas_;   // being declared by the running montagem
    bool montando_ = false;
    int criadas_ = 0;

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
