/*
 * Drives the JSON reader through small documents whose results can be worked out by hand. The
 * tests build a source over memory or a scripted callback, read a typed value from it, and compare
 * the value or the error text with its line and column. Besides framing and input failures they
 * cover record fields, skipped values and the nesting allowance. The columns are counted from the
 * literal documents, so editing a document means recounting them.
 */
#include "codecs/json/reader.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "codecs/json/document.h"
#include "codecs/json/value.h"
#include "tests/core/json_test_types.h"

namespace planner::json {
namespace {

std::string display(const ReadStatus& s) { return s.ok() ? "ok" : s.error().display(); }

TEST(JsonReaderTest, FrameReadsOnlyItsAnnouncedLength) {
  // The frame is the first 7 bytes; what follows belongs to the stream, not the frame.
  const std::string stream = "[1,2]  {garbage";
  // The chunk size of 100 exceeds the 15 bytes of the stream, so the stop after byte 7 has to come
  // from the frame's length and not from where a chunk ends. The two spaces lie inside the frame
  // and must be consumed too, or remaining() would not be 0.
  FrameSource frame(read_from_memory(stream, 100), 7);
  auto list = read_document<std::vector<std::uint32_t>>(frame);
  ASSERT_TRUE(list.ok()) << list.error().display();
  EXPECT_EQ(*list, (std::vector<std::uint32_t>{1, 2}));
  EXPECT_EQ(frame.remaining(), 0u);
  EXPECT_FALSE(frame.ended_early());
}

TEST(JsonReaderTest, FrameCutShortIsReported) {
  const std::string complete = "[1,2]";
  // Five bytes arrive where nine were announced. The list itself is complete, so the read succeeds
  // and the shortfall shows only in ended_early().
  FrameSource early(read_from_memory(complete, 2), 9);
  ASSERT_TRUE(read_document<std::vector<std::uint32_t>>(early).ok());
  EXPECT_TRUE(early.ended_early());  // the pipe layer refuses this as an early end

  const std::string inside = "[1,2";
  // Here the length of 4 matches the bytes given, so the frame is whole and it is the list that
  // lacks its end. The error is therefore the parser's.
  FrameSource cut(read_from_memory(inside, 2), 4);
  auto list = read_document<std::vector<std::uint32_t>>(cut);
  ASSERT_FALSE(list.ok());
  EXPECT_EQ(list.error().display(), "EOF while parsing a list at line 1 column 4");
}

TEST(JsonReaderTest, FrameWithOtherBytesAfterTheValueIsRefused) {
  const std::string bytes = "[1]  x";
  FrameSource frame(read_from_memory(bytes, 2), bytes.size());
  auto list = read_document<std::vector<std::uint32_t>>(frame);
  ASSERT_FALSE(list.ok());
  EXPECT_EQ(list.error().display(), "trailing characters at line 1 column 6");
}

TEST(JsonReaderTest, InputFailureEndsTheReadWithItsTextAndPosition) {
  std::size_t calls = 0;
  // The first call delivers five bytes, ending in a digit that further digits could follow, so the
  // reader has to ask again and meets the failure. The position is that of the last byte read: the
  // 2 stands first on the line after the newline.
  FileSource source([&](char* buffer, std::size_t) -> Result<std::size_t, std::string> {
    if (calls++ == 0) {
      std::memcpy(buffer, "[1,\n2", 5);
      return std::size_t{5};
    }
    return err(std::string("Connection reset by peer"));
  });
  auto list = read_document<std::vector<std::uint32_t>>(source);
  ASSERT_FALSE(list.ok());
  EXPECT_EQ(list.error().display(), "Connection reset by peer at line 2 column 1");
  EXPECT_EQ(list.error().category, ErrorCategory::io);

  // The same situation one byte at a time: after the 7 the number may go on, so a second call is
  // needed and it fails.
  HttpBodySource body([n = 0]() mutable {
    if (n++ == 0) return BodyByte{BodyByte::Kind::byte, '7', {}};
    return BodyByte{BodyByte::Kind::failed, 0, "body read failed"};
  });
  auto number = read_document<std::uint32_t>(body);
  ASSERT_FALSE(number.ok());
  EXPECT_EQ(number.error().display(), "body read failed at line 1 column 1");
}

TEST(JsonReaderTest, ErrorsSayWhetherTheInputEndedWasMalformedOrHadTheWrongForm) {
  struct Case {
    std::string doc;
    ErrorCategory category;
  };
  // The eof cases stop while more text is needed. The syntax cases lack a colon, have a leading
  // zero, or go on after the value. The data cases are well-formed JSON that does not fit a
  // Folder: a string for the id, no name, and an array too short to hold the name.
  const Case cases[] = {
      {"", ErrorCategory::eof},
      {"{\"id\":1", ErrorCategory::eof},
      {"{\"id\":\"1", ErrorCategory::eof},
      {"{\"id\" 1}", ErrorCategory::syntax},
      {"{\"id\":01}", ErrorCategory::syntax},
      {"{\"id\":1,\"name\":\"a\"} x", ErrorCategory::syntax},
      {"{\"id\":\"1\"}", ErrorCategory::data},
      {"{\"id\":1}", ErrorCategory::data},
      {"[1]", ErrorCategory::data},
  };
  for (const Case& c : cases) {
    auto folder = from_json<testing::Folder>(c.doc);
    ASSERT_FALSE(folder.ok()) << c.doc;
    EXPECT_EQ(folder.error().category, c.category) << folder.error().display();
  }
}

TEST(JsonReaderTest, FieldsOptionalOnlyInObjectsMustStandInTheArrayForm) {
  // The three fields have one kind of need each: a is required in both forms, b may be missing
  // only from an object, and c may be missing from either.
  static constexpr Field kFields[] = {{"a"}, {"b", Need::optional_in_object}, {"c", Need::optional}};
  static constexpr RecordForm kForm{"struct Abc", kFields, UnknownKeys::refuse};
  auto read = [](std::string_view doc) {
    MemorySource source(doc);
    // The starting values 7 and 9 show up in the result when a field was absent, which proves that
    // the reader left its variable alone.
    std::uint32_t a = 0, b = 7, c = 9;
    auto s = read_document_with(source, [&](Reader& r) { return read_record_fields(r, kForm, a, b, c); });
    return s.ok() ? std::to_string(a) + "," + std::to_string(b) + "," + std::to_string(c) : s.error().display();
  };
  EXPECT_EQ(read("{\"a\":1}"), "1,7,9");
  EXPECT_EQ(read("[1,2]"), "1,2,9");
  EXPECT_EQ(read("[1]"), "invalid length 1, expected struct Abc with 3 elements at line 1 column 3");
  EXPECT_EQ(read("{\"b\":2}"), "missing field `a` at line 1 column 7");
  EXPECT_EQ(read("{\"d\":2}"), "unknown field `d`, expected one of `a`, `b`, `c` at line 1 column 5");
}

TEST(JsonReaderTest, RecordsOfMoreThanSixtyFourFieldsMarkEachField) {
  // Seventy fields f0 ... f69, of which f3, f66 and f69 are required.
  std::vector<std::string> names;
  std::vector<Field> fields;
  // All the names are stored before the first Field is made. A vector that grows moves its
  // strings, and a view into a short one would then dangle.
  for (std::size_t i = 0; i < 70; ++i) names.push_back("f" + std::to_string(i));
  // By this condition f3 and the whole run f66 to f69 are required, five fields in all. Indexes
  // from 64 up do not fit in one 64-bit mask, so the run checks the marks beyond it.
  for (std::size_t i = 0; i < 70; ++i)
    fields.push_back({names[i], i == 3 || i >= 66 ? Need::required : Need::optional});
  const RecordForm form{"struct Wide", fields, UnknownKeys::refuse};
  auto read = [&](std::string_view doc) {
    MemorySource source(doc);
    std::vector<std::uint32_t> values(fields.size(), 0);
    auto s = read_document_with(source, [&](Reader& r) {
      // The callback gets the field's index in the form, not its place in the document, so the
      // values land correctly although the keys come out of order.
      return read_record(r, form, [&](std::size_t index) { return read_into(r, values[index]); });
    });
    return s.ok() ? std::to_string(values[3] + values[66] + values[67] + values[68] + values[69]) : s.error().display();
  };
  // The sum is f3 + f66 + f67 + f68 + f69 = 3 + 2 + 4 + 5 + 1 = 15.
  EXPECT_EQ(read("{\"f69\":1,\"f66\":2,\"f3\":3,\"f67\":4,\"f68\":5}"), "15");
  EXPECT_EQ(read("{\"f69\":1,\"f3\":3,\"f67\":4,\"f68\":5}"), "missing field `f66` at line 1 column 32");
  EXPECT_EQ(read("{\"f66\":2,\"f3\":3,\"f67\":4,\"f68\":5}"), "missing field `f69` at line 1 column 32");
  // With f3, f67 and f68 all absent, the error names the lowest index.
  EXPECT_EQ(read("{\"f69\":1,\"f66\":2}"), "missing field `f3` at line 1 column 17");
  // The second f66 is refused at the colon after its key, column 23, before the missing f3 is
  // noticed.
  EXPECT_EQ(read("{\"f66\":1,\"f69\":2,\"f66\":3}"), "duplicate field `f66` at line 1 column 23");
}

TEST(JsonReaderTest, AMillionNestedArraysUnderAnUnknownKeyAreSkippedWithoutRecursion) {
  constexpr std::size_t kDepth = 1'000'000;
  const std::string deep = std::string(kDepth, '[') + std::string(kDepth, ']');
  const std::string doc = "{\"id\":1,\"unknown\":" + deep + ",\"name\":\"a\"}";
  // The name comes after the deep value, so reading it correctly shows that the skip ended at
  // exactly the matching bracket.
  auto folder = from_json<testing::Folder>(doc);
  ASSERT_TRUE(folder.ok()) << folder.error().display();
  EXPECT_EQ(folder->name, "a");

  // Unclosed, through a streaming source too.
  const std::string open = "{\"id\":1,\"unknown\":" + std::string(kDepth, '[');
  FrameSource frame(read_from_memory(open, 4096), open.size());
  auto cut = read_document<testing::Folder>(frame);
  ASSERT_FALSE(cut.ok());
  EXPECT_EQ(cut.error().message, "EOF while parsing a list");

  // Read as a value (not skipped), the nesting allowance refuses it at the 128th level.
  auto value = from_json<Value>(deep);
  ASSERT_FALSE(value.ok());
  EXPECT_EQ(value.error().display(), "recursion limit exceeded at line 1 column 128");
}

TEST(JsonReaderTest, ALongSkippedStringIsCheckedAsItStreamsBy) {
  // Characters of two, three and four bytes straddle every boundary of the reader's pieces.
  std::string text;
  while (text.size() < 100'000) text += "a\u00e9\u20ac\xf0\x9f\x98\x80";
  // The pattern is 1 + 2 + 3 + 4 = 10 bytes long and the chunk 4093. Each chunk end therefore
  // falls three bytes further into the pattern, and ten chunks cut it at all ten offsets.
  auto read = [](const std::string& member) {
    const std::string doc = "{\"id\":1,\"unknown\":\"" + member + "\",\"name\":\"a\"}";
    FrameSource frame(read_from_memory(doc, 4093), doc.size());
    auto folder = read_document<testing::Folder>(frame);
    return folder.ok() ? folder->name : folder.error().display();
  };
  EXPECT_EQ(read(text), "a");
  // A broken character far inside is refused where the string ends, as for a string read whole.
  const std::string broken = text.substr(0, 50'001) + "\xe2\x82" + text.substr(50'001);
  // Nineteen bytes precede the member's text, so the closing quote stands at column 20 plus its
  // size. The next check has one byte more, hence 21.
  EXPECT_EQ(read(broken), "invalid unicode code point at line 1 column " + std::to_string(20 + broken.size()));
  EXPECT_EQ(read(text + "\xc3"), "invalid unicode code point at line 1 column " + std::to_string(21 + text.size()));
  const std::string escaped = text.substr(0, 60'000) + "\\u00e9\\n" + text.substr(60'000);
  EXPECT_EQ(read(escaped), "a");
}

TEST(JsonReaderTest, NestingAllowanceCountsEveryContainerThatIsEntered) {
  // Typed containers, records and enumeration objects each take a unit: 126 lists around a
  // list of records is 127 containers and the record the 128th.
  struct Case {
    std::string doc;
    bool accepted;
  };
  auto wrap = [](std::size_t depth, const std::string& inner) {
    return std::string(depth, '[') + inner + std::string(depth, ']');
  };
  // 127 containers are accepted and 128 refused. The object around "High" counts as one, so 126
  // lists fit around it and 127 do not, while the plain string form adds nothing.
  const Case cases[] = {
      {wrap(126, "1"), true},
      {wrap(127, "1"), true},
      {wrap(128, "1"), false},
      {wrap(126, "{\"High\":null}"), true},
      {wrap(127, "{\"High\":null}"), false},
      {wrap(126, "\"High\""), true},
  };
  for (const Case& c : cases) {
    MemorySource source(c.doc);
    Reader r(source);
    // Arrays down to the innermost value, which is read as a number or a Level.
    std::function<ReadStatus()> read_level = [&]() -> ReadStatus {
      const int next = r.peek_token();
      if (next == '[') return read_array(r, "a sequence", [&](std::size_t) { return read_level(); });
      if (next == '1') return r.read_unsigned(1, "u8").ok() ? ok_status() : err(r.error("bad"));
      testing::Level level;
      return read_into(r, level);
    };
    auto status = read_level();
    EXPECT_EQ(status.ok(), c.accepted) << c.doc.size() << " " << display(status);
    if (!c.accepted) {
      EXPECT_EQ(status.error().message, "recursion limit exceeded");
    }
  }
}

}  // namespace
}  // namespace planner::json
