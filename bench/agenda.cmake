# SPDX-License-Identifier: AGPL-3.0-or-later
add_library(varnolt_generador STATIC ${CMAKE_CURRENT_LIST_DIR}/GeneradorAgenda.cpp)
target_link_libraries(varnolt_generador PUBLIC varnolt_core)
target_include_directories(varnolt_generador PUBLIC ${CMAKE_CURRENT_LIST_DIR})

add_executable(varnolt-generar ${CMAKE_CURRENT_LIST_DIR}/generar_main.cpp)
target_link_libraries(varnolt-generar PRIVATE varnolt_generador)

add_executable(agenda_bench ${CMAKE_CURRENT_LIST_DIR}/agenda_bench.cpp)
target_link_libraries(agenda_bench PRIVATE varnolt_generador)

add_executable(leer_sumar ${CMAKE_CURRENT_LIST_DIR}/leer_sumar.cpp)
add_dependencies(agenda_bench leer_sumar varnolt-cli)

# The benchmark programs' command lines: help, and a number that does not
# read is a usage error rather than a silent default. (These check the
# arguments only; no figure is timed.)
add_test(NAME bench_ayuda COMMAND agenda_bench --help)
set_tests_properties(bench_ayuda PROPERTIES PASS_REGULAR_EXPRESSION "^uso: agenda_bench ")
add_test(NAME bench_numero_malo COMMAND varnolt-generar ${CMAKE_BINARY_DIR}/no_se_escribe.csv 12x)
set_tests_properties(bench_numero_malo PROPERTIES
    PASS_REGULAR_EXPRESSION "LINEAS debe ser un número entero de 0 a [0-9]+, no \"12x\"")
