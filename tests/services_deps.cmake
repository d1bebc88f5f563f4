# The HTTP tests run cpp-httplib servers on the loopback address inside the test binary; the TLS
# one makes its own certificate with OpenSSL.
pkg_check_modules(OPENSSL REQUIRED IMPORTED_TARGET openssl)
target_link_libraries(baize_tests PRIVATE PkgConfig::HTTPLIB PkgConfig::OPENSSL)
target_include_directories(baize_tests SYSTEM PRIVATE ${STB_INCLUDE_DIR})
