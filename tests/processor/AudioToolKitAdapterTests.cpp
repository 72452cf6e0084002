// The filter-graph adapters and the one-pole smoother.
#include "processor/ATKInputFilter.h"
#include "processor/ATKOutputFilter.h"
#include "processor/OnePoleFilter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Checks the filter-graph adapters and the one-pole smoother against known values, with the typed
// suites run once for float and once for double. A source and a sink adapter form the smallest
// possible graph: the source reads the host's channel arrays, and the sink pulls from it and
// writes to a second set. The sizes given to setPointer bound what each side may touch. The
// smoother tests compare coefficients and outputs with the exponential formula.
template <typename T>
class Adapters : public ::testing::Test
{};
using SampleTypes = ::testing::Types<float, double>;
TYPED_TEST_SUITE (Adapters, SampleTypes);

TYPED_TEST (Adapters, CopyTheHostChannelsThroughAGraph)
{
    // The host side stays float even when the graph runs in double. Widening to double and back is
    // exact, so the checks can demand equality.
    float in0[4] = { 0.1f, 0.2f, 0.3f, 0.4f }, in1[4] = { -1.0f, -2.0f, -3.0f, -4.0f };
    float out0[4] = {}, out1[4] = {};
    float* ins[] = { in0, in1 };
    float* outs[] = { out0, out1 };

    ATKInputFilter<TypeParam> source (2);
    ATKOutputFilter<TypeParam> sink (2);
    EXPECT_EQ (source.get_nb_input_ports(), 0u);
    EXPECT_EQ (source.get_nb_output_ports(), 2u);
    EXPECT_EQ (sink.get_nb_input_ports(), 2u);
    sink.set_input_port (0, source, 0);
    sink.set_input_port (1, source, 1);

    source.setPointer (ins, 4);
    sink.setPointer (outs, 4);
    // Only the sink is run; it makes the connected source process first.
    sink.process (4);

    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ (out0[i], in0[i]);
        EXPECT_EQ (out1[i], in1[i]);
    }
}

TYPED_TEST (Adapters, CopyNoMoreThanTheStoredSizeAndNothingWithoutArrays)
{
    float in0[2] = { 0.5f, 0.6f };
    // The value 9 marks untouched samples, which sets them apart from samples written as silence.
    float out0[4] = { 9.0f, 9.0f, 9.0f, 9.0f };
    float* ins[] = { in0 };
    float* outs[] = { out0 };

    ATKInputFilter<TypeParam> source (1);
    ATKOutputFilter<TypeParam> sink (1);
    sink.set_input_port (0, source, 0);

    sink.process (4); // no arrays yet
    EXPECT_EQ (out0[0], 9.0f);

    sink.setPointer (outs, 4);
    sink.process (0);
    EXPECT_EQ (out0[0], 9.0f) << "zero samples touch nothing";

    // Three different sizes, 2 at the source, 3 at the sink and 4 requested, let each index show
    // which bound applied.
    source.setPointer (ins, 2);
    sink.setPointer (outs, 3);
    sink.process (4);
    EXPECT_EQ (out0[0], 0.5f);
    EXPECT_EQ (out0[1], 0.6f);
    EXPECT_EQ (out0[2], 0.0f) << "past the source's size the graph carries silence";
    EXPECT_EQ (out0[3], 9.0f) << "never past the sink's size";
}

TEST (AudioToolKit, WrongPortsAreRejected)
{
    ATKInputFilter<float> source (1);
    ATKOutputFilter<float> sink (1);
    // With one channel each, port 0 is the only valid one. This call names a bad sink input, the
    // next a bad source output.
    EXPECT_THROW (sink.set_input_port (1, source, 0), ATK::RuntimeError);
    EXPECT_THROW (sink.set_input_port (0, source, 1), ATK::RuntimeError);
}

template <typename T>
class Smoother : public ::testing::Test
{};
TYPED_TEST_SUITE (Smoother, SampleTypes);

TYPED_TEST (Smoother, PassesThroughUntilGivenACoefficient)
{
    QSR::OnePoleFilter<TypeParam> f (TypeParam (0.5));
    EXPECT_EQ (f.state, TypeParam (0.5));
    EXPECT_EQ (f.processSample (TypeParam (0.25)), TypeParam (0.25));

    f.setCoefficient (TypeParam (0.9));
    f.processSample (TypeParam (1));
    f.reset();
    // Reset goes back to the value given to the constructor, not to zero. It also drops the
    // coefficient, so the next sample passes straight through.
    EXPECT_EQ (f.state, TypeParam (0.5));
    EXPECT_EQ (f.processSample (TypeParam (2)), TypeParam (2));
}

TYPED_TEST (Smoother, OneSampleTimeConstantReachesOneMinusOneOverE)
{
    QSR::OnePoleFilter<TypeParam> f;
    f.setTimeConstantSamples (TypeParam (1));
    // b is the share of the old state that is kept, here exp(-1). Starting from 0 with input 1,
    // the first output is 1 - 0.36788 = 0.63212.
    EXPECT_NEAR ((double) f.b, 0.36788, 1.0e-5);
    EXPECT_NEAR ((double) f.processSample (TypeParam (1)), 0.63212, 1.0e-5);

    TypeParam values[3];
    f.reset();
    // Needed again because reset removes the coefficient.
    f.setTimeConstantSamples (TypeParam (1));
    f.fill (values, 3, TypeParam (1));
    // After two samples exp(-1) has been applied twice, which leaves 1 - exp(-2), about 0.8647.
    EXPECT_NEAR ((double) values[1], 1.0 - std::exp (-2.0), 1.0e-5);

    TypeParam ramp[2] = { TypeParam (1), TypeParam (1) };
    f.reset();
    f.setTimeConstantSamples (TypeParam (1));
    f.process (ramp, 2);
    // Filtering a block of ones in place must match fill with a constant input of 1.
    EXPECT_NEAR ((double) ramp[1], values[1], 1.0e-6);
}

TYPED_TEST (Smoother, TheCoefficientSettersAgree)
{
    QSR::OnePoleFilter<TypeParam> a, b, c, d, e;
    // All three describe the same time: 0.01 s, or 10 ms, at 44100 Hz is 441 samples.
    a.setTimeConstantSamples (TypeParam (441));
    b.setTimeConstant (TypeParam (0.01), TypeParam (44100));
    c.setTimeConstantMs (TypeParam (10), TypeParam (44100));
    EXPECT_NEAR ((double) a.b, (double) b.b, 1.0e-6);
    EXPECT_NEAR ((double) a.b, (double) c.b, 1.0e-6);

    d.setCutoff (TypeParam (441), TypeParam (44100));
    e.setCutoffNormalised (TypeParam (0.01));
    // 441 Hz at 44100 Hz is 0.01 of the sample rate, so b is exp(-0.0628), about 0.9391.
    EXPECT_NEAR ((double) d.b, std::exp (-2.0 * 3.14159265358979 * 0.01), 1.0e-6);
    EXPECT_NEAR ((double) d.b, (double) e.b, 1.0e-6);
    // The two weights add up to 1, so a constant input settles at its own value.
    EXPECT_NEAR ((double) (d.a + d.b), 1.0, 1.0e-6);
}
} // namespace
