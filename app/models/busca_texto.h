#pragma once

#include <QString>

namespace portiva {

// A text as searches compare it: accents dropped (NFD, combining marks out)
// and case folded, so "Cláudio" and "CLAUDIO" both read "claudio". Done once
// per load on what is searched, and once per edit on what is typed.
QString dobrarBusca(QString texto);

}  // namespace portiva
