/*
 * Holds one channel's samples and derives from them the vertical scale, the pixel points drawn for
 * the current time axis, and the bit display state. TakeOver copies a channel record and calls
 * SetSamples, which resets all derived state, copies the values, picks a step per division that
 * covers the data, and re-applies any earlier bit display. ValueAt depends on ComputePoints having
 * filled points and the visible index range. Scaling moves step_per_division through NextStep, or
 * the lane divisor while bits are shown.
 */
#include "scope/core/trace.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <new>
#include <stdexcept>

#include "scope/core/step_rule.h"
#include "scope/core/value_format.h"

namespace scope {

void Trace::Clear() {
  samples.clear();
  points.clear();
  first_visible = last_visible = 0;
  key = 0;
  data_type = 0;
  decimals = 0;
  kind = 0;
  unit.clear();
  name.clear();
  has_data = false;
  visible = true;
}

bool Trace::TakeOver(const TrendChannel& channel, std::int32_t frame, std::int32_t base) {
  key = channel.key;
  unit = channel.unit;
  name = channel.name;
  decimals = channel.decimals;
  data_type = channel.data_type;
  kind = channel.kind;
  trigger_frame = frame;
  time_base = base;
  // An empty channel may pass a null pointer or a zero count; SetSamples treats either as no data
  // and still succeeds.
  return SetSamples(channel.samples.data(), channel.count());
}

bool Trace::SetSamples(const double* values, std::uint32_t n) {
  // The bit state is saved before the reset, so a bit display that was on survives the new samples
  // with its old mask.
  const bool had_bits = has_bits;
  const std::uint32_t mask = bit_group.mask;
  // The old buffers go first, so that their memory is free for the new copy.
  std::vector<double>().swap(samples);
  std::vector<POINT>().swap(points);
  first_visible = last_visible = 0;
  has_bits = false;
  bit_group = BitGroup{};
  analogue = true;
  has_data = false;
  if (!values || n == 0) return true;
  try {
    samples.assign(values, values + n);
  } catch (const std::bad_alloc&) {
    std::vector<double>().swap(samples);
    return false;
  } catch (const std::length_error&) {
    std::vector<double>().swap(samples);
    return false;
  }
  has_data = true;
  // Starting at +1 and -1 keeps the span at least 2, so the step is never derived from a zero
  // range. For example, all samples at 0.5 still give max 1 and min -1.
  double max = 1, min = -1;
  for (double v : samples) {
    if (v > max) max = v;
    if (v < min) min = v;
  }
  step_per_division = NextStep(RoundHalfAway((max - min) / kYDivisions), StepDirection::kUp);
  // m is (max + min) in steps. Halving it after scaling by kLogicalPerDivision puts the data's
  // middle, (max + min) / 2, at the plot centre.
  const int m = RoundHalfAway((max + min) / step_per_division);
  vertical_offset = m * kLogicalPerDivision / 2;
  if (had_bits) SetBitDisplay(true, mask);
  return true;
}

namespace {
constexpr double kFinestStep = 0.001;
}  // namespace

bool Trace::CanScale(StepDirection direction) const {
  if (!has_data) return false;
  // Bit lanes scale by doubling or halving lane_divisor, and it stays within 1..4.
  if (has_bits) return direction == StepDirection::kUp ? bit_group.lane_divisor < 4 : bit_group.lane_divisor > 1;
  // An analogue trace can always scale up, but can scale down only while the next smaller step
  // stays at or above 0.001.
  return direction == StepDirection::kUp || NextStep(step_per_division, StepDirection::kDown) >= kFinestStep;
}

bool Trace::ScaleStep(StepDirection direction) {
  if (!CanScale(direction)) return false;
  if (has_bits) {
    bit_group.lane_divisor = direction == StepDirection::kUp ? bit_group.lane_divisor * 2 : bit_group.lane_divisor / 2;
    return true;
  }
  // The value at the centre is kept: the offset becomes a value before the step changes and
  // logical units afterwards. For example, at 1000 logical units a division, offset 2000 at step 5
  // is value 10; at step 2 it becomes 5000.
  const double middle_value = static_cast<double>(vertical_offset) * step_per_division / kLogicalPerDivision;
  step_per_division = NextStep(step_per_division, direction);
  vertical_offset = RoundHalfAway(middle_value * kLogicalPerDivision / step_per_division);
  return true;
}

void Trace::Autoscale() {
  // Unlike SetSamples, this uses Minimum and Maximum, which both include 0 because they start
  // there.
  if (!has_data || has_bits) return;
  const double max = Maximum();
  const double min = Minimum();
  step_per_division = NextStep(RoundHalfAway((max - min) / kYDivisions), StepDirection::kUp);
  const int m = RoundHalfAway((max + min) / step_per_division);
  vertical_offset = m * kLogicalPerDivision / 2;
}

double Trace::Minimum() const {
  double min = 0;
  for (double v : samples) min = std::min(min, v);
  return min;
}

double Trace::Maximum() const {
  double max = 0;
  for (double v : samples) max = std::max(max, v);
  return max;
}

bool Trace::IndexAt(double time, std::uint32_t* index) const {
  if (time_base <= 0 || samples.empty()) return false;
  // Times count from the trigger. For example, time -250 with time base 100 and trigger frame 10
  // gives floor(7.5) = 7.
  const double i = std::floor(time / time_base + trigger_frame);
  // Writing !(i >= 0) also rejects NaN.
  if (!(i >= 0) || i >= static_cast<double>(samples.size())) return false;
  *index = static_cast<std::uint32_t>(i);
  return true;
}

double Trace::ValueAt(double time) const {
  std::uint32_t i;
  // Only samples within the span laid out by the last ComputePoints give a value; every other time
  // gives kUnsetValue.
  if (!IndexAt(time, &i) || i < first_visible || i > last_visible || points.empty()) return kUnsetValue;
  return samples[i];
}

bool Trace::CanShowBits() const {
  const int bits = DataTypeWidth(data_type) * 8;
  // Bits need a typed value of at most 32 bits, no decimals, a total bit count below 2147483647,
  // and kind 0, 3 or 4.
  return has_data && data_type != 0 && bits <= 32 && decimals == 0 &&
         static_cast<double>(count()) * bits < 2147483647.0 && (kind == 0 || kind == 3 || kind == 4);
}

void Trace::SetBitDisplay(bool on, std::uint32_t mask) {
  if (on && CanShowBits()) {
    has_bits = true;
    bit_group.bits = static_cast<std::uint8_t>(DataTypeWidth(data_type) * 8);
    bit_group.mask = bit_group.bits >= 32 ? mask : mask & ((1u << bit_group.bits) - 1u);
    const int lanes = std::popcount(bit_group.mask);
    // The lane divisor follows the number of set bits: up to 8 gives 1, up to 16 gives 2, more
    // gives 4. For example, 12 set bits give 2.
    bit_group.lane_divisor = lanes <= 8 ? 1 : lanes <= 16 ? 2 : 4;
    analogue = false;
  } else {
    has_bits = false;
    bit_group = BitGroup{};
    analogue = true;
  }
}

int Trace::YOf(double value, const PlotLayout& layout) const {
  double y = -(value / step_per_division * layout.y_step);
  if (inverted) y = -y;
  // Results are clamped to plus or minus 1e9 so the int cast cannot overflow; NaN fails the first
  // test and maps to the low end.
  if (!(y > -1e9)) return -1000000000;
  if (y > 1e9) return 1000000000;
  return static_cast<int>(y);
}

void Trace::ComputePoints(const PlotLayout& layout, const TimeAxis& axis) {
  points.clear();
  first_visible = last_visible = 0;
  if (!layout.valid || samples.empty() || time_base <= 0 || axis.time_per_division <= 0) return;
  const double width = layout.width();
  const double px_per_us = width / (kXDivisions * axis.time_per_division);
  const double px_per_sample = time_base * px_per_us;
  // start is the x pixel of sample 0: the trigger's pixel less trigger_frame samples.
  const double start = layout.XPixels(axis.trigger_position) -
                       static_cast<double>(trigger_frame) * time_base * px_per_us;
  // The first and last indices reach one sample past each plot edge where the recording has one,
  // and are clamped to the recording.
  double first = std::max(0.0, std::floor(-start / px_per_sample));
  double last = std::min(static_cast<double>(samples.size() - 1), std::ceil((width - start) / px_per_sample));
  if (!(last >= first)) return;
  const auto i0 = static_cast<std::uint32_t>(first);
  const auto i1 = static_cast<std::uint32_t>(last);
  points.reserve(i1 - i0 + 1);
  for (std::uint32_t i = i0; i <= i1; ++i) {
    // Rounding only the offset from start keeps the spacing between samples even.
    double x = start + std::round(px_per_sample * i);
    x = std::clamp(x, -1e9, 1e9);
    points.push_back(POINT{static_cast<int>(x), YOf(samples[i], layout)});
  }
  // The ends beyond the grid are cut at its edges, on the line to their neighbours, so that the pieces at the
  // edges meet the trace however the time axis is zoomed.
  auto cut = [](POINT& end, const POINT& neighbour, int edge) {
    if (neighbour.x != end.x) {
      const double t = static_cast<double>(edge - end.x) / (neighbour.x - end.x);
      end.y = static_cast<int>(std::lround(end.y + t * (neighbour.y - end.y)));
    }
    end.x = edge;
  };
  // With a single point its neighbour is itself, so only its x moves to the edge.
  if (points.front().x < 0) cut(points.front(), points.size() > 1 ? points[1] : points.front(), 0);
  if (points.back().x > layout.width())
    cut(points.back(), points.size() > 1 ? points[points.size() - 2] : points.back(), layout.width());
  first_visible = i0;
  last_visible = i1;
}

}  // namespace scope
