// Ratios of runs measured in pairs, one of each side after the other (A B A B …), so that a
// machine whose speed drifts during the benchmark moves both sides of each pair alike.
#pragma once

#include <algorithm>
#include <vector>

namespace bench {

struct Spread {
    double median = 0;
    double least = 0;
    double most = 0;
};

inline Spread SpreadOf(std::vector<double> values) {
    if (values.empty()) return {};
    std::sort(values.begin(), values.end());
    auto middle = values.size() / 2;
    double median = values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
    return {median, values.front(), values.back()};
}

// The spread of a[i] / b[i] over the pairs.
inline Spread RatiosOf(const std::vector<double>& a, const std::vector<double>& b) {
    std::vector<double> ratios;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) ratios.push_back(a[i] / b[i]);
    return SpreadOf(ratios);
}

}  // namespace bench
