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
