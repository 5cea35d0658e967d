# lld wherever it is found (every configuration but Windows): it links a test
# program in a fraction of GNU ld's time, which is most of an edit-and-rebuild
# of a widget. PORTIVA_LLD tells app/ the app library is linked with it.
if(NOT WIN32 AND NOT MSVC)
  include(CheckLinkerFlag)
  check_linker_flag(CXX "-fuse-ld=lld" PORTIVA_LLD)
  if(PORTIVA_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()

# The test programs link the app's layers and the test support as one shared
# library (tests/CMakeLists.txt) instead of each carrying a static copy: a
# change to a layer relinks that library and 35 small programs. The layers
# then keep their symbols visible (app/CMakeLists.txt); Windows links them
# statically as before, and so does the sanitizer build, whose CI run builds
# only the core's and the simulator's tests (scripts/test-asan).
if(PORTIVA_BUILD_TESTS AND NOT WIN32 AND NOT PORTIVA_SANITIZE)
  set(PORTIVA_TESTES_COMPARTILHADOS ON)
else()
  set(PORTIVA_TESTES_COMPARTILHADOS OFF)
endif()
