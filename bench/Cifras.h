// SPDX-License-Identifier: AGPL-3.0-or-later
// The figures the benchmark programs print of a set of timings: minimum,
// median (the mean of the two middle values for an even count), 90th
// percentile and maximum. An empty set gives 0 for each.
#pragma once

#include <algorithm>
#include <vector>

namespace varnolt::bench {

inline double Minimo(const std::vector<double>& v) {
    return v.empty() ? 0 : *std::min_element(v.begin(), v.end());
}

inline double Mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : (n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2);
}

struct Cifras {
    double mediana = 0;
    double p90 = 0;
    double maximo = 0;
};

inline Cifras Resumir(std::vector<double> v) {
    Cifras c;
    if (v.empty()) {
        return c;
    }
    std::sort(v.begin(), v.end());
    c.mediana = Mediana(v);
    c.p90 = v[std::min(v.size() - 1, v.size() * 9 / 10)];
    c.maximo = v.back();
    return c;
}

}  // namespace varnolt::bench
