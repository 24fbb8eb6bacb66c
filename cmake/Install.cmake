# Install layout, shared by `cmake --install` and the build tree:
#   <prefix>/bin/tilechain, <prefix>/bin/redeem-server
#   <prefix>/share/tilechain/Assets/        what the game loads by path
#   <prefix>/share/tilechain/config/        the development settings of both programs, as examples
# The host looks for its data in ../share/tilechain beside its own folder (app/Locations.h), so the
# layout is fixed here rather than taken from GNUInstallDirs.

set(TILECHAIN_SHARE_DIR share/tilechain)

install(TARGETS tilechain redeem-server RUNTIME DESTINATION bin)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/Assets/ DESTINATION ${TILECHAIN_SHARE_DIR}/Assets)
install(FILES ${PROJECT_SOURCE_DIR}/config/tilechain.json ${PROJECT_SOURCE_DIR}/config/redeem-server.json
        DESTINATION ${TILECHAIN_SHARE_DIR}/config)

# The build tree mirrors the layout with links, so build/app/tilechain (and every test and benchmark
# one folder below the build root) finds build/share/tilechain.
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/${TILECHAIN_SHARE_DIR})
foreach(folder Assets config)
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${PROJECT_BINARY_DIR}/${TILECHAIN_SHARE_DIR}/${folder} SYMBOLIC)
endforeach()
