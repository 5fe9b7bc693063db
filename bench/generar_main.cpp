// SPDX-License-Identifier: AGPL-3.0-or-later
// varnolt-generar SALIDA LINEAS [SEMILLA]: writes a large realistic agenda.
#include <cstdlib>
#include <iostream>
#include <string>

#include "Argumentos.h"
#include "GeneradorAgenda.h"

int main(int argc, char** argv) {
    constexpr const char* kUso = "uso: varnolt-generar SALIDA LINEAS [SEMILLA]";
    varnolt::bench::AyudaSiSePide(argc, argv, kUso);
    if (argc < 3 || argc > 4) {
        std::cerr << kUso << "\n";
        return 2;
    }
    const long long lineas = varnolt::bench::Numero(argv[2], "LINEAS", 0, INT32_MAX - 1, kUso);
    const auto semilla = static_cast<unsigned long long>(
        argc == 4 ? varnolt::bench::Numero(argv[3], "SEMILLA", 0, INT64_MAX, kUso) : 1);
    if (!varnolt::GenerarAgenda(argv[1], lineas, semilla)) {
        std::cerr << "varnolt-generar: no se pudo escribir " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
