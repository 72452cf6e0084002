#pragma once

#include "platform/atk/TypedBaseFilter.h"

/** The sink of a filter graph: copies one input port per channel back into
    the host's float channels. */
template <typename T>
class ATKOutputFilter : public ATK::TypedBaseFilter<T, T>
{
public:
    explicit ATKOutputFilter (int channelCount);
    ~ATKOutputFilter() override;

    /** The host's channel arrays and how many samples each holds. */
    void setPointer (float** channels, int size);

protected:
    void process_impl (std::size_t size) const override;

private:
    float** channels = nullptr;
    int size = 0;
    const int channelCount;
};

extern template class ATKOutputFilter<float>;
extern template class ATKOutputFilter<double>;
