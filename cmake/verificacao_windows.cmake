# PORTIVA_WINDOWS_CHECK_ONLY: configured with a Windows cross toolchain
# (cmake/mingw-w64.cmake) where there is no Qt for Windows. Builds the real
# Windows host code and resources around stand-ins for Qt's part, then the
# same destinations, install rules and CPack settings as the real build, so
# `cmake --install` and `cpack -G NSIS` can be checked on Linux
# (host/windows/verificar_instalacao.sh). The Qt deployment steps are the
# ones left out.
if(NOT WIN32)
  message(FATAL_ERROR "PORTIVA_WINDOWS_CHECK_ONLY needs a Windows toolchain (-DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake)")
endif()
enable_language(RC)
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(PORTIVA_BUILD_TESTS OFF)
include(${CMAKE_SOURCE_DIR}/cmake/destinos.cmake)

set(substitutos ${CMAKE_BINARY_DIR}/substitutos)
file(WRITE ${substitutos}/host.cpp [=[
// Stands in for host/main.cpp (which needs Qt): the Windows calls and the version.
#include "versao.h"
#include "win_host.h"
int main() {
    portiva::win::prepararConsole();
    portiva::win::ApartamentoCom com;
    portiva::win::escreverNaSaida(std::string("PORTIVA ") + PORTIVA_VERSAO_TEXTO + "\n");
    return com.iniciado() ? 0 : 1;
}
]=])
file(WRITE ${substitutos}/app.cpp [=[
// Stands in for the app library: the one entry point the host resolves.
extern "C" __declspec(dllexport) bool portiva_app_entry(void*, int, char**) { return false; }
]=])

add_executable(PORTIVA WIN32 ${substitutos}/host.cpp ${CMAKE_SOURCE_DIR}/host/windows/win_host.cpp
  ${CMAKE_SOURCE_DIR}/host/windows/portiva.rc)
target_include_directories(PORTIVA PRIVATE ${CMAKE_SOURCE_DIR}/host/windows ${CMAKE_BINARY_DIR}/gerado)
target_link_libraries(PORTIVA PRIVATE dwmapi ole32 shell32 -static)
set_target_properties(PORTIVA PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

add_library(app SHARED ${substitutos}/app.cpp)
target_link_libraries(app PRIVATE -static)
set_target_properties(app PROPERTIES PREFIX "" OUTPUT_NAME app
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin/data)

file(WRITE ${substitutos}/rede.cpp [=[
// Stands in for the network module: the one entry point the app resolves.
extern "C" __declspec(dllexport) void* portiva_rede_modulo() { return nullptr; }
]=])
add_library(rede MODULE ${substitutos}/rede.cpp)
target_link_libraries(rede PRIVATE -static)
set_target_properties(rede PROPERTIES PREFIX "" OUTPUT_NAME rede
  LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin/data
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin/data)

include(${CMAKE_SOURCE_DIR}/cmake/instalacao.cmake)
include(${CMAKE_SOURCE_DIR}/cmake/pacote.cmake)
