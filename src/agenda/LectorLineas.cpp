// SPDX-License-Identifier: AGPL-3.0-or-later
#include "agenda/LectorLineas.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <stop_token>
#include <thread>

#include "agenda/FinesDeLinea.h"

namespace varnolt {

size_t& BloqueLecturaAgendas() {
    static size_t bloque = kBloqueLectura;
    return bloque;
}

FuenteBytes FuenteTexto(std::string_view texto) {
    return [texto](char* destino, size_t n, std::uint64_t desde) -> size_t {
        if (desde >= texto.size()) {
            return 0;
        }
        const size_t k = std::min(n, texto.size() - static_cast<size_t>(desde));
        std::memcpy(destino, texto.data() + desde, k);
        return k;
    };
}

LectorLineas::LectorLineas(FuenteBytes fuente, size_t bloque)
    : fuente_(std::move(fuente)), buffer_(std::max<size_t>(bloque, 1)) {}

bool LectorLineas::Rellenar() {
    if (ini_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + ini_, fin_ - ini_);
        fin_ -= ini_;
        ini_ = 0;
    }
    if (fin_ == buffer_.size()) {
        buffer_.resize(buffer_.size() * 2);  // a line longer than a block
    }
    const size_t n = fuente_(buffer_.data() + fin_, buffer_.size() - fin_, posicion_);
    fin_ += n;
    posicion_ += n;
    final_ = n == 0;
    return n != 0;
}

bool LectorLineas::Siguiente(std::string_view& linea) {
    size_t visto = 0;  // bytes of the line already searched
    for (;;) {
        const char* const datos = buffer_.data();
        const char* const fin = datos + fin_;
        const char* const p = BuscarFinDeLinea(datos + ini_ + visto, fin);
        if (p != fin) {
            if (*p == '\r' && p + 1 == fin && !final_) {
                // An LF may follow in the next block.
                visto = static_cast<size_t>(p - datos) - ini_;
                Rellenar();
                continue;
            }
            linea = std::string_view(datos + ini_, static_cast<size_t>(p - datos) - ini_);
            ini_ = static_cast<size_t>(p - datos) + 1;
            if (*p == '\r' && ini_ < fin_ && datos[ini_] == '\n') {
                ++ini_;
            }
            return true;
        }
        visto = fin_ - ini_;
        if (final_ || !Rellenar()) {
            if (ini_ == fin_) {
                return false;
            }
            linea = std::string_view(buffer_.data() + ini_, fin_ - ini_);
            ini_ = fin_;
            return true;
        }
    }
}

bool LectorLineas::SiguientesLineas(std::vector<char>& texto, size_t& largo, size_t bytes) {
    size_t n = fin_ - ini_;
    if (texto.size() < std::max<size_t>(bytes, n + 1)) {
        texto.resize(std::max<size_t>(bytes, n + 1));
    }
    std::memcpy(texto.data(), buffer_.data() + ini_, n);
    ini_ = fin_ = 0;
    for (;;) {
        if (!final_ && n < texto.size()) {
            const size_t r = fuente_(texto.data() + n, texto.size() - n, posicion_);
            posicion_ += r;
            n += r;
            final_ = r == 0;
        }
        largo = n;
        if (final_ || n == 0) {
            return n > 0;
        }
        // After the last line end whose line is whole: an LF, or a CR with a
        // byte after it (no LF, or that LF would have been found first).
        size_t j = n;
        while (j > 0 && texto[j - 1] != '\n' && (texto[j - 1] != '\r' || j == n)) {
            --j;
        }
        if (j > 0) {
            // The cut line waits in the reader's buffer for the next piece.
            largo = j;
            if (buffer_.size() < n - j) {
                buffer_.resize(n - j);
            }
            std::memcpy(buffer_.data(), texto.data() + j, n - j);
            fin_ = n - j;
            return true;
        }
        if (n < texto.size()) {
            continue;  // a short read: more bytes are to come
        }
        texto.resize(texto.size() * 2);  // no line end yet: one long line
    }
}

std::uint64_t LectorLineas::Contar(int hilos) {
    // Block k of the text is the buffer's size of bytes at k times that size.
    // Each thread counts every `hilos`-th block on its own; the blocks are
    // then put in order, and an LF that opens a block after one that closes
    // with a CR is the second half of a pair and no end of its own.
    hilos = std::max(hilos, 1);
    const size_t tam = buffer_.size();
    struct Bloque {
        std::uint64_t k = 0;
        size_t n = 0;
        std::uint64_t fines = 0;  // counted as if no CR came before it
        char primero = 0;
        char ultimo = 0;
    };
    auto contar = [&](int hilo, char* b, std::vector<Bloque>& bloques, std::stop_token alto) {
        for (std::uint64_t k = static_cast<std::uint64_t>(hilo); !alto.stop_requested();
             k += static_cast<std::uint64_t>(hilos)) {
            size_t n = 0;
            while (n < tam) {
                const size_t r = fuente_(b + n, tam - n, k * tam + n);
                if (r == 0) {
                    break;
                }
                n += r;
            }
            if (n == 0) {
                return;
            }
            bool crAntes = false;
            bloques.push_back({k, n, ContarFinesDeLinea(b, n, crAntes), b[0], b[n - 1]});
            if (n < tam) {
                return;
            }
        }
    };
    std::vector<std::vector<Bloque>> porHilo(static_cast<size_t>(hilos));
    {
        std::vector<std::vector<char>> buffers(static_cast<size_t>(hilos - 1),
                                               std::vector<char>(tam));
        std::vector<std::exception_ptr> errores(static_cast<size_t>(hilos));
        std::vector<std::jthread> otros;
        for (int h = 1; h < hilos; ++h) {
            otros.emplace_back([&, h](std::stop_token alto) {
                try {
                    contar(h, buffers[static_cast<size_t>(h - 1)].data(),
                           porHilo[static_cast<size_t>(h)], alto);
                } catch (...) {
                    errores[static_cast<size_t>(h)] = std::current_exception();
                }
            });
        }
        // A read error here stops the others (the jthreads ask them to stop
        // and wait for them) and leaves with the error.
        contar(0, buffer_.data(), porHilo[0], std::stop_token());
        for (std::jthread& t : otros) {
            t.join();
        }
        for (const std::exception_ptr& e : errores) {
            if (e) {
                std::rethrow_exception(e);
            }
        }
    }
    std::vector<Bloque> bloques;
    for (const std::vector<Bloque>& v : porHilo) {
        bloques.insert(bloques.end(), v.begin(), v.end());
    }
    std::sort(bloques.begin(), bloques.end(),
              [](const Bloque& a, const Bloque& b) { return a.k < b.k; });
    std::uint64_t lineas = 0;
    char ultimo = '\n';
    for (size_t j = 0; j < bloques.size() && bloques[j].k == j; ++j) {
        lineas += bloques[j].fines;
        if (j > 0 && bloques[j].primero == '\n' && bloques[j - 1].ultimo == '\r') {
            --lineas;
        }
        ultimo = bloques[j].ultimo;
        if (bloques[j].n < tam) {
            break;  // the end of the text
        }
    }
    ini_ = fin_ = 0;
    posicion_ = 0;
    final_ = false;
    const bool sinFin = ultimo != '\n' && ultimo != '\r';
    return lineas + (!bloques.empty() && sinFin ? 1 : 0);
}

}  // namespace varnolt
