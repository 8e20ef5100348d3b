# A room joins the build as soon as it has a CMakeLists.txt of its own.
function(tollvane_add_rooms)
  foreach(room IN LISTS ARGN)
    if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${room}/CMakeLists.txt")
      add_subdirectory(${room})
    endif()
  endforeach()
endfunction()

# tollvane_room(NAME SOURCES ... [PUBLIC_LINK ...] [PRIVATE_LINK ...])
# A static library whose headers are included from src/ ("core/utf8.h").
function(tollvane_room name)
  cmake_parse_arguments(ROOM "" "" "SOURCES;PUBLIC_LINK;PRIVATE_LINK" ${ARGN})
  add_library(${name} STATIC ${ROOM_SOURCES})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${name} PUBLIC tollvane_options ${ROOM_PUBLIC_LINK} PRIVATE ${ROOM_PRIVATE_LINK})
endfunction()

# tollvane_test(NAME SOURCES ... LINK ...): a GoogleTest executable registered with CTest.
# SERIAL: the tests watch the real clock, and are run alone so that the other tests' load does not make them late.
function(tollvane_test name)
  cmake_parse_arguments(TEST "SERIAL" "" "SOURCES;LINK" ${ARGN})
  add_executable(${name} ${TEST_SOURCES})
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/src" "${PROJECT_SOURCE_DIR}/tests")
  target_link_libraries(${name} PRIVATE tollvane_options ${TEST_LINK} GTest::gtest GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "TOLLVANE_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
                                                   RUN_SERIAL ${TEST_SERIAL})
endfunction()
