/*
 * Turns a time constant or a cutoff into the feedback b of a one-pole smoother and runs samples
 * through it. Each public setter ends in setFeedback, which derives a from b, so a constant input
 * settles at its own value. The setters leave the state alone, so the smoothing can change in
 * mid-signal, and process and fill carry the state from one call to the next.
 */
#include "processor/OnePoleFilter.h"

#include <cmath>
#include <type_traits>

namespace QSR
{
namespace
{
// 2 pi as each variant is stated with: 6.2831855f, and 6.28318530718 (fewer
// digits than the double holds), so coefficients match their stated values.
template <typename T>
constexpr T twoPi()
{
    return std::is_same_v<T, float> ? T (6.2831855f) : T (6.28318530718);
}
} // namespace

template <typename T>
OnePoleFilter<T>::OnePoleFilter (T initial)
    : state (initial),
      initialValue (initial)
{}

template <typename T>
void OnePoleFilter<T>::reset()
{
    // The coefficients go as well, so a setter has to run again before the filter smooths.
    a = T (1);
    b = T (0);
    state = initialValue;
}

template <typename T>
void OnePoleFilter<T>::setFeedback (T feedback)
{
    b = feedback;
    a = T (1) - b;
}

template <typename T>
void OnePoleFilter<T>::setTimeConstantSamples (T samples)
{
    // A step covers about 63 % of its way in this many samples; 100 gives b = exp(-0.01), about
    // 0.990.
    setFeedback (std::exp (T (-1) / samples));
}

template <typename T>
void OnePoleFilter<T>::setCoefficient (T feedback)
{
    setFeedback (feedback);
}

template <typename T>
void OnePoleFilter<T>::setTimeConstant (T seconds, T sampleRate)
{
    setFeedback (std::exp (T (-1) / (seconds * sampleRate)));
}

template <typename T>
void OnePoleFilter<T>::setTimeConstantMs (T ms, T sampleRate)
{
    setFeedback (std::exp (T (-1) / (ms * sampleRate * T (0.001))));
}

template <typename T>
void OnePoleFilter<T>::setCutoffNormalised (T frequency)
{
    // The frequency is in cycles per sample: 0.01 gives b = exp(-0.0628), about 0.939.
    setFeedback (std::exp (-twoPi<T>() * frequency));
}

template <typename T>
void OnePoleFilter<T>::setCutoff (T hz, T sampleRate)
{
    setFeedback (std::exp (-twoPi<T>() * hz / sampleRate));
}

template <typename T>
T OnePoleFilter<T>::processSample (T x)
{
    state = a * x + b * state;
    return state;
}

template <typename T>
void OnePoleFilter<T>::process (T* values, int n)
{
    for (int i = 0; i < n; ++i)
        values[i] = processSample (values[i]);
}

template <typename T>
void OnePoleFilter<T>::fill (T* values, int n, T x)
{
    // Writes the glide from the current state towards x; the old contents of values are not read.
    for (int i = 0; i < n; ++i)
        values[i] = processSample (x);
}

template class OnePoleFilter<float>;
template class OnePoleFilter<double>;
} // namespace QSR
