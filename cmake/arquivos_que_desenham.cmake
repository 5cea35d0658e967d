# For the source checks run as scripts (app/cores.cmake, app/medidas.cmake):
# the .h and .cpp files of the layers that draw below ${RAIZ}, in the order
# they are found, less those named in the following arguments (full paths).
# Models, core and the network module draw nothing.
function(arquivos_que_desenham saida)
  set(excluidos ${ARGN})
  set(arquivos)
  foreach(camada widgets shell screens entry)
    file(GLOB_RECURSE daqui ${RAIZ}/${camada}/*.h ${RAIZ}/${camada}/*.cpp)
    foreach(arquivo IN LISTS daqui)
      list(FIND excluidos "${arquivo}" indice)
      if(indice EQUAL -1)
        list(APPEND arquivos ${arquivo})
      endif()
    endforeach()
  endforeach()
  set(${saida} ${arquivos} PARENT_SCOPE)
endfunction()
