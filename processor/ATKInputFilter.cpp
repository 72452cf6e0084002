/*
 * Feeds a filter graph by copying borrowed float arrays into its output ports, converted to the
 * graph's sample type. The arrays are not owned, so they must stay alive while a block is
 * processed.
 */
#include "processor/ATKInputFilter.h"

#include <algorithm>

template <typename T>
ATKInputFilter<T>::ATKInputFilter (int count)
    : ATK::TypedBaseFilter<T, T> (0, (std::size_t) std::max (count, 0)),
      channelCount (std::max (count, 0))
{}

template <typename T>
ATKInputFilter<T>::~ATKInputFilter() = default;

template <typename T>
void ATKInputFilter<T>::setPointer (float** newChannels, int newSize)
{
    channels = newChannels;
    size = newSize;
}

template <typename T>
void ATKInputFilter<T>::process_impl (std::size_t n) const
{
    // Never past what the host handed over, and nothing without arrays.
    if (channels == nullptr || size < 1)
        return;

    // With n = 512 and size = 480, 480 samples are copied.
    const auto count = std::min (n, (std::size_t) size);

    for (int c = 0; c < channelCount; ++c)
        if (channels[c] != nullptr)
            for (std::size_t i = 0; i < count; ++i)
                this->outputs[(std::size_t) c][i] = (T) channels[c][i];
}

template class ATKInputFilter<float>;
template class ATKInputFilter<double>;
