#include "codecs/json/writer.h"

#include <gtest/gtest.h>

#include "codecs/json/document.h"
#include "codecs/json/value.h"

namespace planner::json {
namespace {

// {"name": "x", "tags": [], "nested": {"list": [1, 2], "empty": {}}, "flags": [true]}
void write_sample(Writer& w) {
  w.begin_object();
  w.key("name");
  w.string("x");
  w.key("tags");
  w.begin_array();
  w.end_array();
  w.key("nested");
  w.begin_object();
  w.key("list");
  w.begin_array();
  w.unsigned_integer(1);
  w.unsigned_integer(2);
  w.end_array();
  w.key("empty");
  w.begin_object();
  w.end_object();
  w.end_object();
  w.key("flags");
  w.begin_array();
  w.boolean(true);
  w.null();
  w.end_array();
  w.end_object();
}

TEST(JsonWriterTest, PrettyLayoutIndentsByTwoAndEndsAtTheBrace) {
  std::string out;
  Writer w(out, Layout::pretty);
  write_sample(w);
  EXPECT_EQ(out,
            "{\n"
            "  \"name\": \"x\",\n"
            "  \"tags\": [],\n"
            "  \"nested\": {\n"
            "    \"list\": [\n"
            "      1,\n"
            "      2\n"
            "    ],\n"
            "    \"empty\": {}\n"
            "  },\n"
            "  \"flags\": [\n"
            "    true,\n"
            "    null\n"
            "  ]\n"
            "}");
}

TEST(JsonWriterTest, CompactLayoutHasNoWhitespace) {
  std::string out;
  Writer w(out, Layout::compact);
  write_sample(w);
  EXPECT_EQ(out, R"({"name":"x","tags":[],"nested":{"list":[1,2],"empty":{}},"flags":[true,null]})");
}

TEST(JsonWriterTest, OneEmptyListMemberStaysOnItsLine) {
  std::map<std::string, std::vector<std::uint32_t>> doc{{"tasks", {}}};
  EXPECT_EQ(to_json(doc, Layout::pretty), "{\n  \"tasks\": []\n}");
}

TEST(JsonWriterTest, TextsAreEscapedExactlyAndReadBackUnchanged) {
  const std::string text =
      std::string("q\"b\\s/t\tn\nr\rf\fb\bu\x01z\x1f") + "\x7f" + "\xc3\xa9\xd0\xb6\xf0\x9f\x98\x80";
  const std::string json = to_json(text, Layout::compact);
  EXPECT_EQ(json, "\"q\\\"b\\\\s/t\\tn\\nr\\rf\\fb\\bu\\u0001z\\u001f\x7f\xc3\xa9\xd0\xb6\xf0\x9f\x98\x80\"");
  auto back = from_json<std::string>(json);
  ASSERT_TRUE(back.ok());
  EXPECT_EQ(*back, text);
}

// Clean text is skipped eight bytes at a time; a byte that needs escaping must be found at
// every position of such a block and of the tail after it.
TEST(JsonWriterTest, QuotingEscapesEachByteWhereverItStands) {
  struct Byte {
    char byte;
    std::string written;
  };
  const Byte bytes[] = {{'\0', "\\u0000"}, {'\x1f', "\\u001f"}, {'\n', "\\n"},    {'"', "\\\""},
                        {'\\', "\\\\"},    {' ', " "},          {'\x7f', "\x7f"}, {'\x80', "\x80"},
                        {'\xff', "\xff"},  {'!', "!"},          {'#', "#"},       {'[', "["}};
  for (const Byte& b : bytes) {
    for (std::size_t length : {1u, 7u, 8u, 9u, 16u, 21u, 23u, 24u, 25u}) {
      for (std::size_t at = 0; at < length; ++at) {
        std::string text(length, 'a');
        text[at] = b.byte;
        std::string out;
        append_quoted(out, text);
        EXPECT_EQ(out, "\"" + std::string(at, 'a') + b.written + std::string(length - at - 1, 'a') + "\"")
            << static_cast<int>(static_cast<unsigned char>(b.byte)) << " at " << at << " of " << length;
      }
    }
  }
  // Several in one block, and one right after a byte at or above 0x80.
  std::string out;
  append_quoted(out, "\xc3\xa9\"\t\\abcd\xe2\x80\x94\x01xyz");
  EXPECT_EQ(out, "\"\xc3\xa9\\\"\\t\\\\abcd\xe2\x80\x94\\u0001xyz\"");
}

// Collects what a streaming writer hands on, piece by piece.
class CollectingSink final : public ByteSink {
 public:
  Status<std::string> write(std::string_view bytes) override {
    text.append(bytes);
    ++pieces;
    return Unit{};
  }
  std::string text;
  int pieces = 0;
};

// The writer works in a fixed buffer: texts and documents longer than it, and texts that
// fill it exactly or overflow it by one, must come out whole and the same through a string
// and through a sink.
TEST(JsonWriterTest, TextsLongerThanTheBufferComeOutWholeThroughStringAndSink) {
  for (std::size_t length : {10922u, 10923u, 65534u, 65536u, 200000u}) {
    for (char fill : {'a', '"', '\x01'}) {
      const std::string text(length, fill);
      const auto write = [&](Writer& w) {
        w.begin_object();
        w.key(text);
        w.begin_array();
        for (int i = 0; i < 12; ++i) w.string(text);
        w.end_array();
        w.end_object();
      };
      std::string in_string;
      {
        Writer w(in_string, Layout::pretty);
        write(w);
      }
      CollectingSink sink;
      Writer streamed(sink, Layout::pretty);
      write(streamed);
      ASSERT_TRUE(streamed.finish().ok());
      EXPECT_EQ(sink.text, in_string) << length << " of " << static_cast<int>(fill);
      EXPECT_GT(sink.pieces, 1) << length;

      auto back = from_json<std::map<std::string, std::vector<std::string>>>(in_string);
      ASSERT_TRUE(back.ok()) << length;
      ASSERT_EQ(back->size(), 1u);
      EXPECT_EQ(back->begin()->first, text);
      EXPECT_EQ(back->begin()->second, std::vector<std::string>(12, text));
    }
  }
}

}  // namespace
}  // namespace planner::json
