#include "workspace/widgets/text/wrapped_rows.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace planner::workspace {
namespace {

// Ten points a byte: a row of 100 points holds ten bytes.
const TextMetrics kMetrics{[](std::string_view text) { return 10.0f * static_cast<float>(text.size()); }, 16, nullptr};
constexpr float kWidth = 100;

// Words of four letters and a space: two words a row.
std::string words(std::size_t bytes) {
  std::string text;
  while (text.size() < bytes) text += "word ";
  return text;
}

std::size_t row_count(const WrappedRows& rows) { return rows.spans.rows.size(); }

// A text changed in place (the same bytes' place and size, other bytes) is wrapped again,
// whether it is kept by its copy or by a new version of the value it lies in.
TEST(WrappedRowsCache, ATextChangedInPlaceIsWrappedAgain) {
  const std::size_t size = WrappedRowsCache::kKeptFrom * 4;
  std::string text = words(size);
  const char* const data = text.data();
  WrappedRowsCache cache;
  const std::size_t before = row_count(cache.rows(std::string_view(text), FontChoice{}, kWidth, kMetrics));
  // One word a row now: a row of ten bytes holds "wordwordwo" and then the rest of the word.
  for (char& c : text)
    if (c == ' ') c = 'x';
  ASSERT_EQ(text.data(), data);
  const WrappedRows& changed = cache.rows(std::string_view(text), FontChoice{}, kWidth, kMetrics);
  EXPECT_NE(row_count(changed), before);
  EXPECT_EQ(row_count(changed), row_count(measure_wrapped_rows(text, FontChoice{}, kWidth, kMetrics)));

  // The same bytes shared by one value and then, changed, by the value that replaced it.
  auto first = std::make_shared<const int>(1);
  const std::size_t shared_before = row_count(cache.rows(SharedText{text, first}, FontChoice{}, kWidth, kMetrics));
  for (char& c : text)
    if (c == 'x') c = ' ';
  first.reset();
  const auto second = std::make_shared<const int>(2);
  const WrappedRows& replaced = cache.rows(SharedText{text, second}, FontChoice{}, kWidth, kMetrics);
  EXPECT_NE(row_count(replaced), shared_before);
  EXPECT_EQ(row_count(replaced), before);
  // Another value sharing the bytes is another version of them, even while the first lives.
  const auto third = std::make_shared<const int>(3);
  const std::size_t measured = cache.work().measured;
  (void)cache.rows(SharedText{text, third}, FontChoice{}, kWidth, kMetrics);
  EXPECT_EQ(cache.work().measured, measured + 1);
}

// A long text of a shared value is measured once and never read again while it is drawn;
// a text of no value is compared whole, as it may have changed in place.
TEST(WrappedRowsCache, ALongSharedTextCostsTheSameInEveryFrame) {
  const auto task = std::make_shared<const std::string>(words(4 * 1024 * 1024));
  const SharedText shared{*task, task};
  WrappedRowsCache cache;
  const std::size_t rows = row_count(cache.rows(shared, FontChoice{}, kWidth, kMetrics));
  for (int frame = 0; frame < 100; ++frame)
    EXPECT_EQ(row_count(cache.rows(shared, FontChoice{}, kWidth, kMetrics)), rows);
  EXPECT_EQ(cache.work().measured, 1u);
  EXPECT_EQ(cache.work().compared_bytes, 0u);

  // Another width is other rows; the first stay kept beside them.
  (void)cache.rows(shared, FontChoice{}, kWidth * 2, kMetrics);
  (void)cache.rows(shared, FontChoice{}, kWidth, kMetrics);
  EXPECT_EQ(cache.work().measured, 2u);

  const std::string plain = words(64 * 1024);
  for (int frame = 0; frame < 3; ++frame) (void)cache.rows(std::string_view(plain), FontChoice{}, kWidth, kMetrics);
  EXPECT_EQ(cache.work().measured, 3u);
  EXPECT_EQ(cache.work().compared_bytes, 2 * plain.size());
}

}  // namespace
}  // namespace planner::workspace
