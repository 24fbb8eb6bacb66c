# Test helpers compiled once instead of in every file that uses them. tilechain_test_server, the
# in-process redeem-server, has no test framework, so the benchmarks link it too;
# tilechain_test_harness holds the GoogleTest fixtures built on it.
if(NOT TARGET tilechain_test_server)
  add_library(tilechain_test_server STATIC ${PROJECT_SOURCE_DIR}/tests/server/LocalServer.cpp)
  target_include_directories(tilechain_test_server PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(tilechain_test_server PUBLIC tilechain_server)
  target_compile_definitions(tilechain_test_server PRIVATE TILECHAIN_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endif()
