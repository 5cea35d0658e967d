#pragma once

#include <QAbstractButton>
#include <QCoroTask>
#include <QImage>
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

namespace portiva {

// Tabs of the settings page, in display order. The value names are the tab
// keys (identifier "aba-<key>") and the words used after "#" in links.
enum class AbaConfig { perfil, aparencia, notificacoes, sistema, integracoes, seguranca, aplicativo };
QString chaveDaAba(AbaConfig aba);

// The settings tab named by a link's fragment (after the first "#").
AbaConfig abaDoLink(const QString& link);
// The link without fragment and query.
QString caminhoDoLink(const QString& link);
// The shell's five tabs, in display order.
enum class Aba { painel, analise, pessoas, assistente, relatorios };
inline constexpr int kNumAbas = 5;
inline constexpr int indice(Aba aba) {
    return static_cast<int>(aba);
}

// One value per tab, indexed by Aba.
template <typename T>
struct PorAba {
    std::array<T, kNumAbas> valores{};
    T& operator[](Aba aba) { return valores[indice(aba)]; }
    const T& operator[](Aba aba) const { return valores[indice(aba)]; }
    bool operator==(const PorAba&) const = default;
};

// A tab: its texts and icons in the menu and the bottom bar, the in-app link
// path that leads to it, and whether its page gets a reload signal.
struct Destino {
    Aba aba;
    QString rotulo, rotuloCurto, iconeContorno, iconePreenchido;
    QString caminho;
    bool recarrega;
};
// The one table of the tabs, in display order.
const std::array<Destino, kNumAbas>& destinos();
inline const Destino& destino(Aba aba) {
    return destinos()[indice(aba)];
}

// The shell tab a path leads to; none for "/configuracoes" and unknown paths.
std::optional<Aba> abaDoCaminho(const QString& caminho);

// Placed above the shell's content so that views inside the shell can
// navigate without knowing it. Absent anywhere else (settings page, sheets).
class ShellNavegacao : public QObject {
    Q_OBJECT
public:
    ShellNavegacao(QWidget* conteudo, std::function<void(const QString&)> abrirLink,
                   std::function<void(AbaConfig)> abrirConfig);

    void abrirLink(const QString& link) const {
        if (abrirLink_) abrirLink_(link);
    }
    void abrirConfig(AbaConfig aba) const {
        if (abrirConfig_) abrirConfig_(aba);
    }
    // The live access monitor (set by the shell that owns the session's events).
    void setAbrirMonitor(std::function<void()> abrir) { abrirMonitor_ = std::move(abrir); }
    bool temMonitor() const { return static_cast<bool>(abrirMonitor_); }
    void abrirMonitor() const {
        if (abrirMonitor_) abrirMonitor_();
    }

    static ShellNavegacao* maybeOf(const QWidget* view);

private:
    std::function<void(const QString&)> abrirLink_;
    std::function<void(AbaConfig)> abrirConfig_;
    std::function<void()> abrirMonitor_;
};

}  // namespace portiva
