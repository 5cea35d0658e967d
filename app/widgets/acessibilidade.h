#pragma once

#include <QAccessible>
#include <QString>

class QWidget;

namespace portiva {

// The app's own accessibility interfaces, installed once before the first
// widget (iniciarRecursos does it):
// - scroll areas answer a child index that is out of date with nothing. A
//   screen reader asks for children by the index it learnt from a count read
//   a moment before; the toolkit's own scroll-area interface reads past the
//   end of its list when a scroll bar has gone in between (a page hidden by
//   another, content that shrank) and the process crashes;
// - widgets given a role with `definirPapel` are exposed with it.
void instalarAcessibilidade();

// Exposes `w` with `papel` instead of what its class would say (a painted
// chart as a chart, a plain label as an alert). Call before anything reads `w`.
void definirPapel(QWidget* w, QAccessible::Role papel);

// What an AlertMessage given with definirPapel is exposed as: on AT-SPI a
// notification (a reader speaks it as it shows; an alert it presents only as
// a dialog), elsewhere the alert itself.
#if defined(Q_OS_LINUX)
inline constexpr QAccessible::Role kPapelAviso = QAccessible::Notification;
#else
inline constexpr QAccessible::Role kPapelAviso = QAccessible::AlertMessage;
#endif

// Marks `w` (given a role such as PageTab with definirPapel) as the selected
// one of its group; readers hear the change.
void definirSelecionado(QWidget* w, bool selecionado);

// A text that just appeared and matters now (an error, a message bar): `w`,
// given the alert role with definirPapel when it was built, is named `texto`
// and shown to screen readers again if it is on screen already; an alert
// event goes out for the platforms that speak one.
void anunciar(QWidget* w, const QString& texto);

}  // namespace portiva
