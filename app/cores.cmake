# Fails when a colour is written as a literal outside the theme files: an
# 8-digit ARGB constant (0xAARRGGBB), QColor(r, g, b[, a]) or qRgb/qRgba(r, ...).
# Colours are roles of AppPalette or tokens of `cores` (widgets/tema.h), so a
# theme change or a contrast fix is made in one place.
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/arquivos_que_desenham.cmake)
arquivos_que_desenham(arquivos ${RAIZ}/widgets/tema.h ${RAIZ}/widgets/tema.cpp ${RAIZ}/widgets/tema_aplicacao.h
                      ${RAIZ}/widgets/tema_aplicacao.cpp)
set(erros "")
foreach(arquivo IN LISTS arquivos)
  # (A hex constant with a suffix, 0x9E3779B9u, is an integer, not a colour.)
  file(STRINGS ${arquivo} linhas REGEX "0[xX][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f]([^0-9A-Za-z_]|$)|QColor\\( *[0-9]+ *,|qRgba?\\( *[0-9]")
  foreach(linha IN LISTS linhas)
    string(STRIP "${linha}" linha)
    file(RELATIVE_PATH rel ${RAIZ} ${arquivo})
    string(APPEND erros "${rel}: a colour literal outside widgets/tema: ${linha}\n")
  endforeach()
endforeach()
if(erros)
  message(FATAL_ERROR "${erros}")
endif()
message(STATUS "colours: only in widgets/tema")
