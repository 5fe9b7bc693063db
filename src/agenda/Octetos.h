// SPDX-License-Identifier: AGPL-3.0-or-later
// Where a byte value occurs in a window of up to 64 bytes, as a mask: bit i
// is set when byte i of the window equals the value. Bytes past the end of
// the window are never read and give no bit.
//
// Two forms give the same masks: one on 16-byte SSE2 registers, which every
// x86-64 processor has, and one on the eight bytes of a machine word for the
// others. MascaraDe uses the first where the compiler offers it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace varnolt::octetos {

inline std::uint64_t MascaraPalabras(const char* p, size_t n, char c) {
    constexpr std::uint64_t kUnos = 0x0101010101010101ULL;
    constexpr std::uint64_t kBajos = 0x7F7F7F7F7F7F7F7FULL;
    std::uint64_t r = 0;
    for (size_t w = 0; w < n && w < 64; w += 8) {
        const size_t k = n - w < 8 ? n - w : 8;
        std::uint64_t x = 0;
        std::memcpy(&x, p + w, k);
        x ^= kUnos * static_cast<unsigned char>(c);
        // 0x80 in each byte that matched, exactly; then one bit per byte.
        std::uint64_t z = ~(((x & kBajos) + kBajos) | x) & (kUnos << 7);
        if (k < 8) {
            z &= (std::uint64_t{1} << (8 * k)) - 1;  // the zeros read past the end
        }
        r |= (((z >> 7) * 0x0102040810204080ULL) >> 56) << w;
    }
    return r;
}

#if defined(__SSE2__)
inline std::uint64_t MascaraSse2(const char* p, size_t n, char c) {
    const __m128i v = _mm_set1_epi8(c);
    std::uint64_t r = 0;
    size_t w = 0;
    for (; w + 16 <= n && w < 64; w += 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + w));
        r |= static_cast<std::uint64_t>(
                 static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, v))))
             << w;
    }
    if (w < n && w < 64) {
        // The last few bytes through a copy, so that nothing past them is read.
        alignas(16) char resto[16] = {};
        const size_t k = n - w;
        std::memcpy(resto, p + w, k);
        const __m128i x = _mm_load_si128(reinterpret_cast<const __m128i*>(resto));
        const unsigned m = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, v)));
        r |= static_cast<std::uint64_t>(m & ((1u << k) - 1)) << w;
    }
    return r;
}
#endif

inline std::uint64_t MascaraDe(const char* p, size_t n, char c) {
#if defined(__SSE2__)
    return MascaraSse2(p, n, c);
#else
    return MascaraPalabras(p, n, c);
#endif
}

}  // namespace varnolt::octetos
