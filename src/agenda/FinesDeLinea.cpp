// SPDX-License-Identifier: AGPL-3.0-or-later
#include "agenda/FinesDeLinea.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace varnolt::finesdelinea {
namespace {

constexpr std::uint64_t kUnos = 0x0101010101010101ULL;
constexpr std::uint64_t kBajos = 0x7F7F7F7F7F7F7F7FULL;
constexpr std::uint64_t kAltos = 0x8080808080808080ULL;

// Bit 7 of each byte of x that equals c, exactly (no borrow between bytes).
std::uint64_t Iguales(std::uint64_t x, char c) {
    x ^= kUnos * static_cast<unsigned char>(c);
    return ~(((x & kBajos) + kBajos) | x) & kAltos;
}

// The number of bytes flagged by Iguales: the flags brought down to bit 0 of
// their bytes and summed into the top byte (no popcount instruction needed).
std::uint64_t Cuenta(std::uint64_t m) {
    return ((m >> 7) * kUnos) >> 56;
}

// One byte by the plain rule.
std::uint64_t ContarByte(char c, bool& crAntes) {
    const std::uint64_t fin = c == '\r' || (c == '\n' && !crAntes) ? 1 : 0;
    crAntes = c == '\r';
    return fin;
}

}  // namespace

std::uint64_t ContarPalabras(const char* p, size_t n, bool& crAntes) {
    std::uint64_t lineas = 0;
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t x;
        std::memcpy(&x, p + i, 8);
        const std::uint64_t lf = Iguales(x, '\n');
        const std::uint64_t cr = Iguales(x, '\r');
        // An LF counts unless a CR comes right before it, in this word or
        // (for its first byte) the one before.
        const std::uint64_t lfSolo = lf & ~(cr << 8) & ~(crAntes ? std::uint64_t{0x80} : 0);
        lineas += Cuenta(cr) + Cuenta(lfSolo);
        crAntes = (cr >> 63) != 0;
    }
    for (; i < n; ++i) {
        lineas += ContarByte(p[i], crAntes);
    }
    return lineas;
}

const char* BuscarPalabras(const char* p, const char* const fin) {
    while (fin - p >= 8) {
        std::uint64_t x;
        std::memcpy(&x, p, 8);
        const std::uint64_t m = Iguales(x, '\n') | Iguales(x, '\r');
        if (m != 0) {
            return p + __builtin_ctzll(m) / 8;
        }
        p += 8;
    }
    while (p < fin && *p != '\n' && *p != '\r') {
        ++p;
    }
    return p;
}

#if defined(__SSE2__)

std::uint64_t ContarSse2(const char* p, size_t n, bool& crAntes) {
    if (n == 0) {
        return 0;
    }
    std::uint64_t lineas = ContarByte(p[0], crAntes);
    // From the second byte on, the byte before each one is in the block: a
    // second load one byte back tells which LF bytes follow a CR. Each byte
    // lane adds at most one per round, so the lanes are summed every 255.
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    size_t i = 1;
    while (i + 16 <= n) {
        __m128i suma = _mm_setzero_si128();
        for (int k = 0; k < 255 && i + 16 <= n; ++k, i += 16) {
            const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
            const __m128i antes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i - 1));
            const __m128i fin =
                _mm_or_si128(_mm_cmpeq_epi8(x, cr),
                             _mm_andnot_si128(_mm_cmpeq_epi8(antes, cr), _mm_cmpeq_epi8(x, lf)));
            suma = _mm_sub_epi8(suma, fin);  // a match is -1
        }
        const __m128i s = _mm_sad_epu8(suma, _mm_setzero_si128());
        lineas += static_cast<std::uint64_t>(_mm_extract_epi16(s, 0) + _mm_extract_epi16(s, 4));
    }
    crAntes = p[i - 1] == '\r';
    for (; i < n; ++i) {
        lineas += ContarByte(p[i], crAntes);
    }
    return lineas;
}

const char* BuscarSse2(const char* p, const char* const fin) {
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    while (fin - p >= 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const int m = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(x, lf), _mm_cmpeq_epi8(x, cr)));
        if (m != 0) {
            return p + __builtin_ctz(static_cast<unsigned>(m));
        }
        p += 16;
    }
    while (p < fin && *p != '\n' && *p != '\r') {
        ++p;
    }
    return p;
}

#endif

}  // namespace varnolt::finesdelinea
