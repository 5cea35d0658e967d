# Where an install puts each part, relative to the prefix. The host looks for
# the app library relative to its own folder (PORTIVA_APP_DIR_RELATIVO), so an
# installed tree works wherever it is unpacked or moved.
include(GNUInstallDirs)
set(PORTIVA_DESTINO_BIN bin)
if(WIN32)
  # Beside the executable, as in the build tree; the DLLs it links sit in bin/.
  set(PORTIVA_DESTINO_APP bin/data)
  set(PORTIVA_DESTINO_DOC doc)
else()
  # A private library, always lib/portiva: the multiarch folder's name would
  # depend on the prefix chosen when configuring, not the one installed to.
  set(PORTIVA_DESTINO_APP lib/portiva)
  set(PORTIVA_DESTINO_DOC share/doc/portiva)
endif()
file(RELATIVE_PATH PORTIVA_APP_DIR_RELATIVO /raiz/${PORTIVA_DESTINO_BIN} /raiz/${PORTIVA_DESTINO_APP})
