# The program tests run the redeem-server binary; the test client speaks HTTP through httplib; the
# store tests reach SQLite and PostgreSQL directly.
add_dependencies(${exe} redeem-server)
target_link_libraries(${exe} PRIVATE SQLite::SQLite3 PkgConfig::HTTPLIB PkgConfig::PQXX)
target_link_libraries(${exe} PRIVATE tilechain_test_harness)
