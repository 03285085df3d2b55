# Tests of the Windows build: the DLL's export and import tables, and Windows programs under wine.

# One wine server for all tests, started with its output away from CTest's pipes (the server
# inherits the first process's output, and CTest would wait for it) and stopped at the end.
add_test(NAME wine-start COMMAND env ${ORVEK_WINE_ENV} sh ${CMAKE_CURRENT_LIST_DIR}/wine_server.sh start)
add_test(NAME wine-stop COMMAND env ${ORVEK_WINE_ENV} sh ${CMAKE_CURRENT_LIST_DIR}/wine_server.sh stop)
set_tests_properties(wine-start PROPERTIES FIXTURES_SETUP wine LABELS wine)
set_tests_properties(wine-stop PROPERTIES FIXTURES_CLEANUP wine LABELS wine)

# Exactly one export, undecorated; only KERNEL32 and msvcrt imported; the callee pops 16 bytes.
add_test(NAME dll-exports
         COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/check_exports.sh ${CMAKE_OBJDUMP} $<TARGET_FILE:Orvek>)
set_tests_properties(dll-exports PROPERTIES LABELS wine)

# The unit tests, compiled for Windows with the module's own flags: the DLL's arithmetic and
# formatted output match the native build's.
add_test(NAME orvek-unit-wine COMMAND orvek-unit --gtest_brief=1)
set_tests_properties(orvek-unit-wine PROPERTIES LABELS wine FIXTURES_REQUIRED wine)

# A Windows program loads Orvek.dll by name and calls the export found by name.
add_executable(orvek-win32-load ${CMAKE_CURRENT_LIST_DIR}/load_module.cpp)
target_link_libraries(orvek-win32-load PRIVATE orvek_settings)
add_dependencies(orvek-win32-load Orvek)
add_test(NAME win32-load COMMAND orvek-win32-load)
set_tests_properties(win32-load PROPERTIES LABELS wine FIXTURES_REQUIRED wine
                     WORKING_DIRECTORY $<TARGET_FILE_DIR:Orvek>)

# The peak stack of the calls of Orvek.dll's export in one seeded four-module game of the
# stand-in host's rules, measured on a painted thread stack: above 480 KB the test fails.
add_executable(orvek-win32-stack ${CMAKE_CURRENT_LIST_DIR}/stack_peak.cpp)
target_link_libraries(orvek-win32-stack PRIVATE orvek_host_rules)
add_dependencies(orvek-win32-stack Orvek)
set(ORVEK_STACK_PEAK_WORK ${CMAKE_BINARY_DIR}/e2e/win32-stack-peak)  # the module's prob.txt lands here
file(MAKE_DIRECTORY ${ORVEK_STACK_PEAK_WORK})
add_test(NAME win32-stack-peak COMMAND orvek-win32-stack $<TARGET_FILE:Orvek>)
set_tests_properties(win32-stack-peak PROPERTIES LABELS wine FIXTURES_REQUIRED wine
                     WORKING_DIRECTORY ${ORVEK_STACK_PEAK_WORK})
