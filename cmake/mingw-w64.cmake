# Cross toolchain for the Windows build made here: Debian's MinGW-w64 with the
# posix thread model (std::thread, std::mutex; the libstdc++-6.dll a MinGW Qt
# is built against). The default x86_64-w64-mingw32-g++ is the win32 model.
# The Windows Qt prefix is given as PORTIVA_QT_WINDOWS (a cache variable or
# the environment; scripts/test-windows, docs/windows.md).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
# The DLL strip in cmake/instalacao.cmake and CPack's strip use this one.
set(CMAKE_STRIP x86_64-w64-mingw32-strip CACHE FILEPATH "MinGW strip")
set(CMAKE_OBJDUMP x86_64-w64-mingw32-objdump CACHE FILEPATH "MinGW objdump")

# Kept for the checks CMake compiles while configuring (try_compile).
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES PORTIVA_QT_WINDOWS)
if(NOT DEFINED PORTIVA_QT_WINDOWS AND IS_DIRECTORY "$ENV{PORTIVA_QT_WINDOWS}")
  set(PORTIVA_QT_WINDOWS "$ENV{PORTIVA_QT_WINDOWS}")
endif()
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
if(PORTIVA_QT_WINDOWS)
  list(APPEND CMAKE_FIND_ROOT_PATH "${PORTIVA_QT_WINDOWS}")
  list(APPEND CMAKE_PREFIX_PATH "${PORTIVA_QT_WINDOWS}")
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# moc, rcc and uic come from the build machine's Qt (Debian: qt6-base-dev-tools).
if(NOT DEFINED QT_HOST_PATH AND EXISTS /usr/lib/x86_64-linux-gnu/cmake/Qt6HostInfo)
  set(QT_HOST_PATH /usr)
  set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
endif()
