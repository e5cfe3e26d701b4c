#include "DeterministicMath.h"

#include <cmath>
#include <limits>

namespace irgen::detmath
{
namespace
{
// ln 2 split so that k * ln2High is exact for the k that occur here (Cody and Waite).
constexpr double ln2High = 6.93147180369123816490e-01;
constexpr double ln2Low = 1.90821492927058770002e-10;
constexpr double ln2 = 0.69314718055994530942;

// Taylor series of exp on |r| <= ln 2 / 2; 18 terms leave an error far below one ulp.
double expReduced (double r)
{
    double term = 1.0;
    double sum = 1.0;
    for (int n = 1; n <= 18; ++n)
    {
        term = term * r / n;
        sum += term;
    }
    return sum;
}

// sin and cos for |x| <= pi / 4.
double sinReduced (double x)
{
    const double x2 = x * x;
    double term = x;
    double sum = x;
    for (int n = 1; n <= 10; ++n)
    {
        term = -term * x2 / ((2 * n) * (2 * n + 1));
        sum += term;
    }
    return sum;
}

double cosReduced (double x)
{
    const double x2 = x * x;
    double term = 1.0;
    double sum = 1.0;
    for (int n = 1; n <= 10; ++n)
    {
        term = -term * x2 / ((2 * n - 1) * (2 * n));
        sum += term;
    }
    return sum;
}

// Splits x into quadrant q and a remainder in [-pi/4, pi/4]. The arguments used
// here are small (filter corners, fade windows), so plain reduction is precise enough.
double reduceToQuadrant (double x, long long& quadrant)
{
    constexpr double halfPiHigh = 1.57079632673412561417e+00;
    constexpr double halfPiLow = 6.07710050650619224932e-11;
    const double q = std::floor (x / (pi / 2.0) + 0.5);
    quadrant = static_cast<long long> (q);
    return (x - q * halfPiHigh) - q * halfPiLow;
}

// sin (x) with x = q * pi/2 + r, shifted by extraQuadrants quarter turns.
double sinOfQuadrants (double x, long long extraQuadrants)
{
    long long quadrant = 0;
    const double r = reduceToQuadrant (x, quadrant);
    switch ((((quadrant + extraQuadrants) % 4) + 4) % 4)
    {
        case 0:
            return sinReduced (r);
        case 1:
            return cosReduced (r);
        case 2:
            return -sinReduced (r);
        default:
            return -cosReduced (r);
    }
}
} // namespace

double exp (double x)
{
    if (x > 709.0)
        return std::numeric_limits<double>::infinity();
    if (x < -745.0)
        return 0.0;
    const double k = std::floor (x / ln2 + 0.5);
    const double r = (x - k * ln2High) - k * ln2Low;
    return std::ldexp (expReduced (r), static_cast<int> (k));
}

double log (double x)
{
    if (! (x > 0.0))
        return -std::numeric_limits<double>::infinity();
    int exponent = 0;
    double mantissa = std::frexp (x, &exponent); // mantissa in [0.5, 1)
    if (mantissa < 0.70710678118654752440)
    {
        mantissa *= 2.0;
        exponent -= 1;
    }
    // log m = 2 atanh z with z = (m - 1) / (m + 1), |z| <= 0.172.
    const double z = (mantissa - 1.0) / (mantissa + 1.0);
    const double z2 = z * z;
    double power = z;
    double sum = 0.0;
    for (int n = 1; n <= 41; n += 2)
    {
        sum += power / n;
        power *= z2;
    }
    return 2.0 * sum + exponent * ln2High + exponent * ln2Low;
}

double pow (double base, double exponent)
{
    return exp (exponent * log (base));
}

double sin (double x)
{
    return sinOfQuadrants (x, 0);
}

double cos (double x)
{
    return sinOfQuadrants (x, 1);
}

double tan (double x)
{
    return sin (x) / cos (x);
}

double decibelsToGain (double decibels)
{
    return exp (decibels / 20.0 * ln10);
}
} // namespace irgen::detmath
