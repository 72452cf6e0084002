#pragma once

namespace QSR
{
/** A one-pole smoother: y = a x + b y, with a = 1 - b. */
template <typename T>
class OnePoleFilter
{
public:
    explicit OnePoleFilter (T initial = T (0));

    /** Back to pass-through, with the state at the initial value. */
    void reset();

    void setTimeConstantSamples (T samples);
    void setCoefficient (T feedback);
    void setTimeConstant (T seconds, T sampleRate);
    void setTimeConstantMs (T ms, T sampleRate);
    void setCutoffNormalised (T frequency);
    void setCutoff (T hz, T sampleRate);

    T processSample (T x);
    void process (T* values, int n);
    void fill (T* values, int n, T x);

    T a = T (1);
    T b = T (0);
    T state;
    T initialValue;

private:
    void setFeedback (T feedback);
};

extern template class OnePoleFilter<float>;
extern template class OnePoleFilter<double>;
} // namespace QSR
