// SPDX-License-Identifier: AGPL-3.0-or-later
// Reading the contact lines of an agenda, after the first, on this thread or
// on two.
//
// On two threads the file is taken in lots of whole lines, read straight
// into each lot's own buffer. Lots go alternately to a second thread and to
// this one; each thread cuts its lot into lines and reads them into records.
// The records then join the data set lot by lot in file order, so that the
// catalogues, the progress and the failing line come out as on one thread.
// The second thread gets the larger lots: this one also reads the file and
// joins the records. The first failing line stops the reading: lots after
// it are discarded.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "agenda/LectorAgenda.h"
#include "agenda/LectorLineas.h"

namespace varnolt {

// From this many contact lines a file is read on two threads: 0 always,
// INT32_MAX never (the default depends on the machine, see LecturaLotes.cpp).
int& MinimoCargaParalela();

namespace LecturaLotes {

// Bytes of a lot of the second thread (see LecturaLotes.cpp; tests make it
// small so that lots hold a line or two).
size_t& BytesPorLote();

// The first failing line: its number (the first contact line is 1; 0 for
// none) and its bytes.
struct Fallo {
    int numero = 0;
    std::string linea;
};

// Reads the lines from number i on. avance(i) comes before line i is read
// (the failing one too); anotar(record, aspect text) after it reads, in file
// order, and then guardar(first, end) takes the records read.
template <typename Avance, typename Anotar, typename Guardar>
Fallo EnUnHilo(LectorLineas& lector, char sep, TraductorCodigos& codigos, int i, Avance&& avance,
               Anotar&& anotar, Guardar&& guardar) {
    std::string_view linea;
    LineaAgenda leida;
    for (; lector.Siguiente(linea); ++i) {
        avance(i);
        leida.tendencia = TTendencia{};
        if (!LeerLineaAgenda(linea, sep, codigos, leida)) {
            return {i, std::string(linea)};
        }
        anotar(leida.tendencia, leida.textoAspecto);
        guardar(&leida.tendencia, &leida.tendencia + 1);
    }
    return {};
}

struct Lote {
    std::vector<char> texto;  // whole lines with their ends in [0, largo)
    size_t largo = 0;
    std::vector<TTendencia> registros;
    // Where the aspect text changes: index of the record, text.
    std::vector<std::pair<std::uint32_t, std::string>> aspectos;
    // The failing line, numbered from 0 in the lot (-1: none), and its bytes.
    std::ptrdiff_t fallida = -1;
    std::string lineaFallida;
    std::exception_ptr error;

    // Takes whole lines for about `bytes` bytes from the reader; false when
    // none is left.
    bool Llenar(LectorLineas& lector, size_t bytes) {
        return lector.SiguientesLineas(texto, largo, bytes);
    }
    // Cuts its text into lines and reads them into records, up to the first
    // that fails.
    void Leer(char sep, TraductorCodigos& codigos) noexcept;
};

// Joins a lot read from line i on; i becomes the number of the line after it.
template <typename Avance, typename Anotar, typename Guardar>
Fallo Unir(const Lote& lote, int& i, Avance& avance, Anotar& anotar, Guardar& guardar) {
    if (lote.error) {
        std::rethrow_exception(lote.error);
    }
    size_t a = 0;
    std::string_view aspecto;
    for (size_t k = 0; k < lote.registros.size(); ++k) {
        if (a < lote.aspectos.size() && lote.aspectos[a].first == k) {
            aspecto = lote.aspectos[a++].second;
        }
        avance(i + static_cast<int>(k));
        anotar(lote.registros[k], aspecto);
    }
    guardar(lote.registros.data(), lote.registros.data() + lote.registros.size());
    i += static_cast<int>(lote.registros.size());
    if (lote.fallida >= 0) {
        avance(i);
        return {i, lote.lineaFallida};
    }
    return {};
}

template <typename Avance, typename Anotar, typename Guardar>
Fallo EnDosHilos(LectorLineas& lector, char sep, TraductorCodigos& codigos, int i, Avance&& avance,
                 Anotar&& anotar, Guardar&& guardar) {
    // The lots of this thread are three quarters of the other's, as it
    // also reads the file and joins the records.
    const size_t bytesOtro = BytesPorLote();
    const size_t bytesEste = std::max<size_t>(1, bytesOtro * 3 / 4);
    TraductorCodigos codigosOtro;
    Lote otro;
    Lote este;
    std::jthread hilo;
    auto lanzar = [&] {
        if (!otro.Llenar(lector, bytesOtro)) {
            return false;
        }
        hilo = std::jthread([&] { otro.Leer(sep, codigosOtro); });
        return true;
    };
    // On leaving, by return or by a read error, the second thread is joined
    // by the jthread's destructor before the lots it reads are destroyed.
    bool hayOtro = lanzar();
    while (hayOtro) {
        const bool hayEste = este.Llenar(lector, bytesEste);
        if (hayEste) {
            este.Leer(sep, codigos);
        }
        hilo.join();
        Fallo f = Unir(otro, i, avance, anotar, guardar);
        if (f.numero > 0) {
            return f;
        }
        if (!hayEste) {
            return {};
        }
        // The second thread starts on the next lot before this one's
        // records join.
        hayOtro = lanzar();
        f = Unir(este, i, avance, anotar, guardar);
        if (f.numero > 0) {
            return f;
        }
    }
    return {};
}

}  // namespace LecturaLotes
}  // namespace varnolt
