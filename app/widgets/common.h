#pragma once

// The shared display elements every data screen is built from.

#include "models/card_resumo.h"
#include "widgets/common_async.h"
#include "widgets/common_botao.h"
#include "widgets/common_busca.h"
#include "widgets/common_estilo.h"
#include "widgets/common_folha.h"

#include <QLayout>
#include <QList>
#include <QWidget>

#include <exception>
#include <functional>

class QVBoxLayout;

namespace portiva {

// Rounded surface: shadows in the light theme, a 1-pixel border in the dark one.
class AppCard : public QWidget {
    Q_OBJECT
public:
    explicit AppCard(QWidget* conteudo = nullptr, int espacamento = 18, QWidget* parent = nullptr);
    QVBoxLayout* corpo() const { return corpo_; }
    void setConteudo(QWidget* conteudo);

    static constexpr double kRaio = 16;
    // How far the light theme's shadows reach beyond the card.
    static constexpr int kAlcanceSombra = 40;

protected:
    void paintEvent(QPaintEvent*) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void vigiarPai();
    void repintarSombra(const QRect& antes);
    QVBoxLayout* corpo_;
    QWidget* pai_ = nullptr;  // the widget whose paint carries our shadow
};

// Amber rounded square holding a black icon at half its side.
class IconTile : public QWidget {
    Q_OBJECT
public:
    IconTile(const QString& icone, int tamanho, QWidget* parent = nullptr);
    const QString& icone() const { return icone_; }
    QSize sizeHint() const override { return {tamanho_, tamanho_}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString icone_;
    int tamanho_;
};

// A text painted in one style, scaled down (never up) to fit its width.
class TextoAjustado : public QWidget {
    Q_OBJECT
public:
    TextoAjustado(const QString& texto, const QFont& fonte, CorTema cor, QWidget* parent = nullptr);
    const QString& texto() const { return texto_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString texto_;
    QFont fonte_;
    CorTema cor_;
};

// One server-computed indicator: icon, caption, value, change line, extra line.
class StatCard : public AppCard {
    Q_OBJECT
public:
    explicit StatCard(const CardResumo& resumo, QWidget* parent = nullptr);
    const CardResumo& resumo() const { return resumo_; }

    static QString textoValor(const CardResumo& r);
    static bool mostraVariacao(const CardResumo& r) { return r.variacao.has_value(); }
    static bool mostraSemBase(const CardResumo& r) { return !r.variacao && r.periodo; }
    static QColor corVariacao(const CardResumo& r);
    static QString iconeVariacao(const CardResumo& r);

    static inline const QString kSemBase = QStringLiteral("Sem base de comparação");

private:
    CardResumo resumo_;
};

// Lays items out in rows of equal-width cells; every cell of a row takes the
// height of the row's tallest item and a short last row spreads over the width.
class GradeLayout : public QLayout {
    Q_OBJECT
public:
    explicit GradeLayout(QWidget* parent = nullptr, int espaco = 14);
    ~GradeLayout() override;

    // Columns for `n` cards in `largura` pixels.
    std::function<int(int largura, int n)> regraColunas;

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int i) const override;
    QLayoutItem* takeAt(int i) override;
    int count() const override { return static_cast<int>(itens_.size()); }
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int largura) const override;
    void setGeometry(const QRect& r) override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }

private:
    int organizar(const QRect& r, bool aplicar) const;
    QList<QLayoutItem*> itens_;
    int espaco_;
};

// A row that wraps its items onto new lines when the width runs out, each line
// centred vertically; hidden items take no room.
class FluxoLayout : public QLayout {
public:
    FluxoLayout(QWidget* parent, int espacoH, int espacoV);
    ~FluxoLayout() override;

    void addItem(QLayoutItem* i) override { itens_.append(i); }
    int count() const override { return static_cast<int>(itens_.size()); }
    QLayoutItem* itemAt(int i) const override { return itens_.value(i); }
    QLayoutItem* takeAt(int i) override { return i >= 0 && i < itens_.size() ? itens_.takeAt(i) : nullptr; }
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override { return arranjar(QRect(0, 0, w, 0), false); }
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& r) override;

private:
    int arranjar(const QRect& r, bool aplicar) const;
    QList<QLayoutItem*> itens_;
    int eh_, ev_;
};

// Responsive grid of summary cards.
class CardGrid : public QWidget {
    Q_OBJECT
public:
    explicit CardGrid(const QList<QWidget*>& cards = {}, QWidget* parent = nullptr);
    void setCards(const QList<QWidget*>& cards);

    // Below 700 px: 2; else 4 or 8 cards: 4; 3 or 6 cards: 3; otherwise 2.
    static int colunas(int largura, int quantidade);
    static constexpr int kEspaco = 14;

private:
    GradeLayout* grade_;
};

// Heading of a card: the title takes the free width, then an optional action.
class CardTitle : public QWidget {
    Q_OBJECT
public:
    explicit CardTitle(const QString& titulo, QWidget* acao = nullptr, QWidget* parent = nullptr);
};

// Small circle in a colour followed by a muted caption.
class LegendDot : public QWidget {
    Q_OBJECT
public:
    LegendDot(CorTema cor, const QString& rotulo, QWidget* parent = nullptr);
    LegendDot(const QColor& cor, const QString& rotulo, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    CorTema cor_;
    QString rotulo_;
};

// Short text on a stadium-shaped background.
class Pill : public QWidget {
    Q_OBJECT
public:
    Pill(const QString& texto, CorTema fundo, CorTema cor, QWidget* parent = nullptr);
    Pill(const QString& texto, const QColor& fundo, const QColor& cor, QWidget* parent = nullptr);
    void setTexto(const QString& texto);
    const QString& texto() const { return texto_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString texto_;
    CorTema fundo_, cor_;
};

// Centred amber progress indicator.
class LoadingState : public QWidget {
    Q_OBJECT
public:
    explicit LoadingState(QWidget* parent = nullptr);
};

// Centred failure message with a retry button.
class ErrorState : public QWidget {
    Q_OBJECT
public:
    ErrorState(std::exception_ptr erro, std::function<void()> onRetry, QWidget* parent = nullptr);

    // The failure's own message for an ApiException, a fixed sentence otherwise.
    static QString mensagemDe(std::exception_ptr erro);
    static inline const QString kGenerica = QStringLiteral("Algo deu errado. Tente novamente.");
    const QString& mensagem() const { return mensagem_; }

private:
    QString mensagem_;
};

// Muted note shown in place of an empty section.
class EmptyNote : public Rotulo {
    Q_OBJECT
public:
    explicit EmptyNote(const QString& texto, QWidget* parent = nullptr);
};

}  // namespace portiva
