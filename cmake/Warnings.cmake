# One set of compiler options for every target of the project.
add_library(tollvane_options INTERFACE)
target_compile_options(tollvane_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
  -Woverloaded-virtual -Wnull-dereference -Wimplicit-fallthrough -Werror
  -ffp-contract=off -fno-fast-math
  # Records are built with designated initialisers that name only the fields they need; g++ 12 would flag each.
  -Wno-missing-field-initializers)

if(TOLLVANE_SANITIZE)
  target_compile_options(tollvane_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_compile_definitions(tollvane_options INTERFACE _GLIBCXX_ASSERTIONS _GLIBCXX_DEBUG_PEDANTIC)
  target_link_options(tollvane_options INTERFACE -fsanitize=address,undefined)
endif()
