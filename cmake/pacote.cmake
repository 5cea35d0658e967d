# Packages, made by `cpack` in a build folder from the install rules
# (cmake/instalacao.cmake), version from project():
#   Linux:   portiva_<version>_amd64.deb, dependencies computed by dpkg-shlibdeps
#   Windows: PORTIVA-<version>-win64.exe, an NSIS installer for the current
#            user (no administrator), Start-menu entry and uninstaller
# The simulated server is never packed (its component is left out).
set(PORTIVA_MANTENEDOR "Tarvo <portiva@tarvo.example>" CACHE STRING
    "Maintainer named in the packages")

set(CPACK_PACKAGE_NAME portiva)
set(CPACK_PACKAGE_VENDOR Tarvo)
set(CPACK_PACKAGE_CONTACT "${PORTIVA_MANTENEDOR}")
set(CPACK_PACKAGE_VERSION "${PORTIVA_VERSAO_TEXTO}")
set(CPACK_PACKAGE_VERSION_MAJOR ${PROJECT_VERSION_MAJOR})
set(CPACK_PACKAGE_VERSION_MINOR ${PROJECT_VERSION_MINOR})
set(CPACK_PACKAGE_VERSION_PATCH ${PROJECT_VERSION_PATCH})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Cliente de desktop do SystemTarvo: controle de acesso e previsão de refeições")
set(CPACK_PACKAGE_INSTALL_DIRECTORY PORTIVA)
set(CPACK_PACKAGE_CHECKSUM SHA256)
set(CPACK_STRIP_FILES ON)
set(CPACK_VERBATIM_VARIABLES ON)
# One package of the default install: the components left out of it
# (simulador, desenvolvimento) are never packed.
set(CPACK_MONOLITHIC_INSTALL ON)

if(WIN32)
  set(CPACK_GENERATOR NSIS)
  set(CPACK_PACKAGE_FILE_NAME "PORTIVA-${PORTIVA_VERSAO_TEXTO}-win64")
  # Our own template (cmake/nsis/NSIS.template.in): per-user install with no
  # elevation, a Start-menu shortcut and an Apps & features entry of the user.
  list(PREPEND CMAKE_MODULE_PATH ${CMAKE_SOURCE_DIR}/cmake/nsis)
  set(CPACK_NSIS_PACKAGE_NAME PORTIVA)
  set(CPACK_NSIS_DISPLAY_NAME PORTIVA)
  set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY PORTIVA)
  set(CPACK_NSIS_UNINSTALL_NAME Desinstalar)
  # The icon group 101 of the executable, also the installer's own icon.
  set(CPACK_NSIS_MUI_ICON ${CMAKE_SOURCE_DIR}/host/windows/portiva.ico)
  set(CPACK_NSIS_MUI_UNIICON ${CMAKE_SOURCE_DIR}/host/windows/portiva.ico)
  set(CPACK_NSIS_COMPRESSOR "/SOLID lzma")
  set(CPACK_PORTIVA_VERSAO_NUM "${PROJECT_VERSION}")  # VIProductVersion: four numbers
  set(CPACK_PORTIVA_PROGRAMA "${PORTIVA_DESTINO_BIN}\\PORTIVA.exe")
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # portiva_<version>_<arch>.deb
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_SECTION misc)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
  # Not linked, so not seen by dpkg-shlibdeps: Qt's texts in Portuguese, a
  # secret store for the session token and the image plugins that decode a
  # WebP profile photo.
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
      "qt6-translations-l10n, gnome-keyring | libkf5wallet-bin, qt6-image-formats-plugins")
  string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
      "${CPACK_PACKAGE_DESCRIPTION_SUMMARY}\n"
      "PORTIVA acompanha o dia e o mês da empresa no servidor SystemTarvo: quem está\n"
      "no local, o cadastro de pessoas e cartões RFID, relatórios de acesso em CSV,\n"
      "o assistente de previsão de refeições e os dispositivos IoT. Interface em\n"
      "português do Brasil.")
endif()

include(CPack)

# The package, built from this build folder and proven: its contents, the
# dependencies computed for it, and the PORTIVA inside it starting from a
# scratch root, painting the login screen and signing in (tests/pacote).
if(PORTIVA_BUILD_TESTS AND NOT WIN32 AND TARGET simulador)
  find_program(PORTIVA_DPKG_SHLIBDEPS dpkg-shlibdeps)
  find_program(PORTIVA_DPKG_DEB dpkg-deb)
  if(PORTIVA_DPKG_SHLIBDEPS AND PORTIVA_DPKG_DEB)
    add_test(NAME pacote/deb
             COMMAND bash ${CMAKE_SOURCE_DIR}/tests/pacote/verificar_deb.sh
                     ${CMAKE_BINARY_DIR} ${PORTIVA_VERSAO_TEXTO})
    # It types into its window on the run's X display, as the end-to-end tests do.
    set_tests_properties(pacote/deb PROPERTIES LABELS pacote TIMEOUT 900 SKIP_RETURN_CODE 77 RESOURCE_LOCK tela_x)
  endif()
endif()
