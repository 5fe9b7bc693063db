// SPDX-License-Identifier: AGPL-3.0-or-later
// The command lines of the benchmark programs: "-h" or "--help" prints the
// usage, and a number that does not read (a word, "12x", out of its range)
// is a usage error, never a silent default.
#pragma once

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace varnolt::bench {

// Prints `uso` and leaves: on standard output with 0 when the first argument
// asks for help.
inline void AyudaSiSePide(int argc, char** argv, const char* uso) {
    if (argc > 1 && (std::string_view(argv[1]) == "-h" || std::string_view(argv[1]) == "--help")) {
        std::printf("%s\n", uso);
        std::exit(0);
    }
}

// The whole number `texto` when it is one from `minimo` to `maximo`;
// otherwise says which argument is wrong, prints `uso` and leaves with 2.
inline long long Numero(const char* texto, const char* nombre, long long minimo, long long maximo,
                        const char* uso) {
    const std::string_view s(texto);
    long long valor = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), valor);
    if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size() || valor < minimo ||
        valor > maximo) {
        std::fprintf(stderr, "%s debe ser un número entero de %lld a %lld, no \"%s\"\n%s\n", nombre,
                     minimo, maximo, texto, uso);
        std::exit(2);
    }
    return valor;
}

}  // namespace varnolt::bench
