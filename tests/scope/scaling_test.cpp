/*
 * Tests of the scope's scaling. NextStep walks the 1, 2, 5 sequence and SnapToGrid moves a
 * position onto a grid line. LayOutPlot fits a whole number of pixels per division into a
 * rectangle. TimeAxis takes its scale from a channel and zooms in sequence steps within limits. A
 * Trace fed through SetSamples scales its own step and offset, and ComputePoints turns the visible
 * samples into pixels from a layout and an axis. The points also depend on the trace's time base,
 * and the trace can show integer samples as bit lanes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "scope/core/plot_layout.h"
#include "scope/core/step_rule.h"
#include "scope/core/time_axis.h"
#include "scope/core/trace.h"
#include "scope/core/value_format.h"
#include "tests/scope/failing_allocation.h"

namespace {

using namespace scope;

TEST(StepRule, NextStepsOfTheOneTwoFiveSequence) {
  // Each case is a start value, a direction and the step expected from it.
  struct Case {
    double x;
    StepDirection direction;
    double step;
  };
  constexpr auto kUp = StepDirection::kUp;
  constexpr auto kDown = StepDirection::kDown;
  // 1.4 and 1.5 lie between the same members yet expect 2 and 5, so the expected step is not
  // simply the next member above x; zero and -3 going up both give 2.
  const Case kCases[] = {
      {1, kUp, 2},        {3, kUp, 5},       {7, kUp, 10},        {1, kDown, 0.5},  {144000, kUp, 200000},
      {9.6, kUp, 20},     {1.5, kUp, 5},     {1.4, kUp, 2},       {0, kUp, 2},      {-3, kUp, 2},
      {20, kDown, 10},    {50, kDown, 20},   {200, kDown, 100},   {0.002, kUp, 0.005}, {5e9, kUp, 1e10},
  };
  for (const Case& c : kCases)
    EXPECT_DOUBLE_EQ(NextStep(c.x, c.direction), c.step) << c.x << (c.direction == kUp ? " up" : " down");
}

TEST(StepRule, SnappingToTheGrid) {
  struct Case {
    int position, k, snapped;
  };
  // With k 1 a position goes up to the next thousand and with k -1 down; a position already on a
  // line stays, and k 0 leaves it as it is; with k 2, 1500 stays while 1600 goes to 2000.
  const Case kCases[] = {{1500, 1, 2000}, {2000, 1, 2000}, {1500, -1, 1000}, {2000, -1, 2000},
                         {1500, 2, 1500}, {1600, 2, 2000}, {-300, 1, 0},     {-300, -1, -1000},
                         {1234, 0, 1234}};
  for (const Case& c : kCases) EXPECT_EQ(SnapToGrid(c.position, c.k), c.snapped) << c.position << " k " << c.k;
}

TEST(PlotLayout, EvenStepsAndTheSmallestControlThatHasAGrid) {
  const PlotLayout l = LayOutPlot(RECT{0, 0, 500, 300}, false, false);
  ASSERT_TRUE(l.valid);
  EXPECT_EQ(l.x_step, 46);  // (500 - 2 - 30) / 10 = 46
  EXPECT_EQ(l.y_step, 34);  // (300 - 1 - 14) / 8 = 35 -> 34
  // The usable width is 468 and ten steps of 46 take 460, so the 8 pixels left over are split, 4
  // on each side.
  EXPECT_EQ(l.plot.left, 30 + (468 - 460) / 2);
  // Ten divisions of 46 plus the closing grid line make 461 pixels.
  EXPECT_EQ(l.plot.right, l.plot.left + 461);
  // Eight divisions of 34 plus one line make 273.
  EXPECT_EQ(l.plot.bottom - l.plot.top, 273);
  // One division is 1000 logical units, so 1000 maps to 46 pixels and 23 pixels back to 500.
  EXPECT_EQ(l.XPixels(1000), 46);
  EXPECT_DOUBLE_EQ(l.XLogical(23), 500);

  // Below the margins plus one pixel a division nothing is laid out; a one-pixel step is no grid either.
  struct Case {
    int width, height;
    bool valid;
  };
  // Width 41 and 42 fail while 52 passes, and height 22 fails while 31 passes.
  const Case kCases[] = {{41, 300, false}, {42, 300, false}, {52, 300, true},
                         {500, 22, false}, {500, 31, true},  {500, 39, true}};
  for (const Case& c : kCases)
    EXPECT_EQ(LayOutPlot(RECT{0, 0, c.width, c.height}, false, false).valid, c.valid) << c.width << "x" << c.height;
  // Marker labels take their margins while markers of their kind exist.
  const PlotLayout with_markers = LayOutPlot(RECT{0, 0, 500, 300}, true, true);
  EXPECT_EQ(with_markers.x_step, 44);
  EXPECT_GE(with_markers.plot.top, 9);
}

TEST(TimeAxis, TakeOverScalesToTheLongestChannel) {
  TimeAxis axis;
  axis.TakeOver(500, 2880, 0);
  EXPECT_DOUBLE_EQ(axis.time_per_division, 200000);
  // Trigger positions count 1000 per division.
  EXPECT_EQ(axis.trigger_position, 1000) << "the left edge becomes one division";
  axis.TakeOver(500, 2880, 1000);  // trigger at 500 ms: 2.5 divisions, rounded to 3
  EXPECT_EQ(axis.trigger_position, 3000);
  TimeAxis untouched;
  // A zero or negative first value leaves the axis at its initial scale.
  untouched.TakeOver(0, 2880, 5);
  untouched.TakeOver(-10, 2880, 5);
  EXPECT_DOUBLE_EQ(untouched.time_per_division, kInitialTimePerDivision);
}

TEST(TimeAxis, ZoomKeepsTheMiddleAndStopsAtItsLimits) {
  TimeAxis axis;
  axis.time_per_division = 1000;
  axis.trigger_position = 1000;
  // Position 5000 is five divisions in, the middle of the ten, and must keep its time after a
  // zoom.
  const double middle = axis.TimeAt(5000);
  ASSERT_TRUE(axis.ZoomIn());
  EXPECT_DOUBLE_EQ(axis.time_per_division, 500);
  EXPECT_NEAR(axis.TimeAt(5000), middle, 1.0);
  int steps = 0;
  while (axis.ZoomIn()) ++steps;
  EXPECT_DOUBLE_EQ(axis.time_per_division, 10) << "from 20 one more step gives 10";
  EXPECT_LT(steps, 20);
  while (axis.ZoomOut()) ++steps;
  EXPECT_GE(axis.time_per_division, 5000000000.0);
  EXPECT_LT(axis.time_per_division, 2e10);
}

class TraceTest : public ::testing::Test {
 protected:
  // The sample count is narrowed to 32 bits for SetSamples.
  void Feed(const std::vector<double>& values) { trace_.SetSamples(values.data(), static_cast<std::uint32_t>(values.size())); }
  Trace trace_;
};

TEST_F(TraceTest, RangeScalesTheStepAndCentresTheTrace) {
  Feed(std::vector<double>(10, 0.0));
  EXPECT_DOUBLE_EQ(trace_.step_per_division, 2);
  EXPECT_EQ(trace_.vertical_offset, 0);
  std::vector<double> ramp;
  for (int i = 0; i <= 1000; i += 10) ramp.push_back(i);
  Feed(ramp);
  // The ramp spans 0 to 1000, which gives a step of 200 per division.
  EXPECT_DOUBLE_EQ(trace_.step_per_division, 200);
  // 999 / 200 rounds to 5: the value 500 lies on the middle line, the zero line 2.5 divisions below it.
  EXPECT_EQ(trace_.vertical_offset, 2500);
  Feed({-5, -7, -1});
  EXPECT_EQ(trace_.Maximum(), 0);
  EXPECT_EQ(trace_.Minimum(), -7);
  Feed({});
  EXPECT_FALSE(trace_.has_data);
  EXPECT_EQ(trace_.Maximum(), 0);
}

TEST_F(TraceTest, AFailedAllocationLeavesTheTraceEmpty) {
  Feed({1, 2, 3});
  trace_.SetBitDisplay(true, 0x3);
  std::vector<double> values(1237, 4.0);
  {
    // Only an allocation of exactly the new samples' size fails, and the check expects it to fail
    // once.
    scope_test::ScopedFailingAllocation fail(values.size() * sizeof(double));
    EXPECT_FALSE(trace_.SetSamples(values.data(), static_cast<std::uint32_t>(values.size())));
    EXPECT_EQ(scope_test::FailedAllocations(), 1);
  }
  // The three earlier samples and the bit display are dropped too, not kept.
  EXPECT_FALSE(trace_.has_data);
  EXPECT_EQ(trace_.count(), 0u);
  EXPECT_FALSE(trace_.has_bits);
  EXPECT_TRUE(trace_.points.empty());
  // The next feed works again.
  EXPECT_TRUE(trace_.SetSamples(values.data(), static_cast<std::uint32_t>(values.size())));
  EXPECT_EQ(trace_.count(), 1237u);
}

TEST_F(TraceTest, PointsCoverTheVisibleSamplesOnly) {
  const PlotLayout layout = LayOutPlot(RECT{0, 0, 432, 300}, false, false);  // x step 40: 400 pixels
  ASSERT_EQ(layout.x_step, 40);
  TimeAxis axis;
  axis.time_per_division = 1000;  // 10 ms over the plot
  axis.trigger_position = 0;
  // 1000 per 40-pixel division and 100 per sample make 4 pixels a sample, so samples 0 to 100 fill
  // the 400 pixels.
  trace_.time_base = 100;         // 4 pixels a sample
  std::vector<double> samples(200, 1.0);
  Feed(samples);
  trace_.ComputePoints(layout, axis);
  ASSERT_FALSE(trace_.points.empty());
  EXPECT_EQ(trace_.first_visible, 0u);
  EXPECT_EQ(trace_.last_visible, 100u);
  EXPECT_EQ(trace_.points[1].x, 4);
  EXPECT_EQ(trace_.points.back().x, 400);
  // The value before the first visible sample is unset.
  axis.trigger_position = 5000;
  trace_.ComputePoints(layout, axis);
  EXPECT_EQ(trace_.first_visible, 0u);
  EXPECT_EQ(trace_.ValueAt(-100), kUnsetValue);
  EXPECT_EQ(trace_.ValueAt(0), 1.0);
  axis.trigger_position = -300000;  // far left of the samples
  trace_.ComputePoints(layout, axis);
  EXPECT_TRUE(trace_.points.empty());
}

// Ends cut at the grid's edges lie on the line between their samples (a zoomed ramp stays one straight line).
TEST_F(TraceTest, EndsCutAtTheGridsEdgesStayOnTheTrace) {
  const PlotLayout layout = LayOutPlot(RECT{0, 0, 432, 300}, false, false);  // 400 pixels
  TimeAxis axis;
  axis.time_per_division = 1000;
  // With 1000 per sample, one sample lies in each 40-pixel division.
  axis.trigger_position = -500;  // the first sample half a sample left of the grid
  trace_.time_base = 1000;       // 40 pixels a sample
  std::vector<double> ramp;
  for (int i = 0; i < 12; ++i) ramp.push_back(100.0 * i);
  Feed(ramp);
  trace_.ComputePoints(layout, axis);
  const auto& p = trace_.points;
  ASSERT_GE(p.size(), 4u);
  EXPECT_EQ(p.front().x, 0);
  EXPECT_EQ(p.back().x, 400);
  // The straight line through the inner points, met by both ends.
  auto on_line = [&](int x) {
    // The line runs through the first two inner points, which are not cut.
    return p[1].y + static_cast<double>(x - p[1].x) * (p[2].y - p[1].y) / (p[2].x - p[1].x);
  };
  EXPECT_NEAR(p.front().y, on_line(0), 1.0);
  EXPECT_NEAR(p.back().y, on_line(400), 1.0);
}

// A time base of 0 or below gives no time axis: no points, no values, no division by it.
TEST_F(TraceTest, NoTimeBaseNoPoints) {
  const PlotLayout layout = LayOutPlot(RECT{0, 0, 432, 300}, false, false);
  TimeAxis axis;
  Feed({1, 2, 3});
  for (int base : {0, -5}) {
    trace_.time_base = base;
    trace_.ComputePoints(layout, axis);
    EXPECT_TRUE(trace_.points.empty());
    EXPECT_EQ(trace_.ValueAt(0), kUnsetValue);
  }
}

TEST_F(TraceTest, BitDisplayLanes) {
  // The 16-bit type bounds the bit group and mask below.
  trace_.data_type = 6;  // unsigned 16 bit
  Feed({0, 1, 2, 3});
  ASSERT_TRUE(trace_.CanShowBits());
  trace_.SetBitDisplay(true, 0x0FFF);
  EXPECT_TRUE(trace_.has_bits);
  EXPECT_FALSE(trace_.analogue);
  EXPECT_EQ(trace_.bit_group.bits, 16);
  // 0x0FFF sets twelve bits, and twelve lanes expect a divisor of 2.
  EXPECT_EQ(trace_.bit_group.lane_divisor, 2) << "12 lanes";
  trace_.SetBitDisplay(true, 0xFFFFFFFF);
  EXPECT_EQ(trace_.bit_group.mask, 0xFFFFu) << "only the type's bits";
  Feed({5, 6});
  EXPECT_TRUE(trace_.has_bits) << "new samples keep the bit display";
  trace_.SetBitDisplay(false, 0);
  EXPECT_TRUE(trace_.analogue);
  trace_.decimals = 2;
  // Two decimals rule out the bit display even for an integer type.
  EXPECT_FALSE(trace_.CanShowBits());
  trace_.decimals = 0;
  trace_.data_type = 8;  // float: 32 bits, can
  EXPECT_TRUE(trace_.CanShowBits());
  trace_.data_type = 0;
  EXPECT_FALSE(trace_.CanShowBits());
}

}  // namespace
