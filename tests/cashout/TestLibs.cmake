# The collect-panel tests boot the whole game against the in-process redeem-server.
target_link_libraries(${exe} PRIVATE tilechain_boot PkgConfig::HTTPLIB tilechain_server)
# The fragment screens build redeem-gift tables of their own.
target_link_libraries(${exe} PRIVATE tilechain_tables_tool)
target_link_libraries(${exe} PRIVATE tilechain_test_harness tilechain_test_boot)
