// SPDX-License-Identifier: AGPL-3.0-or-later
// The tokens of the SQL source of an archetype file, and the checks and
// conversions of its text.
//
// The source is UTF-8. Between tokens the tokenizer passes white space,
// "--" comments to the end of the line and "/* */" comments. A token is a
// word (letters, "_", bytes from 0x80, then also digits and "$"), a number
// (digits, an optional fraction, an optional exponent), a 'text' or a
// "quoted name" (the closing quote doubled stands for itself), a
// [bracketed name], or one of the symbols ( ) , ; + - . *. Each token keeps
// the line it starts on and its place in the source, so that the reader can
// name the line of any error and keep a statement's text as written.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "sqlite2/writer/FuenteSql.h"

namespace varnolt::sqlite2::escritura {

// Throws ErrorFuente at the line of the first byte that is not valid UTF-8.
void ComprobarUtf8(std::string_view s);

// UTF-8 (already valid) to Windows-1252; `que` names the text in messages,
// `lineaInicio` is the line where the text starts (a text may span lines).
// Throws ErrorFuente for a character Windows-1252 or SQLite 2.8 cannot keep.
std::string ACp1252(std::string_view utf8, int lineaInicio, const std::string& que);

// Equality of two texts with ASCII letters folded to capitals.
bool IgualesAscii(std::string_view a, std::string_view b);

enum class Tipo { Palabra, NombreCitado, Texto, Numero, Simbolo, Fin };

struct Token {
    Tipo tipo = Tipo::Fin;
    std::string texto;  // Palabra, Numero, Simbolo: as written; Texto, NombreCitado: unquoted
    int linea = 0;
    std::size_t inicio = 0;
    std::size_t fin = 0;
};

inline bool EsLetraId(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c >= 0x80;
}

inline bool EsDigito(char c) {
    return c >= '0' && c <= '9';
}

class Lexico {
  public:
    explicit Lexico(std::string_view s) : s_(s) {}

    const Token& Mirar() {
        if (!hay_) {
            siguiente_ = Leer();
            hay_ = true;
        }
        return siguiente_;
    }

    Token Tomar() {
        Mirar();
        hay_ = false;
        return siguiente_;
    }

    std::string_view Fuente() const { return s_; }

  private:
    void Avanzar() {
        if (s_[pos_] == '\n') {
            ++linea_;
        }
        ++pos_;
    }

    void SaltarBlancos() {
        while (pos_ < s_.size()) {
            const char c = s_[pos_];
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
                Avanzar();
            } else if (c == '-' && pos_ + 1 < s_.size() && s_[pos_ + 1] == '-') {
                while (pos_ < s_.size() && s_[pos_] != '\n') {
                    Avanzar();
                }
            } else if (c == '/' && pos_ + 1 < s_.size() && s_[pos_ + 1] == '*') {
                const int lineaInicio = linea_;
                Avanzar();
                Avanzar();
                while (pos_ < s_.size() &&
                       !(s_[pos_] == '*' && pos_ + 1 < s_.size() && s_[pos_ + 1] == '/')) {
                    Avanzar();
                }
                if (pos_ >= s_.size()) {
                    throw ErrorFuente(lineaInicio, "comentario /* sin cerrar");
                }
                Avanzar();
                Avanzar();
            } else {
                return;
            }
        }
    }

    // A quoted token: the closing character doubled stands for itself
    // (except for brackets).
    std::string LeerCitado(char cierre, bool doblar, const std::string& que) {
        const int lineaInicio = linea_;
        Avanzar();
        std::string valor;
        while (true) {
            if (pos_ >= s_.size()) {
                throw ErrorFuente(lineaInicio, que + " sin cerrar: falta el " +
                                                   std::string(1, cierre) + " final");
            }
            const char c = s_[pos_];
            if (c == cierre) {
                if (doblar && pos_ + 1 < s_.size() && s_[pos_ + 1] == cierre) {
                    valor += cierre;
                    Avanzar();
                    Avanzar();
                    continue;
                }
                Avanzar();
                return valor;
            }
            valor += c;
            Avanzar();
        }
    }

    Token Leer() {
        SaltarBlancos();
        Token t;
        t.linea = linea_;
        t.inicio = pos_;
        if (pos_ >= s_.size()) {
            t.tipo = Tipo::Fin;
            t.fin = pos_;
            return t;
        }
        const char c = s_[pos_];
        if (c == '\'') {
            t.tipo = Tipo::Texto;
            t.texto = LeerCitado('\'', true, "texto");
        } else if (c == '"') {
            t.tipo = Tipo::NombreCitado;
            t.texto = LeerCitado('"', true, "nombre entre comillas");
        } else if (c == '[') {
            t.tipo = Tipo::NombreCitado;
            t.texto = LeerCitado(']', false, "nombre entre corchetes");
        } else if (EsDigito(c)) {
            t.tipo = Tipo::Numero;
            while (pos_ < s_.size() && EsDigito(s_[pos_]))
                Avanzar();
            if (pos_ + 1 < s_.size() && s_[pos_] == '.' && EsDigito(s_[pos_ + 1])) {
                Avanzar();
                while (pos_ < s_.size() && EsDigito(s_[pos_]))
                    Avanzar();
            }
            if (pos_ < s_.size() && (s_[pos_] == 'e' || s_[pos_] == 'E')) {
                const bool conSigno = pos_ + 2 < s_.size() &&
                                      (s_[pos_ + 1] == '+' || s_[pos_ + 1] == '-') &&
                                      EsDigito(s_[pos_ + 2]);
                const bool sinSigno = pos_ + 1 < s_.size() && EsDigito(s_[pos_ + 1]);
                if (conSigno || sinSigno) {
                    Avanzar();
                    Avanzar();
                    while (pos_ < s_.size() && EsDigito(s_[pos_]))
                        Avanzar();
                }
            }
            t.texto = std::string(s_.substr(t.inicio, pos_ - t.inicio));
        } else if (EsLetraId(static_cast<unsigned char>(c))) {
            t.tipo = Tipo::Palabra;
            while (pos_ < s_.size() && (EsLetraId(static_cast<unsigned char>(s_[pos_])) ||
                                        EsDigito(s_[pos_]) || s_[pos_] == '$')) {
                Avanzar();
            }
            t.texto = std::string(s_.substr(t.inicio, pos_ - t.inicio));
        } else if (c == '(' || c == ')' || c == ',' || c == ';' || c == '+' || c == '-' ||
                   c == '.' || c == '*') {
            t.tipo = Tipo::Simbolo;
            t.texto = std::string(1, c);
            Avanzar();
        } else {
            throw ErrorFuente(linea_, "carácter inesperado «" + std::string(1, c) + "»");
        }
        t.fin = pos_;
        return t;
    }

    std::string_view s_;
    std::size_t pos_ = 0;
    int linea_ = 1;
    Token siguiente_;
    bool hay_ = false;
};

// The token is the word `palabra` (any case) / the symbol `c`.
bool EsPalabra(const Token& t, std::string_view palabra);
bool EsSimbolo(const Token& t, char c);

// The token as an error message names it: «text», cut after 40 bytes.
std::string Describir(const Token& t);

}  // namespace varnolt::sqlite2::escritura
