#pragma once

/// Integer sums wrap around rather than overflow.
namespace Zarel::Util::MathUtilities {

/// 0 counts as one.
bool IsPowerOfTwo(int i);

/// Raises `RangeError` outside 0 to 12.
int Factorial(int n);

/// Raises `RangeError` unless the smaller of k and n - k lies in 0 to 12 and the result fits.
int Binomial(int n, int k);

/// The sum of the integers from 1, or from `min`, to `max`.
int NaturalSum(int max);
int NaturalSum(int min, int max);

/// The sum of `min` and the `stepCount` terms that follow it, each `step` greater.
int Sum(int min, int stepCount, int step);

/// The greatest k whose triangle number, k(k + 1) / 2, is not above n.
int TriangleNumberIndex(int n);

/// To the nearest multiple; halfway between two, to the even one.
double RoundMultiple(double m, double divisorAndMultiplicand);

/// Eases a time from 0 to 1 in and out, symmetrically.
float TweenTime(float currentTime, float tweeningPower);

struct QuadraticRoots {
    int Count;
    float Root1;  ///< The smaller. With no real root both are NaN, and with one they are equal.
    float Root2;
};

/// Solves ax² + bx + c = 0.
QuadraticRoots FindQuadraticRoots(float a, float b, float c);

/// Normally distributed with mean 0 and deviation 1, from the engine's source of chance. Main thread only.
float RandomNormal();

/// Both are NaN unless x is positive.
double Gamma(double x);
double LogGamma(double x);

}  // namespace Zarel::Util::MathUtilities
