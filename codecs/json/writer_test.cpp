#include "codecs/json/writer.h"

#include <gtest/gtest.h>

#include <optional>
#include <type_traits>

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

// Clean text is skipped sixteen, then eight bytes at a time; a byte that needs escaping must
// be found at every position of such blocks and of the tail after them.
TEST(JsonWriterTest, QuotingEscapesEachByteWhereverItStands) {
  struct Byte {
    char byte;
    std::string written;
  };
  const Byte bytes[] = {{'\0', "\\u0000"}, {'\x1f', "\\u001f"}, {'\n', "\\n"},    {'"', "\\\""},
                        {'\\', "\\\\"},    {' ', " "},          {'\x7f', "\x7f"}, {'\x80', "\x80"},
                        {'\xff', "\xff"},  {'!', "!"},          {'#', "#"},       {'[', "["}};
  for (const Byte& b : bytes) {
    for (std::size_t length : {1u, 7u, 8u, 9u, 15u, 16u, 17u, 21u, 23u, 24u, 25u, 31u, 32u, 33u, 40u, 47u, 48u}) {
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
  // A stop in each of two sixteen-byte blocks, and two in one block.
  for (std::size_t first = 0; first < 16; ++first) {
    for (std::size_t second = first + 1; second < 40; second += 3) {
      std::string text(40, 'b');
      text[first] = '\n';
      text[second] = '"';
      std::string expected =
          text.substr(0, first) + "\\n" + text.substr(first + 1, second - first - 1) + "\\\"" + text.substr(second + 1);
      std::string out;
      append_quoted(out, text);
      EXPECT_EQ(out, "\"" + expected + "\"") << first << " and " << second;
    }
  }
  // Several in one block, and one right after a byte at or above 0x80.
  std::string out;
  append_quoted(out, "\xc3\xa9\"\t\\abcd\xe2\x80\x94\x01xyz");
  EXPECT_EQ(out, "\"\xc3\xa9\\\"\\t\\\\abcd\xe2\x80\x94\\u0001xyz\"");
}

// Each kind of escape, alone and among plain text, in short texts and in texts that run past
// an eight-byte block; bytes at or above 0x80 (UTF-8 or not) and '/' and DEL pass as they are.
TEST(JsonWriterTest, TextsNeedingEachKindOfEscape) {
  struct Case {
    std::string text;
    std::string written;
  };
  const Case cases[] = {
      {"", R"("")"},
      {"\"", R"("\"")"},
      {"\\", R"("\\")"},
      {"\b\f\n\r\t", R"("\b\f\n\r\t")"},
      {std::string(1, '\0'), R"("\u0000")"},
      {"\x01\x07\x0b\x0e\x1b\x1f", R"("\u0001\u0007\u000b\u000e\u001b\u001f")"},
      {"/\x7f", "\"/\x7f\""},
      {"é — 😀", "\"é — 😀\""},
      {"Задача\n\"в кавычках\"\t\\", R"("Задача\n\"в кавычках\"\t\\")"},
      {"plain text of more than eight bytes", R"("plain text of more than eight bytes")"},
      {"abcdefgh\"ijklmnop\\qrstuvwx\n", R"("abcdefgh\"ijklmnop\\qrstuvwx\n")"},
      {"\n\n\n\n\n\n\n\n\n", R"("\n\n\n\n\n\n\n\n\n")"},
      {"😀😀😀\x01😀😀😀", "\"😀😀😀\\u0001😀😀😀\""},
      {std::string("x\0y", 3) + "abcdefghij", R"("x\u0000yabcdefghij")"},
  };
  for (const Case& c : cases) {
    std::string out;
    append_quoted(out, c.text);
    EXPECT_EQ(out, c.written) << c.text;
    auto back = from_json<std::string>(out);
    ASSERT_TRUE(back.ok()) << c.written;
    EXPECT_EQ(*back, c.text);
  }
  // The writer does not judge UTF-8: bytes that are not (which the reader refuses) pass too.
  std::string out;
  append_quoted(out, "\xff\xfe\x80");
  EXPECT_EQ(out, "\"\xff\xfe\x80\"");
}

// Every byte value, spelled the way the format has it, amid plain text at each offset of a
// block.
TEST(JsonWriterTest, EveryByteValueIsWrittenInItsOneForm) {
  const auto form = [](unsigned char c) -> std::string {
    switch (c) {
      case '"':
        return "\\\"";
      case '\\':
        return "\\\\";
      case '\b':
        return "\\b";
      case '\f':
        return "\\f";
      case '\n':
        return "\\n";
      case '\r':
        return "\\r";
      case '\t':
        return "\\t";
      default:
        break;
    }
    if (c >= 0x20) return std::string(1, static_cast<char>(c));
    static constexpr char kHex[] = "0123456789abcdef";
    return std::string("\\u00") + kHex[c >> 4] + kHex[c & 0xF];
  };
  for (int c = 0; c < 256; ++c) {
    const auto byte = static_cast<unsigned char>(c);
    for (std::size_t before : {0u, 3u, 8u, 13u}) {
      const std::string text = std::string(before, 'p') + static_cast<char>(byte) + "tail-of-it";
      std::string out;
      append_quoted(out, text);
      EXPECT_EQ(out, "\"" + std::string(before, 'p') + form(byte) + "tail-of-it\"") << c << " after " << before;
    }
  }
}

// A key known when the program is built and the same key given as text are written alike,
// at every depth, in both layouts, within the buffer and past its end.
TEST(JsonWriterTest, KnownKeysAndTextKeysAreWrittenAlike) {
  for (const Layout layout : {Layout::pretty, Layout::compact}) {
    const auto write = [&](bool known) {
      std::string out;
      Writer w(out, layout);
      w.begin_object();
      for (int depth = 0; depth < 40; ++depth) {
        for (int member = 0; member < 1200; ++member) {
          if (known)
            w.key("repeat_after_completion");
          else
            w.key(std::string("repeat_after_completion"));
          w.unsigned_integer(static_cast<std::uint64_t>(member));
        }
        if (known)
          w.key("nested");
        else
          w.key(std::string_view("nested"));
        w.begin_object();
      }
      for (int depth = 0; depth < 40; ++depth) w.end_object();
      w.end_object();
      return out;
    };
    const std::string known = write(true);
    EXPECT_EQ(known, write(false));
    EXPECT_GT(known.size(), 65536u);
    if (layout == Layout::pretty) {
      // The innermost members are indented by two spaces for each of the 40 objects around
      // them: more than one fixed copy of spaces holds.
      EXPECT_NE(known.find("\n" + std::string(80, ' ') + "\"repeat_after_completion\": 0,\n"), std::string::npos);
      EXPECT_EQ(known.find("\n" + std::string(82, ' ') + "\""), std::string::npos);
    }
    auto back = from_json<Value>(known);
    ASSERT_TRUE(back.ok());
  }
}

// Containers nested past the 64 whose flags the writer keeps in one word, past the depth
// it indents inline, and past the fixed copy of spaces: each closes onto its own line, a
// separator where the one around it had an element before.
TEST(JsonWriterTest, DeeplyNestedContainersKeepEachLevelsSeparators) {
  constexpr int kDepth = 150;
  for (const Layout layout : {Layout::pretty, Layout::compact}) {
    std::string out;
    Writer w(out, layout);
    std::string expected;
    const auto line = [&](int depth) {
      if (layout == Layout::pretty) expected += "\n" + std::string(static_cast<std::size_t>(depth) * 2, ' ');
    };
    for (int depth = 0; depth < kDepth; ++depth) {
      // Every third level opens inside an object, the others in an array after one element;
      // the odd levels then have an element before the next is opened.
      if (depth % 3 == 0) {
        w.begin_object();
        expected += "{";
        if (depth % 2 == 1) {
          w.key("n");
          w.unsigned_integer(static_cast<std::uint64_t>(depth));
          line(depth + 1);
          expected += "\"n\":" + std::string(layout == Layout::pretty ? " " : "") + std::to_string(depth) + ",";
        }
        line(depth + 1);
        w.key("in");
        expected += "\"in\":" + std::string(layout == Layout::pretty ? " " : "");
      } else {
        w.begin_array();
        expected += "[";
        if (depth % 2 == 1) {
          w.boolean(true);
          line(depth + 1);
          expected += "true,";
        }
        line(depth + 1);
      }
    }
    w.null();
    expected += "null";
    for (int depth = kDepth - 1; depth >= 0; --depth) {
      line(depth);
      if (depth % 3 == 0) {
        w.end_object();
        expected += "}";
      } else {
        w.end_array();
        expected += "]";
      }
    }
    EXPECT_EQ(out, expected) << (layout == Layout::pretty ? "pretty" : "compact");
  }
}

// Record members written whole (key and value with one check for room) come out as the key
// followed by the value does, for each kind of formatted value, at every depth of the inline
// indentation and past it, in both layouts, and across the end of the buffer.
TEST(JsonWriterTest, MembersWrittenWholeMatchKeyThenValue) {
  const std::string escaped = "line\n\"quoted\" \\ tab\t and more than sixteen";
  const std::string too_long(Writer::kQuotedInline + 1, 'x');
  const std::optional<Date> date = Date::from_ymd(2026, 1, 5);
  const std::optional<TimeOfDay> time = TimeOfDay::hms(8, 0, 0);
  const std::optional<std::uint64_t> none;
  for (const Layout layout : {Layout::pretty, Layout::compact}) {
    const auto write = [&](bool whole) {
      std::string out;
      Writer w(out, layout);
      const auto member = [&](const KeyName& name, const auto& value) {
        using T = std::remove_cvref_t<decltype(value)>;
        if (whole) {
          write_member<Codec<T>>(w, name, value);
        } else {
          w.key(name);
          Codec<T>::write(w, value);
        }
      };
      w.begin_object();
      for (int depth = 0; depth < 24; ++depth) {
        for (int round = 0; round < 60; ++round) {
          member("id", static_cast<std::uint64_t>(round) * 1000003u);
          member("small", static_cast<std::uint8_t>(round));
          member("flag", round % 2 == 0);
          member("title", escaped);
          member("long", too_long);
          member("date", date);
          member("time", time);
          member("none", none);
          member("some", std::optional<std::uint32_t>(static_cast<std::uint32_t>(round)));
        }
        w.key("nested");
        w.begin_object();
      }
      for (int depth = 0; depth <= 24; ++depth) w.end_object();
      return out;
    };
    const std::string whole = write(true);
    EXPECT_EQ(whole, write(false));
    EXPECT_GT(whole.size(), 65536u * 2);
    auto back = from_json<Value>(whole);
    ASSERT_TRUE(back.ok());
  }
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

// Long texts are escaped in pieces: whatever the cut, through a string, a sink and
// append_quoted, each comes out as its bytes escaped one by one, after a first value that
// leaves the buffer part full.
TEST(JsonWriterTest, LongTextsEscapedInPiecesComeOutAsEachByteEscaped) {
  const auto escaped = [](std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
      std::string one;
      append_quoted(one, std::string_view(&c, 1));
      out += one.substr(1, one.size() - 2);
    }
    return out + "\"";
  };
  for (std::size_t length : {10923u, 65537u, 65536u * 3 + 7, (1u << 20) + 3}) {
    for (std::size_t stride : {1u, 7u, 4099u}) {
      std::string text;
      text.reserve(length);
      // Plain text, with a byte that needs escaping (of either form) every `stride` bytes.
      for (std::size_t i = 0; i < length; ++i) {
        const char* const kinds = "\n\"\x01\\\xd0";
        text += i % stride == 0 ? kinds[(i / stride) % 5] : static_cast<char>('a' + i % 26);
      }
      const std::string expected = "[\"" + std::string(5000, 'p') + "\"," + escaped(text) + "]";
      const auto write = [&](Writer& w) {
        w.begin_array();
        w.string(std::string(5000, 'p'));
        w.string(text);
        w.end_array();
      };
      std::string in_string;
      {
        Writer w(in_string, Layout::compact);
        write(w);
      }
      EXPECT_EQ(in_string, expected) << length << " every " << stride;
      CollectingSink sink;
      Writer streamed(sink, Layout::compact);
      write(streamed);
      ASSERT_TRUE(streamed.finish().ok());
      EXPECT_EQ(sink.text, expected) << length << " every " << stride;
      std::string appended = "[";
      append_quoted(appended, std::string(5000, 'p'));
      appended += ',';
      append_quoted(appended, text);
      EXPECT_EQ(appended + "]", expected) << length << " every " << stride;
    }
  }
}

}  // namespace
}  // namespace planner::json
