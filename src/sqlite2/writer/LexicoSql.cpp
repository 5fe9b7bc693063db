// SPDX-License-Identifier: AGPL-3.0-or-later
#include "sqlite2/writer/LexicoSql.h"

#include <cstdio>

#include "app/Texto.h"

namespace varnolt::sqlite2::escritura {
namespace {

// ---------------------------------------------------------------- UTF-8 --

// Decodes one UTF-8 character at s[i] and advances i; -1 for a malformed one.
long DecodificarUtf8(std::string_view s, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int n;
    long c;
    if ((b0 & 0xE0) == 0xC0 && b0 >= 0xC2) {
        n = 1;
        c = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        n = 2;
        c = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0 && b0 <= 0xF4) {
        n = 3;
        c = b0 & 0x07;
    } else {
        ++i;
        return -1;
    }
    if (i + n >= s.size()) {
        ++i;
        return -1;
    }
    for (int k = 1; k <= n; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return -1;
        }
        c = (c << 6) | (b & 0x3F);
    }
    const long minimo = n == 1 ? 0x80 : n == 2 ? 0x800 : 0x10000;
    if (c < minimo || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++i;
        return -1;
    }
    i += n + 1;
    return c;
}

std::string CodigoUnicode(long c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04lX", c);
    return buf;
}

// Line (from 1) of position pos in the text.
int LineaDe(std::string_view s, std::size_t pos) {
    int linea = 1;
    for (std::size_t k = 0; k < pos && k < s.size(); ++k) {
        if (s[k] == '\n') {
            ++linea;
        }
    }
    return linea;
}

}  // namespace

void ComprobarUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const std::size_t inicio = i;
        if (DecodificarUtf8(s, i) < 0) {
            throw ErrorFuente(LineaDe(s, inicio),
                              "la fuente no es UTF-8 válido (byte " +
                                  std::to_string(static_cast<unsigned char>(s[inicio])) + ")");
        }
    }
}

// UTF-8 (already valid) to Windows-1252; `que` names the text in messages,
// `linea` is the line where the text starts (a text may span lines).
std::string ACp1252(std::string_view utf8, int lineaInicio, const std::string& que) {
    std::size_t i = 0;
    int linea = lineaInicio;
    while (i < utf8.size()) {
        const std::size_t inicio = i;
        if (utf8[i] == '\n') {
            ++linea;
        }
        const long c = DecodificarUtf8(utf8, i);
        if (c == 0) {
            throw ErrorFuente(
                linea,
                que + " contiene el carácter nulo (U+0000), que SQLite 2.8 no puede guardar");
        }
        bool perdido = false;
        Utf8ACp1252(utf8.substr(inicio, i - inicio), &perdido);
        if (perdido) {
            throw ErrorFuente(linea, que + " contiene «" +
                                         std::string(utf8.substr(inicio, i - inicio)) + "» (" +
                                         CodigoUnicode(c) + "), que Windows-1252 no puede guardar");
        }
    }
    return Utf8ACp1252(utf8);
}

bool IgualesAscii(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t k = 0; k < a.size(); ++k) {
        char x = a[k];
        char y = b[k];
        if (x >= 'a' && x <= 'z')
            x = static_cast<char>(x - 32);
        if (y >= 'a' && y <= 'z')
            y = static_cast<char>(y - 32);
        if (x != y) {
            return false;
        }
    }
    return true;
}

bool EsPalabra(const Token& t, std::string_view palabra) {
    return t.tipo == Tipo::Palabra && IgualesAscii(t.texto, palabra);
}

bool EsSimbolo(const Token& t, char c) {
    return t.tipo == Tipo::Simbolo && t.texto.size() == 1 && t.texto[0] == c;
}

std::string Describir(const Token& t) {
    if (t.tipo == Tipo::Fin) {
        return "el final del archivo";
    }
    std::string texto;
    switch (t.tipo) {
        case Tipo::Texto:
            texto = "'" + t.texto + "'";
            break;
        case Tipo::NombreCitado:
            texto = "\"" + t.texto + "\"";
            break;
        default:
            texto = t.texto;
    }
    if (texto.size() > 40) {
        std::size_t corte = 37;
        while (corte > 0 && (static_cast<unsigned char>(texto[corte]) & 0xC0) == 0x80) {
            --corte;
        }
        texto = texto.substr(0, corte) + "...";
    }
    return "«" + texto + "»";
}

}  // namespace varnolt::sqlite2::escritura
