# The collect-panel tests boot the whole game against the in-process redeem-server.
target_link_libraries(${exe} PRIVATE tilechain_boot PkgConfig::HTTPLIB tilechain_server)
