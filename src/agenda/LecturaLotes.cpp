// SPDX-License-Identifier: AGPL-3.0-or-later
#include "agenda/LecturaLotes.h"

#include <climits>
#include <cstdint>
#include <thread>

#include "agenda/FinesDeLinea.h"

namespace varnolt {

int& MinimoCargaParalela() {
    // Two threads from a quarter of a million lines, where the machine has a
    // second core. Measured with fresh `agenda_bench --cargar FILE 1|2`
    // processes, alternated, on a two-core machine: 1,000,000 lines load in
    // 0.16-0.22 s on two threads against 0.24-0.27 s on one (the
    // read-and-sum baseline: 0.12 s), and 250,000 lines in 0.05 s against
    // 0.06 s; the second thread costs some 15 % more CPU time in all, and
    // pays nothing when the other core is busy. Small agendas load faster
    // than a thread starts.
    static int minimo = std::thread::hardware_concurrency() >= 2 ? 250000 : INT32_MAX;
    return minimo;
}

namespace LecturaLotes {

size_t& BytesPorLote() {
    // 4 MiB, some 33,000 lines of a usual agenda: the two lots in hand and
    // their records take some 11 MB whatever the size of the file, and a
    // lot is long enough for the cost of starting its thread not to count.
    static size_t bytes = size_t{4} << 20;
    return bytes;
}

void Lote::Leer(char sep, TraductorCodigos& codigos) noexcept {
    registros.clear();
    aspectos.clear();
    fallida = -1;
    lineaFallida.clear();
    error = nullptr;
    try {
        LineaAgenda leida;
        const char* p = texto.data();
        const char* const fin = p + largo;
        // The lines by the reader's rule: a line ends at CR, LF or CR LF, and
        // the lot ends where a line does (or where the file does).
        while (p < fin) {
            const char* const e = BuscarFinDeLinea(p, fin);
            const std::string_view linea(p, static_cast<size_t>(e - p));
            p = e == fin ? fin : e + 1;
            if (e != fin && *e == '\r' && p < fin && *p == '\n') {
                ++p;
            }
            leida.tendencia = TTendencia{};
            if (!LeerLineaAgenda(linea, sep, codigos, leida)) {
                fallida = static_cast<std::ptrdiff_t>(registros.size());
                lineaFallida.assign(linea);
                return;
            }
            if (aspectos.empty() || !IgualesCortos(leida.textoAspecto, aspectos.back().second)) {
                aspectos.emplace_back(static_cast<std::uint32_t>(registros.size()),
                                      leida.textoAspecto);
            }
            registros.push_back(leida.tendencia);
        }
    } catch (...) {
        error = std::current_exception();
    }
}

}  // namespace LecturaLotes
}  // namespace varnolt
