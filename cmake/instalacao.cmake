# Install rules: `cmake --install <build> --prefix <dir>` lays out a working
# PORTIVA under any prefix (destinations in cmake/destinos.cmake).
#
# Components: "portiva", the program a user installs (the default one), and
# "simulador", the simulated server, installed only when named:
#   cmake --install <build> --component simulador
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME portiva)

# Two ways to ship the DLLs on Windows: a native build (MSVC and vcpkg) lets
# CMake find what the program links and windeployqt add Qt's plugins; a MinGW
# cross build has neither a PE reader for CMake nor windeployqt, so its
# imports are read with objdump at install time (cmake/dlls_mingw.cmake).
set(portiva_deploy_nativo OFF)
set(portiva_deploy_mingw OFF)
if(WIN32 AND NOT PORTIVA_WINDOWS_CHECK_ONLY)
  if(CMAKE_CROSSCOMPILING)
    set(portiva_deploy_mingw ON)
  else()
    set(portiva_deploy_nativo ON)
  endif()
endif()
set(portiva_dlls)
if(portiva_deploy_nativo)
  # Every DLL the program and its library link, found as they are built.
  set(portiva_dlls RUNTIME_DEPENDENCY_SET portiva_dlls)
endif()

install(TARGETS PORTIVA ${portiva_dlls}
  RUNTIME DESTINATION ${PORTIVA_DESTINO_BIN} COMPONENT portiva)
# The app library's import library (Windows) is of no use to anyone. The
# network module sits next to it, where the app looks for it.
install(TARGETS app rede ${portiva_dlls}
  LIBRARY DESTINATION ${PORTIVA_DESTINO_APP} COMPONENT portiva
  RUNTIME DESTINATION ${PORTIVA_DESTINO_APP} COMPONENT portiva
  ARCHIVE DESTINATION lib COMPONENT desenvolvimento EXCLUDE_FROM_ALL)

# Licences of the fonts, the icons and the libraries (the app shows the same
# texts in its about card).
install(DIRECTORY ${CMAKE_SOURCE_DIR}/app/assets/licencas/
  DESTINATION ${PORTIVA_DESTINO_DOC}/licencas COMPONENT portiva
  FILES_MATCHING PATTERN "*.txt")

if(TARGET simulador)
  install(PROGRAMS $<TARGET_FILE:simulador> DESTINATION ${PORTIVA_DESTINO_BIN}
    RENAME portiva-simulador${CMAKE_EXECUTABLE_SUFFIX}
    COMPONENT simulador EXCLUDE_FROM_ALL)
endif()

if(UNIX AND NOT APPLE)
  # The launcher entry and the mark at the sizes desktops ask for.
  install(FILES ${CMAKE_SOURCE_DIR}/host/linux/portiva.desktop
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications COMPONENT portiva)
  foreach(lado IN ITEMS 16 24 32 48 64 128 256)
    install(FILES ${CMAKE_SOURCE_DIR}/host/linux/icones/portiva-${lado}.png
      DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${lado}x${lado}/apps
      RENAME portiva.png COMPONENT portiva)
  endforeach()
endif()

if(portiva_deploy_nativo)
  # Qt's DLLs and those of the other libraries (vcpkg's bin folder), beside
  # the executable; the system's own stay where they are.
  install(RUNTIME_DEPENDENCY_SET portiva_dlls
    DESTINATION ${PORTIVA_DESTINO_BIN} COMPONENT portiva
    PRE_EXCLUDE_REGEXES "^api-ms-" "^ext-ms-"
    POST_EXCLUDE_REGEXES ".*[/\\\\][Ss]ystem32[/\\\\].*" ".*[/\\\\][Ss]ys[Ww][Oo][Ww]64[/\\\\].*"
    DIRECTORIES $<TARGET_FILE_DIR:Qt6::Core>
                $<$<BOOL:${VCPKG_INSTALLED_DIR}>:${VCPKG_INSTALLED_DIR}/${VCPKG_TARGET_TRIPLET}/bin>)

  # The Visual C++ runtime beside the executable, so a per-user install needs
  # no administrator to add the redistributable.
  set(CMAKE_INSTALL_SYSTEM_RUNTIME_DESTINATION ${PORTIVA_DESTINO_BIN})
  set(CMAKE_INSTALL_SYSTEM_RUNTIME_COMPONENT portiva)
  include(InstallRequiredSystemLibraries)

  # windeployqt for what the executable itself uses: the platform plugin, the
  # style plugin, the image formats of Qt Gui (JPEG for a profile photo; PNG is
  # built in) and a qt.conf pointing Qt at plugins/ and translations/.
  if(Qt6_VERSION VERSION_LESS 6.5)
    # Qt 6.4's form: no options, and the script is named through a variable.
    qt_generate_deploy_app_script(TARGET PORTIVA FILENAME_VARIABLE portiva_deploy)
  else()
    qt_generate_deploy_app_script(TARGET PORTIVA OUTPUT_SCRIPT portiva_deploy
      NO_TRANSLATIONS NO_COMPILER_RUNTIME)
  endif()
  install(SCRIPT ${portiva_deploy} COMPONENT portiva)
endif()

if(WIN32 AND NOT PORTIVA_WINDOWS_CHECK_ONLY)
  # The app library loads at run time, so windeployqt never sees what it
  # uses: the plugins of Qt Network (TLS, network information) and Qt Svg
  # (the SVG image format and icon engine) are installed by name.
  # A cross build has no windeployqt: the platform and style plugins too.
  set(portiva_plugins QSchannelBackendPlugin QTlsBackendOpenSSLPlugin QTlsBackendCertOnlyPlugin
                      QNLMNIPlugin QSvgPlugin QSvgIconPlugin QJpegPlugin QGifPlugin QICOPlugin)
  if(portiva_deploy_mingw)
    list(PREPEND portiva_plugins QWindowsIntegrationPlugin QWindowsVistaStylePlugin)
  endif()
  set(portiva_plugins_mingw)
  foreach(plugin IN LISTS portiva_plugins)
    if(TARGET Qt6::${plugin})
      get_target_property(tipo Qt6::${plugin} QT_PLUGIN_TYPE)
      if(portiva_deploy_mingw)
        # Copied (and stripped) by the DLL step below, which also follows their imports.
        list(APPEND portiva_plugins_mingw "$<TARGET_FILE:Qt6::${plugin}>|plugins/${tipo}")
      else()
        install(FILES $<TARGET_FILE:Qt6::${plugin}> DESTINATION plugins/${tipo} COMPONENT portiva)
      endif()
    elseif(plugin MATCHES "^QWindows")
      message(FATAL_ERROR "Qt6::${plugin} not found: the installed program could not start")
    endif()
  endforeach()
  if(NOT TARGET Qt6::QSchannelBackendPlugin AND NOT TARGET Qt6::QTlsBackendOpenSSLPlugin)
    message(WARNING "No TLS plugin of Qt Network found: the installed program could not use https")
  endif()

  # Qt's own texts (dialog buttons, the calendar) in Brazilian Portuguese.
  set(portiva_traducoes "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_TRANSLATIONS}")
  if(EXISTS "${portiva_traducoes}/qtbase_pt_BR.qm")
    install(FILES "${portiva_traducoes}/qtbase_pt_BR.qm" DESTINATION translations COMPONENT portiva)
  else()
    message(WARNING "qtbase_pt_BR.qm not found in ${portiva_traducoes}: "
                    "the installer will show Qt's own texts in English (vcpkg: qttranslations)")
  endif()

  if(portiva_deploy_mingw)
    # qt.conf beside the program, as windeployqt writes it: Qt's plugins and
    # texts in the folders above.
    file(WRITE ${CMAKE_BINARY_DIR}/gerado/qt.conf "[Paths]\nPrefix=..\nPlugins=plugins\nTranslations=translations\n")
    install(FILES ${CMAKE_BINARY_DIR}/gerado/qt.conf DESTINATION ${PORTIVA_DESTINO_BIN} COMPONENT portiva)

    # The DLLs of Qt, QtKeychain and QCoro and the compiler's runtime
    # (libstdc++-6, libgcc_s_seh-1, libwinpthread-1), without which the program
    # does not start on a Windows with no MinGW.
    set(portiva_dirs_dll)
    foreach(runtime IN ITEMS libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
      execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime}
        OUTPUT_VARIABLE arquivo OUTPUT_STRIP_TRAILING_WHITESPACE)
      if(IS_ABSOLUTE "${arquivo}" AND EXISTS "${arquivo}")
        get_filename_component(dir "${arquivo}" DIRECTORY)
        get_filename_component(dir "${dir}" REALPATH)
        list(APPEND portiva_dirs_dll "${dir}")
      endif()
    endforeach()
    list(APPEND portiva_dirs_dll "$<TARGET_FILE_DIR:Qt6::Core>" "$<TARGET_FILE_DIR:qt6keychain>"
                                 "$<TARGET_FILE_DIR:QCoro6::Core>")
    list(REMOVE_DUPLICATES portiva_dirs_dll)
    find_program(PORTIVA_MINGW_OBJDUMP NAMES x86_64-w64-mingw32-objdump objdump REQUIRED)
    install(CODE "
      set(PORTIVA_OBJDUMP [[${PORTIVA_MINGW_OBJDUMP}]])
      set(PORTIVA_STRIP [[${CMAKE_STRIP}]])
      set(PORTIVA_DLL_DIRS [[${portiva_dirs_dll}]])
      set(PORTIVA_DLL_DESTINO [[${PORTIVA_DESTINO_BIN}]])
      set(PORTIVA_PLUGINS [[${portiva_plugins_mingw}]])
      include([[${CMAKE_SOURCE_DIR}/cmake/dlls_mingw.cmake]])" COMPONENT portiva)
  endif()

  # The licences of everything vcpkg built into the program.
  if(VCPKG_INSTALLED_DIR)
    install(DIRECTORY "${VCPKG_INSTALLED_DIR}/${VCPKG_TARGET_TRIPLET}/share/"
      DESTINATION ${PORTIVA_DESTINO_DOC}/licencas/vcpkg COMPONENT portiva
      FILES_MATCHING PATTERN "copyright")
  endif()
endif()
