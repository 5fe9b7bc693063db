// SPDX-License-Identifier: AGPL-3.0-or-later
// Running a benchmark's programs in fresh processes: the wall time, the CPU
// time (user + system) and the peak resident memory of each run, and, when
// asked, the lines of its standard output with the time each one came.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace varnolt::bench {

struct Proceso {
    bool bien = false;   // it started and ended with code 0
    double paredMs = 0;  // from the start to the end
    double cpuMs = 0;    // user + system
    long picoKb = 0;     // peak resident memory
    // With leerSalida: each line of its output, and the ms from the start
    // to the moment it came.
    std::vector<std::pair<std::string, double>> lineas;
};

// Runs argumentos[0] (a path) with its arguments; its standard output is
// read line by line or thrown away.
inline Proceso Ejecutar(const std::vector<std::string>& argumentos, bool leerSalida = false) {
    Proceso r;
    int tubo[2] = {-1, -1};
    if (leerSalida && ::pipe(tubo) != 0) {
        return r;
    }
    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    if (leerSalida) {
        posix_spawn_file_actions_adddup2(&acciones, tubo[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&acciones, tubo[0]);
        posix_spawn_file_actions_addclose(&acciones, tubo[1]);
    } else {
        posix_spawn_file_actions_addopen(&acciones, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    }
    std::vector<char*> argv;
    for (const std::string& a : argumentos) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    std::fflush(stdout);
    std::cout.flush();
    const auto inicio = std::chrono::steady_clock::now();
    auto ms = [&] {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio)
            .count();
    };
    pid_t pid = -1;
    const int e = posix_spawn(&pid, argv[0], &acciones, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&acciones);
    if (leerSalida) {
        ::close(tubo[1]);
    }
    if (e != 0) {
        if (leerSalida) {
            ::close(tubo[0]);
        }
        std::cerr << "no se pudo ejecutar " << argumentos[0] << "\n";
        return r;
    }
    if (leerSalida) {
        std::string resto;
        char buf[4096];
        ssize_t n = 0;
        while ((n = ::read(tubo[0], buf, sizeof buf)) > 0) {
            resto.append(buf, static_cast<size_t>(n));
            for (size_t fin = resto.find('\n'); fin != std::string::npos; fin = resto.find('\n')) {
                r.lineas.emplace_back(resto.substr(0, fin), ms());
                resto.erase(0, fin + 1);
            }
        }
        ::close(tubo[0]);
    }
    int estado = 0;
    rusage uso{};
    if (::wait4(pid, &estado, 0, &uso) != pid) {
        return r;
    }
    r.paredMs = ms();
    auto enMs = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_usec) / 1000.0;
    };
    r.cpuMs = enMs(uso.ru_utime) + enMs(uso.ru_stime);
    r.picoKb = uso.ru_maxrss;
    r.bien = WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
    return r;
}

// The running program's own path: argv[0] may be a bare name found on PATH.
inline std::string ProgramaPropio() {
    return std::filesystem::canonical("/proc/self/exe").string();
}

}  // namespace varnolt::bench
