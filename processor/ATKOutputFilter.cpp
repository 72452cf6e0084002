/*
 * Ends a filter graph by converting its input ports to float and writing them into borrowed
 * arrays. setPointer stores only the addresses, so the arrays must outlive the processing of the
 * block.
 */
#include "processor/ATKOutputFilter.h"

#include <algorithm>

template <typename T>
ATKOutputFilter<T>::ATKOutputFilter (int count)
    : ATK::TypedBaseFilter<T, T> ((std::size_t) std::max (count, 0), 0),
      channelCount (std::max (count, 0))
{}

template <typename T>
ATKOutputFilter<T>::~ATKOutputFilter() = default;

template <typename T>
void ATKOutputFilter<T>::setPointer (float** newChannels, int newSize)
{
    channels = newChannels;
    size = newSize;
}

template <typename T>
void ATKOutputFilter<T>::process_impl (std::size_t n) const
{
    // Never past the host's arrays, and nothing without them.
    if (channels == nullptr || size < 1)
        return;

    // With n = 512 and size = 480, 480 samples are written.
    const auto count = std::min (n, (std::size_t) size);

    for (int c = 0; c < channelCount; ++c)
        if (channels[c] != nullptr)
            for (std::size_t i = 0; i < count; ++i)
                channels[c][i] = (float) this->converted_inputs[(std::size_t) c][i];
}

template class ATKOutputFilter<float>;
template class ATKOutputFilter<double>;
