# The in-process redeem-server that the boot talks to.
target_link_libraries(${exe} PRIVATE PkgConfig::HTTPLIB tilechain_server)
target_link_libraries(${exe} PRIVATE tilechain_test_harness tilechain_test_boot)
