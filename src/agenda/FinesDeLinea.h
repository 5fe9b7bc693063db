// SPDX-License-Identifier: AGPL-3.0-or-later
// Finding and counting line ends in blocks of bytes.
//
// A line ends at CR, LF or the pair CR LF, which is one end. Counting the
// ends of a text block by block therefore carries one flag from a block to
// the next: whether its last byte was a CR, so that an LF at the start of
// the next block is the second half of that pair and no end of its own.
//
// Each job has two forms that give the same results: one on 16-byte SSE2
// registers, which every x86-64 processor has, and one on the eight bytes
// of a machine word for the others. The dispatching functions use the first
// where the compiler offers it; the tests hold both to the plain rule.
#pragma once

#include <cstddef>
#include <cstdint>

namespace varnolt {

namespace finesdelinea {

// The number of line ends in [p, p + n): LF bytes not preceded by a CR, and
// CR bytes. `crAntes` says whether the byte before p was a CR, and on
// return whether the last byte of the block was one.
std::uint64_t ContarPalabras(const char* p, size_t n, bool& crAntes);
// The first CR or LF in [p, fin), or fin.
const char* BuscarPalabras(const char* p, const char* fin);

#if defined(__SSE2__)
inline constexpr bool kHaySse2 = true;
std::uint64_t ContarSse2(const char* p, size_t n, bool& crAntes);
const char* BuscarSse2(const char* p, const char* fin);
#else
inline constexpr bool kHaySse2 = false;
#endif

}  // namespace finesdelinea

inline std::uint64_t ContarFinesDeLinea(const char* p, size_t n, bool& crAntes) {
#if defined(__SSE2__)
    return finesdelinea::ContarSse2(p, n, crAntes);
#else
    return finesdelinea::ContarPalabras(p, n, crAntes);
#endif
}

inline const char* BuscarFinDeLinea(const char* p, const char* fin) {
#if defined(__SSE2__)
    return finesdelinea::BuscarSse2(p, fin);
#else
    return finesdelinea::BuscarPalabras(p, fin);
#endif
}

}  // namespace varnolt
