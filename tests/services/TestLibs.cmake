# The HTTP double and the in-process redeem-server.
target_link_libraries(${exe} PRIVATE PkgConfig::HTTPLIB tilechain_server)
target_link_libraries(${exe} PRIVATE tilechain_test_server)
