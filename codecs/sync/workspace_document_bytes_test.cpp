// workspace.json of a large plan, byte for byte: the file format must never change, so the
// document's size and checksum are pinned, through a byte buffer and through a streaming
// sink, pretty and compact, and what is written reads back as the same document.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "bench/tools/large_plan.h"
#include "codecs/json/source.h"
#include "codecs/json/writer.h"
#include "codecs/sync/workspace_document_json.h"

namespace planner::sync_json {
namespace {

// FNV-1a, 64 bits.
std::uint64_t checksum(std::string_view bytes) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (const char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ULL;
  }
  return hash;
}

// Every ASCII byte, the control bytes among them, and UTF-8 of two, three and four bytes.
std::string every_kind_of_text() {
  std::string text;
  for (int c = 0; c < 0x80; ++c) text.push_back(static_cast<char>(c));
  return text + "é ж — 😀 /\\\"";
}

// The benchmarks' generated plan of 1,000 tasks, with texts holding every byte that needs
// escaping, a description longer than the writer's 64 KiB buffer, and synchronisation keys.
WorkspaceDocument large_document() {
  WorkspaceDocument document{bench::large_plan(1000), {}};
  Plan& plan = document.plan;
  const std::string text = every_kind_of_text();
  plan.tasks[3].title = text;
  plan.tasks[4].tags.push_back(text);
  plan.tasks[5].checklist.push_back({text, true});
  plan.projects[2].name = text;
  std::string longest;
  while (longest.size() < 70'000) longest += text + std::string(97, 'x');
  plan.tasks[6].description = longest;
  document.sync.atomic_sync_since_creation = true;
  document.sync.verified_sync_origins = {"https://sync.example/", "https://другой.example/\"q\""};
  return document;
}

struct Expected {
  json::Layout layout;
  std::size_t size;
  std::uint64_t checksum;
};

TEST(WorkspaceDocumentBytesTest, LargeDocumentIsWrittenExactlyAsBefore) {
  const WorkspaceDocument document = large_document();
  const Expected expected[] = {
      {json::Layout::pretty, 1'332'503, 15930045292055226158ULL},
      {json::Layout::compact, 878'739, 9637838077862721674ULL},
  };
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.layout == json::Layout::pretty ? "pretty" : "compact");
    std::string bytes;
    {
      json::Writer w(bytes, e.layout);
      write_workspace_document(w, document);
    }
    json::StringSink sink;
    json::Writer streamed(sink, e.layout);
    write_workspace_document(streamed, document);
    ASSERT_TRUE(streamed.finish().ok());
    EXPECT_EQ(sink.text, bytes);
    EXPECT_EQ(bytes.size(), e.size);
    EXPECT_EQ(checksum(bytes), e.checksum);

    json::MemorySource plan_pass(bytes);
    json::MemorySource sync_pass(bytes);
    auto back = read_workspace_document(plan_pass, sync_pass);
    ASSERT_TRUE(back.ok()) << back.error().display();
    EXPECT_EQ(back.value(), document);
    // Written again, what was read gives the same bytes.
    std::string again;
    {
      json::Writer w(again, e.layout);
      write_workspace_document(w, back.value());
    }
    EXPECT_EQ(again, bytes);
  }
}

}  // namespace
}  // namespace planner::sync_json
