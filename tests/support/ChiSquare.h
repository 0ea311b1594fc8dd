// Chi-square goodness of fit for the tests of the game's dice: observed
// counts against expected ones (or against a second sample), bins with
// little expectation merged, and the statistic compared with the 0.999
// quantile of its degrees of freedom (Wilson-Hilferty), so that a fixed
// seed that passes keeps passing and a wrong distribution fails clearly.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

namespace orbtest {

struct TChiSquare {
    double Statistic = 0;
    int32_t Freedom = 0;
    double Limit = 0;
    bool Fits() const { return Freedom > 0 && Statistic < Limit; }
};

inline double ChiSquareLimit999(int32_t df) {
    const double z = 3.0902;  // the 0.999 quantile of the normal law
    const double a = 2.0 / (9.0 * df);
    const double c = 1.0 - a + z * std::sqrt(a);
    return df * c * c * c;
}

// Observed counts against expected counts (same bins); neighbouring bins
// are merged until each expects at least 5.
inline TChiSquare ChiSquareFit(const std::vector<double>& observed,
                               const std::vector<double>& expected) {
    TChiSquare out;
    double o = 0, e = 0;
    int32_t bins = 0;
    for (size_t i = 0; i < expected.size(); ++i) {
        o += observed[i];
        e += expected[i];
        if (e >= 5 || i + 1 == expected.size()) {
            if (e > 0) {
                out.Statistic += (o - e) * (o - e) / e;
                ++bins;
            }
            o = e = 0;
        }
    }
    out.Freedom = bins - 1;
    out.Limit = out.Freedom > 0 ? ChiSquareLimit999(out.Freedom) : 0;
    return out;
}

// Two samples of equal size over the same bins (a homogeneity test): each
// against their mean, bins merged until their sum is at least 10.
inline TChiSquare ChiSquareTwoSamples(const std::vector<double>& a, const std::vector<double>& b) {
    std::vector<double> mean(a.size());
    for (size_t i = 0; i < a.size(); ++i) mean[i] = (a[i] + b[i]) / 2;
    TChiSquare out = ChiSquareFit(a, mean);
    out.Statistic += ChiSquareFit(b, mean).Statistic;
    return out;
}

}  // namespace orbtest
