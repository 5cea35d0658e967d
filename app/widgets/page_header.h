#pragma once

// The header every main page starts with, the alert bell and the
// notifications sheet.

#include "models/alerta.h"
#include "widgets/botao_icone.h"
#include "widgets/common_folha.h"
#include "widgets/navegacao.h"

#include <QAbstractButton>
#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

class QHBoxLayout;
class QScrollArea;
class QVBoxLayout;

namespace portiva {

class AppController;
class BarraProgresso;
class BotaoIcone;
class TextoCortado;

// Background, colour and icon of an alert, by its `tipo`.
struct EstiloAlerta {
    QColor fundo, cor;
    QString icone;
};
EstiloAlerta estiloAlerta(const QString& tipo, const AppPalette& pal);
EstiloAlerta estiloAlerta(const QString& tipo);  // with the current palette

// One alert as a coloured card; tappable (with a chevron) when `onTap` is given.
class AlertTile : public BotaoFocavel {
    Q_OBJECT
public:
    explicit AlertTile(const Alerta& alerta, std::function<void()> onTap = {}, QWidget* parent = nullptr);
    const Alerta& alerta() const { return alerta_; }
    bool tocavel() const { return static_cast<bool>(onTap_); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Alerta alerta_;
    std::function<void()> onTap_;
};

// The bell: a circle with the alert icon and, when there are alerts, an
// amber badge with their number. Follows the controller's alert list.
class AlertBell : public BotaoFocavel {
    Q_OBJECT
public:
    explicit AlertBell(QWidget* parent = nullptr);

    int quantidade() const { return quantidade_; }
    QString textoSelo() const { return quantidade_ > 0 ? QString::number(quantidade_) : QString(); }
    // Where the badge is painted (empty without alerts).
    QRectF retanguloSelo() const;
    QRectF retanguloCirculo() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent*) override;

private:
    void ligar();
    void atualizar();
    QPointer<AppController> app_;
    int quantidade_ = 0;
};

// Shortcut to the IoT devices (settings, integrations tab); shell only.
class IotAtalho : public BotaoIcone {
    Q_OBJECT
public:
    explicit IotAtalho(QWidget* parent = nullptr);
};

// The page header: leading menu or back control, title and subtitle,
// page actions, then the IoT shortcut and the bell.
class PageHeader : public QWidget {
    Q_OBJECT
public:
    enum class Controle { Nenhum, Menu, Voltar };

    PageHeader(const QString& titulo, const QString& subtitulo, std::function<void()> onMenu = {},
               const QList<QWidget*>& acoes = {}, bool mostrarAlertas = true, QWidget* parent = nullptr);

    void setTitulo(const QString& titulo);
    void setSubtitulo(const QString& subtitulo);
    QString titulo() const;
    QString subtitulo() const;
    Controle controle() const;
    bool mostrarAlertas() const { return mostrarAlertas_; }
    AlertBell* sino() const { return sino_; }
    IotAtalho* atalhoIot() const { return iot_; }

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void atualizarControles();

    std::function<void()> onMenu_;
    bool mostrarAlertas_;
    BotaoIcone* menu_;
    BotaoIcone* voltar_;
    TextoCortado* titulo_;
    TextoCortado* subtitulo_;
    IotAtalho* iot_ = nullptr;
    AlertBell* sino_ = nullptr;
    QPointer<QWidget> janela_;
};

// The notifications sheet: shows the known alerts at once with a thin
// progress bar, then the reloaded list.
class FolhaNotificacoes : public Sobreposicao {
    Q_OBJECT
public:
    FolhaNotificacoes(QWidget* janela, AppController& app, ShellNavegacao* nav);

    bool carregando() const { return carregando_; }
    const std::vector<Alerta>& lista() const { return lista_; }

    static constexpr int kLarguraMax = 640;
    static constexpr double kFracaoAltura = 0.75;
    static inline const QString kCarregando = QStringLiteral("Carregando alertas…");
    static inline const QString kVazio = QStringLiteral("Nenhum alerta no momento. Tudo dentro do esperado.");

Q_SIGNALS:
    void listaMudou();

protected:
    QRect geometriaPainel(const QRect& area, double t) const override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QCoro::Task<> recarregar(QCoro::Task<std::vector<Alerta>> pedido);
    void mostrarLista();
    void agir(std::function<void(ShellNavegacao&)> acao);

    QPointer<ShellNavegacao> nav_;
    bool comNavegacao_;
    bool carregando_ = true;
    std::vector<Alerta> lista_;
    QScrollArea* rolagem_;
    QWidget* conteudo_;
    BarraProgresso* barra_;
    QVBoxLayout* itens_;
};

// Opens the notifications sheet for the view's window.
void abrirNotificacoes(QWidget* view);

}  // namespace portiva
