#pragma once

#include "platform/atk/TypedBaseFilter.h"

/** The source of a filter graph: copies the host's float channels into one
    output port per channel. */
template <typename T>
class ATKInputFilter : public ATK::TypedBaseFilter<T, T>
{
public:
    explicit ATKInputFilter (int channelCount);
    ~ATKInputFilter() override;

    /** The host's channel arrays and how many samples each holds. */
    void setPointer (float** channels, int size);

protected:
    void process_impl (std::size_t size) const override;

private:
    float** channels = nullptr;
    int size = 0;
    const int channelCount;
};

extern template class ATKInputFilter<float>;
extern template class ATKInputFilter<double>;
