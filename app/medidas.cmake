# Fails when a font size, a layout spacing or a corner radius is written as a
# number outside the token files: sizes come from `tipo`, spacings from
# `espaco`, radii from `raio` (widgets/medidas.h), so the scale changes in one
# place. A computed value (0.85 * raio_, r.height() / 2) or a constant named
# where it is used once passes; only a bare number in these calls fails:
#   AppText::title/strong/muted/fonte/mono(12.5 ...), setPixelSize/setPointSize(F)(13)
#   setSpacing/setHorizontalSpacing/setVerticalSpacing(8) (0 is no spacing, not a size),
#   new FluxoLayout(parent, 8, 8)
#   drawRoundedRect/addRoundedRect(r, 12, 12), PainelArredondado(..., 12, false),
#   a button style's `e.raio = 12`
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/arquivos_que_desenham.cmake)
arquivos_que_desenham(arquivos ${RAIZ}/widgets/medidas.h ${RAIZ}/widgets/tema.h ${RAIZ}/widgets/tema.cpp
                      ${RAIZ}/widgets/tema_aplicacao.h ${RAIZ}/widgets/tema_aplicacao.cpp)

set(fonte "AppText::(title|strong|muted|fonte|mono)\\( *[0-9.]+ *[,)]|set(Pixel|Point)SizeF?\\( *[0-9.]+ *\\)")
set(espaco "[sS]etSpacing\\( *[0-9.]+ *\\)|set(Horizontal|Vertical)Spacing\\( *[0-9.]+ *\\)|FluxoLayout\\([^,]*, *[0-9]+ *,|FluxoLayout\\([^,]*, *[^,]*, *[0-9]+ *\\)")
set(raio "Rounded[Rr]ect\\(.*, *[0-9.]+ *, *[^,()]*\\) *$|Rounded[Rr]ect\\(.*, *[^,()]*, *[0-9.]+ *\\) *$|PainelArredondado\\(.*, *[0-9.]+ *, *(true|false) *\\)|\\.raio *= *[0-9.]+ *$")
set(filtro "${fonte}|${espaco}|Rounded[Rr]ect\\(|PainelArredondado\\(|\\.raio *=")

set(erros 0)
foreach(arquivo IN LISTS arquivos)
  # Most files have no hit: read line by line (to name the line) only those that do.
  file(STRINGS ${arquivo} suspeitas REGEX "${filtro}")
  if(NOT suspeitas)
    continue()
  endif()
  file(RELATIVE_PATH rel ${RAIZ} ${arquivo})
  file(READ ${arquivo} texto)
  # One list element per line: a `;` would split a line, a `[` could join two.
  string(REPLACE ";" "<pv>" texto "${texto}")
  string(REPLACE "[" "<ac>" texto "${texto}")
  string(REPLACE "]" "<fc>" texto "${texto}")
  string(REPLACE "\n" ";" linhas "${texto}")
  set(n 0)
  foreach(linha IN LISTS linhas)
    math(EXPR n "${n} + 1")
    # The statement's `;` is gone; the radius patterns end at the closing parenthesis.
    string(REGEX REPLACE "<pv> *(//.*)?$" "" codigo "${linha}")
    set(tipo "")
    if(codigo MATCHES "${fonte}")
      set(tipo "a font size written as a number (use tipo:: from widgets/medidas.h)")
    elseif(codigo MATCHES "${espaco}" AND NOT codigo MATCHES "Spacing\\( *0 *\\)")
      set(tipo "a spacing written as a number (use espaco:: from widgets/medidas.h)")
    elseif(codigo MATCHES "${raio}")
      set(tipo "a corner radius written as a number (use raio:: from widgets/medidas.h)")
    endif()
    if(tipo)
      string(STRIP "${linha}" linha)
      string(REPLACE "<pv>" ";" linha "${linha}")
      string(REPLACE "<ac>" "[" linha "${linha}")
      string(REPLACE "<fc>" "]" linha "${linha}")
      message(NOTICE "${rel}:${n}: ${tipo}: ${linha}")
      math(EXPR erros "${erros} + 1")
    endif()
  endforeach()
endforeach()
if(erros GREATER 0)
  message(FATAL_ERROR "${erros} size(s) written as numbers outside widgets/medidas.h (listed above)")
endif()
message(STATUS "sizes, spacings and radii: only from widgets/medidas.h")
