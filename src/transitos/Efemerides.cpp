// SPDX-License-Identifier: AGPL-3.0-or-later
#include "transitos/Efemerides.h"

#include <dirent.h>
#include <swephexp.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace varnolt {
namespace {

struct DefCuerpo {
    std::string_view codigo;
    int swe;
};

constexpr std::array<DefCuerpo, kNumCuerpos> kCuerpos = {{
    {"Sol", SE_SUN},       {"Lun", SE_MOON},         {"Mer", SE_MERCURY},   {"Ven", SE_VENUS},
    {"Mar", SE_MARS},      {"J\u00fap", SE_JUPITER}, {"Sat", SE_SATURN},    {"Ura", SE_URANUS},
    {"Nep", SE_NEPTUNE},   {"Plu", SE_PLUTO},        {"Nod", SE_MEAN_NODE}, {"NodT", SE_TRUE_NODE},
    {"Lil", SE_MEAN_APOG}, {"LilT", SE_OSCU_APOG},   {"Qui", SE_CHIRON},    {"Pho", SE_PHOLUS},
    {"Cer", SE_CERES},     {"Pal", SE_PALLAS},       {"Jun", SE_JUNO},      {"Ves", SE_VESTA},
}};

double Normalizar(double grados) {
    double r = std::fmod(grados, 360.0);
    if (r < 0) {
        r += 360.0;
    }
    return r >= 360.0 ? 0.0 : r;
}

// The folders of a list separated by ':' or ';', as the library reads it.
std::vector<std::string> Carpetas(const std::string& lista) {
    std::vector<std::string> r;
    std::size_t inicio = 0;
    while (inicio <= lista.size()) {
        std::size_t fin = lista.find_first_of(":;", inicio);
        if (fin == std::string::npos) {
            fin = lista.size();
        }
        if (fin > inicio) {
            r.push_back(lista.substr(inicio, fin - inicio));
        }
        inicio = fin + 1;
    }
    return r;
}

// The library's planet, Moon and main-asteroid files: "sepl", "semo" or
// "seas", then the 600 years they hold ("_18", "m06") and ".se1".
constexpr std::string_view kPrefijosDatos[] = {"sepl", "semo", "seas"};

bool EsArchivoDatos(std::string_view n) {
    const auto digito = [](char c) { return c >= '0' && c <= '9'; };
    return n.size() == 11 &&
           std::find(std::begin(kPrefijosDatos), std::end(kPrefijosDatos), n.substr(0, 4)) !=
               std::end(kPrefijosDatos) &&
           (n[4] == '_' || n[4] == 'm') && digito(n[5]) && digito(n[6]) && n.substr(7) == ".se1";
}

// The 600 years of the data file that the library looks for at a Julian
// day (TT), as it names them: the century where they begin, a multiple of
// six, "_18" for 1800 to 2399 and "m06" for 600 BC to 1 BC.
std::string PeriodoArchivo(double diaJulianoTt) {
    int anio = 0;
    int mes = 0;
    int dia = 0;
    double hora = 0;
    swe_revjul(diaJulianoTt, diaJulianoTt >= 2305447.5 ? SE_GREG_CAL : SE_JUL_CAL, &anio, &mes,
               &dia, &hora);
    int siglo = anio / 100;
    if (anio < 0 && anio % 100 != 0) {
        --siglo;
    }
    while (siglo % 6 != 0) {
        --siglo;
    }
    char texto[8];
    std::snprintf(texto, sizeof texto, "%c%02d", siglo < 0 ? 'm' : '_', std::abs(siglo));
    return texto;
}

// The kinds of data file a body is computed from: the planets' for the
// Earth and the planets, the Moon's for the Moon and its true node and
// osculating apogee, the asteroids' for them. The mean node and mean apogee
// are the library's own formulas and need none.
std::vector<std::string_view> PrefijosDe(Cuerpo c) {
    switch (c) {
        case Cuerpo::Lun:
            return {"sepl", "semo"};
        case Cuerpo::Nod:
        case Cuerpo::Lil:
            return {};
        case Cuerpo::NodT:
        case Cuerpo::LilT:
            return {"semo"};
        default:
            return EsAsteroide(c) ? std::vector<std::string_view>{"sepl", "seas"}
                                  : std::vector<std::string_view>{"sepl"};
    }
}

}  // namespace

std::string_view CodigoCuerpo(Cuerpo c) {
    return kCuerpos[static_cast<int>(c)].codigo;
}

int NumeroSwe(Cuerpo c) {
    return kCuerpos[static_cast<int>(c)].swe;
}

bool EsAsteroide(Cuerpo c) {
    return static_cast<int>(c) >= static_cast<int>(Cuerpo::Qui);
}

std::string ComprobarCarpetaEfemerides(const std::string& carpetas) {
    for (const std::string& carpeta : Carpetas(carpetas)) {
        DIR* dir = ::opendir(carpeta.c_str());
        if (dir == nullptr) {
            continue;
        }
        std::string error;
        while (const dirent* e = ::readdir(dir)) {
            const std::string_view nombre = e->d_name;
            // The library's data files: planets, moons and asteroids (.se1),
            // the JPL files (.eph), and its tables (.txt, .cat).
            const bool suyo = nombre.ends_with(".se1") || nombre.ends_with(".eph") ||
                              nombre.ends_with(".txt") || nombre.ends_with(".cat");
            struct stat st {};
            if (suyo && ::fstatat(::dirfd(dir), e->d_name, &st, 0) == 0 && !S_ISREG(st.st_mode) &&
                !S_ISDIR(st.st_mode)) {
                const std::string ruta =
                    carpeta + (carpeta.ends_with('/') ? "" : "/") + std::string(nombre);
                error = "el archivo de efemérides \"" + ruta +
                        "\" no es un archivo normal (un FIFO, un dispositivo o un socket)";
                break;
            }
        }
        ::closedir(dir);
        if (!error.empty()) {
            return error;
        }
    }
    return {};
}

double DiaJulianoDeUnix(std::int64_t segundos) {
    return 2440587.5 + static_cast<double>(segundos) / 86400.0;
}

Efemerides::Efemerides(std::string carpeta) : carpeta_(std::move(carpeta)) {
    swe_set_ephe_path(carpeta_.c_str());
}

Efemerides::~Efemerides() {
    swe_close();
}

void Efemerides::Avisar(std::string texto, bool deFalta) {
    for (const std::string& a : avisos_) {
        if (a == texto) {
            return;
        }
    }
    avisos_.push_back(std::move(texto));
    deFalta_.push_back(deFalta);
}

std::vector<std::string> Efemerides::AvisosSinFaltas() const {
    std::vector<std::string> r;
    for (std::size_t i = 0; i < avisos_.size(); ++i) {
        if (!deFalta_[i]) {
            r.push_back(avisos_[i]);
        }
    }
    return r;
}

std::vector<std::string> Efemerides::ArchivosAusentes(Cuerpo c, double diaJuliano) {
    if (!listado_) {
        listado_ = true;
        for (const std::string& carpeta : Carpetas(carpeta_)) {
            DIR* dir = ::opendir(carpeta.c_str());
            if (dir == nullptr) {
                continue;
            }
            while (const dirent* e = ::readdir(dir)) {
                if (EsArchivoDatos(e->d_name)) {
                    archivosDatos_.emplace_back(e->d_name);
                }
            }
            ::closedir(dir);
        }
    }
    const auto hay = [this](const std::string& nombre) {
        return std::find(archivosDatos_.begin(), archivosDatos_.end(), nombre) !=
               archivosDatos_.end();
    };
    const std::string periodo = PeriodoArchivo(diaJuliano + swe_deltat(diaJuliano));
    std::vector<std::string> faltan;
    for (std::string_view prefijo : PrefijosDe(c)) {
        if (std::string nombre = std::string(prefijo) + periodo + ".se1"; !hay(nombre)) {
            faltan.push_back(std::move(nombre));
        }
    }
    // A folder with data files, none of them for that date: the date is
    // outside the files, not short of one.
    const bool algunoDelPeriodo = std::any_of(
        std::begin(kPrefijosDatos), std::end(kPrefijosDatos),
        [&](std::string_view prefijo) { return hay(std::string(prefijo) + periodo + ".se1"); });
    if (!archivosDatos_.empty() && !algunoDelPeriodo) {
        faltan.clear();
    }
    return faltan;
}

void Efemerides::AnotarFalta(Cuerpo c, bool omitido, double diaJuliano) {
    Falta f{c, omitido, ArchivosAusentes(c, diaJuliano)};
    std::string texto(CodigoCuerpo(c));
    if (f.archivosAusentes.empty()) {
        texto += omitido ? ": sin posición en los archivos de efemérides para parte del rango; "
                           "se omite en esos días"
                         : ": fuera de los archivos de efemérides en parte del rango; calculado "
                           "con el modo analítico de la biblioteca";
    } else {
        std::string archivos;
        for (const std::string& a : f.archivosAusentes) {
            archivos += (archivos.empty() ? "" : ", ") + a;
        }
        texto += (f.archivosAusentes.size() == 1 ? ": falta el archivo de efemérides "
                                                 : ": faltan los archivos de efemérides ") +
                 archivos + " en \"" + carpeta_ + "\" para parte del rango; " +
                 (omitido ? "se omite en esos días"
                          : "calculado con el modo analítico de la biblioteca");
    }
    faltas_.push_back(std::move(f));
    Avisar(std::move(texto), true);
}

Posicion Efemerides::Calcular(Cuerpo c, double diaJuliano) {
    const int i = static_cast<int>(c);
    double xx[6] = {};
    char serr[AS_MAXCH] = {};
    const int32 pedido = SEFLG_SWIEPH | SEFLG_SPEED;
    int32 r = swe_calc_ut(diaJuliano, NumeroSwe(c), pedido, xx, serr);
    // An asteroid comes from its own file only: one that the library had to
    // complete with its analytic mode (the Earth past the planets' files) is
    // left out like one past its file, as a transit and as a natal point.
    if (r >= 0 && EsAsteroide(c) && (r & SEFLG_MOSEPH) != 0) {
        r = -1;
    }
    // Without its own file the library takes the Moon from its analytic mode
    // and says so only in the message, not in the flags.
    if (r >= 0 && c == Cuerpo::Lun && (r & SEFLG_MOSEPH) == 0 && serr[0] != '\0' &&
        !ArchivosAusentes(c, diaJuliano).empty()) {
        r |= SEFLG_MOSEPH;
    }
    if (r < 0) {
        if (!EsAsteroide(c)) {
            // Not from the files at all: the analytic mode.
            r = swe_calc_ut(diaJuliano, NumeroSwe(c), SEFLG_MOSEPH | SEFLG_SPEED, xx, serr);
        }
        if (r < 0) {
            if (!ausente_[i]) {
                ausente_[i] = true;
                AnotarFalta(c, true, diaJuliano);
            }
            return {};
        }
    }
    if ((r & SEFLG_MOSEPH) != 0 && !analitico_[i]) {
        analitico_[i] = true;
        AnotarFalta(c, false, diaJuliano);
    }
    return {Normalizar(xx[0]), xx[3], true};
}

Efemerides::Casas Efemerides::CalcularCasas(double diaJuliano, double latitud, double longitud,
                                            char sistema) {
    double cusps[13] = {};
    double ascmc[10] = {};
    const int r = swe_houses_ex(diaJuliano, 0, latitud, longitud, sistema, cusps, ascmc);
    if (r < 0) {
        Avisar(std::string("El sistema de casas \"") + sistema +
               "\" no se puede trazar en esa latitud; las cúspides son de Porfirio");
    }
    Casas c;
    for (int k = 0; k < 12; ++k) {
        c.cuspides[k] = Normalizar(cusps[k + 1]);
    }
    c.ascendente = Normalizar(ascmc[0]);
    c.medioCielo = Normalizar(ascmc[1]);
    return c;
}

}  // namespace varnolt
