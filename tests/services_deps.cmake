# The HTTP tests run cpp-httplib servers on the loopback address inside the test binary; the TLS
# one makes its own certificate with OpenSSL.
pkg_check_modules(OPENSSL REQUIRED IMPORTED_TARGET openssl)
target_link_libraries(baize_tests PRIVATE PkgConfig::HTTPLIB PkgConfig::OPENSSL)
target_include_directories(baize_tests SYSTEM PRIVATE ${STB_INCLUDE_DIR})

# The game's high-score screen against the real baize-server, run by the server tests' harness.
pkg_check_modules(LIBPQ REQUIRED IMPORTED_TARGET libpq)
target_sources(baize_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/server/server_harness.cpp)
target_include_directories(baize_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/server)
target_link_libraries(baize_tests PRIVATE PkgConfig::SQLITE3 PkgConfig::LIBPQ)
target_compile_definitions(baize_tests PRIVATE BAIZE_SERVER_BIN="$<TARGET_FILE:baize-server>")
add_dependencies(baize_tests baize-server)
