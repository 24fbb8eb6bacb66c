# The HUD bar's tests boot the whole game against the in-process redeem-server, as the collect panels' do.
target_link_libraries(${exe} PRIVATE tilechain_boot PkgConfig::HTTPLIB tilechain_server)
target_sources(${exe} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/cashout/collect/PanelProbe.cpp
                              ${CMAKE_CURRENT_SOURCE_DIR}/cashout/collect/CollectBoot.cpp)
target_include_directories(${exe} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/cashout/collect)
target_link_libraries(${exe} PRIVATE tilechain_test_harness tilechain_test_boot)
