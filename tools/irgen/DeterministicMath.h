#pragma once

// Elementary functions built from IEEE additions, multiplications, divisions,
// frexp/ldexp and sqrt only. The C library's exp, log and sin may round
// differently from one libm version to the next, and a single changed bit
// would change the committed impulse responses; these give the same bits
// everywhere (as long as the compiler does not fuse multiply-adds).
namespace irgen::detmath
{
constexpr double pi = 3.14159265358979323846;
constexpr double ln10 = 2.30258509299404568402;

double exp (double x);
double log (double x);
double pow (double base, double exponent);
double sin (double x);
double cos (double x);
double tan (double x);
double decibelsToGain (double decibels);
} // namespace irgen::detmath
