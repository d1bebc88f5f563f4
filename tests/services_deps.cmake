# The HTTP tests run a cpp-httplib server on the loopback address inside the test binary.
target_link_libraries(baize_tests PRIVATE PkgConfig::HTTPLIB)
target_include_directories(baize_tests SYSTEM PRIVATE ${STB_INCLUDE_DIR})
