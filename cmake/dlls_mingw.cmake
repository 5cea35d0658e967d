# Run by `cmake --install` (and so by cpack) for a MinGW cross build, where
# neither windeployqt nor RUNTIME_DEPENDENCY_SET can be used (no PE reader is
# set up when cross-compiling, and CMake looks the DLLs up by lower-cased
# names on a case-sensitive file system). Reads the imports of every
# installed program, library and plugin with objdump and copies each DLL found
# in PORTIVA_DLL_DIRS (Qt's bin, the compiler's runtime) beside the program,
# following the DLLs' own imports. Windows' own DLLs are in none of the
# folders, so they stay out. With CMAKE_INSTALL_DO_STRIP (cpack's
# CPACK_STRIP_FILES) what is copied is stripped too.
#
# In: PORTIVA_OBJDUMP, PORTIVA_STRIP, PORTIVA_DLL_DIRS, PORTIVA_DLL_DESTINO
#     (relative to the prefix), PORTIVA_PLUGINS ("<file>|<folder under the prefix>" ...).
cmake_policy(PUSH)
cmake_policy(SET CMP0057 NEW)  # if(IN_LIST) in the install script's scope
set(raiz "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(destino "${raiz}/${PORTIVA_DLL_DESTINO}")

# Every DLL on offer, by lower-case name (Windows ignores case; the disk does not).
foreach(dir IN LISTS PORTIVA_DLL_DIRS)
  file(GLOB dlls "${dir}/*.dll")
  foreach(dll IN LISTS dlls)
    get_filename_component(nome "${dll}" NAME)
    string(TOLOWER "${nome}" chave)
    if(NOT DEFINED oferta_${chave})
      set(oferta_${chave} "${dll}")
    endif()
  endforeach()
endforeach()

set(copiados)
macro(portiva_copiar origem pasta)
  get_filename_component(nome "${origem}" NAME)
  file(MAKE_DIRECTORY "${pasta}")
  file(COPY_FILE "${origem}" "${pasta}/${nome}" ONLY_IF_DIFFERENT)
  message(STATUS "Installing: ${pasta}/${nome}")
  list(APPEND copiados "${pasta}/${nome}")
endmacro()

foreach(par IN LISTS PORTIVA_PLUGINS)
  string(REPLACE "|" ";" par "${par}")
  list(GET par 0 arquivo)
  list(GET par 1 pasta)
  portiva_copiar("${arquivo}" "${raiz}/${pasta}")
endforeach()

# What is installed so far and what it imports, breadth first.
file(GLOB_RECURSE fila "${destino}/*.exe" "${destino}/*.dll" "${raiz}/plugins/*.dll")
set(vistos)
while(fila)
  list(POP_FRONT fila binario)
  execute_process(COMMAND "${PORTIVA_OBJDUMP}" -p "${binario}" OUTPUT_VARIABLE saida RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${PORTIVA_OBJDUMP} -p ${binario} failed")
  endif()
  string(REGEX MATCHALL "DLL Name: [^\r\n]+" importados "${saida}")
  foreach(linha IN LISTS importados)
    string(REGEX REPLACE "^DLL Name: " "" nome "${linha}")
    string(STRIP "${nome}" nome)
    string(TOLOWER "${nome}" chave)
    if(chave IN_LIST vistos OR NOT DEFINED oferta_${chave})
      continue()
    endif()
    list(APPEND vistos "${chave}")
    portiva_copiar("${oferta_${chave}}" "${destino}")
    list(APPEND fila "${oferta_${chave}}")
  endforeach()
endwhile()

if(CMAKE_INSTALL_DO_STRIP)
  foreach(f IN LISTS copiados)
    execute_process(COMMAND "${PORTIVA_STRIP}" --strip-unneeded "${f}" RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "${PORTIVA_STRIP} ${f} failed")
    endif()
  endforeach()
endif()
cmake_policy(POP)
