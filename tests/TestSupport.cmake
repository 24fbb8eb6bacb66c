# Test helpers compiled once instead of in every file that uses them. tilechain_test_server (the
# in-process redeem-server) and tilechain_test_boot (the start-up device) have no test framework, so
# the benchmarks link them too; tilechain_test_harness holds the GoogleTest fixtures built on them.
if(NOT TARGET tilechain_test_server)
  add_library(tilechain_test_server STATIC ${PROJECT_SOURCE_DIR}/tests/server/LocalServer.cpp)
  target_include_directories(tilechain_test_server PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(tilechain_test_server PUBLIC tilechain_server)
  target_compile_definitions(tilechain_test_server PRIVATE TILECHAIN_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endif()
if(NOT TARGET tilechain_test_boot)
  add_library(tilechain_test_boot STATIC ${PROJECT_SOURCE_DIR}/tests/game/boot/BootWorld.cpp)
  target_include_directories(tilechain_test_boot PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(tilechain_test_boot PUBLIC tilechain_boot)
endif()
