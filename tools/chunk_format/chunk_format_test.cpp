// The editor writes chunk files and play requests that the game reads; each
// program spells the keys and file names in its own header. These tests hold
// the two headers against each other and against the sample chunk files, so
// that a key spelled differently on either side fails here.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "editor/common/chunk_format.h"
#include "game/core/chunk_format.h"

namespace {

namespace editor = morvick::chunkformat;
namespace game = chunkformat;

// The kinds are two enums of the same names; compared by their position.
int kindNumber(editor::ValueKind k) { return static_cast<int>(k); }
int kindNumber(game::ValueKind k) { return static_cast<int>(k); }

void expectSame(const editor::Key& editor, const game::Key& game, const char* member) {
  EXPECT_STREQ(editor.name, game.name) << member;
  EXPECT_EQ(kindNumber(editor.kind), kindNumber(game.kind)) << member;
}

TEST(ChunkFormatKeys, TheHeaderRecordIsSpelledAlikeInBothPrograms) {
#define SAME(member) expectSame(editor::kHeader.member, game::kHeader.member, #member)
  SAME(theme);
  SAME(phase);
  SAME(name);
  SAME(chunkHeight);
  SAME(chunkWidth);
  SAME(yEnter);
  SAME(xEnter);
  SAME(yExit);
  SAME(xExit);
  SAME(difficulty);
  SAME(author);
  SAME(authorIcon);
  SAME(upwind);
#undef SAME
  // A key added to one record only changes its size.
  EXPECT_EQ(sizeof(editor::HeaderRecord), sizeof(game::HeaderRecord));
}

TEST(ChunkFormatKeys, TheEntryRecordIsSpelledAlikeInBothPrograms) {
#define SAME(member) expectSame(editor::kEntry.member, game::kEntry.member, #member)
  SAME(id);
  SAME(x);
  SAME(y);
  SAME(cat);
  SAME(tc);
  SAME(tX);
  SAME(tY);
  SAME(tXY);
  SAME(inst);
  SAME(coll);
  SAME(hidden);
  SAME(tPiece);
  SAME(type);
  SAME(alt);
  SAME(width);
  SAME(height);
  SAME(distance);
  SAME(movesRight);
  SAME(movesDown);
  SAME(moveAngle);
  SAME(speed);
  SAME(period);
  SAME(rotationSpeed);
  SAME(offset);
  SAME(number);
  SAME(clockwise);
  SAME(direction);
  SAME(platforms);
  SAME(bonusTeleporter);
  SAME(path);
  SAME(peak);
#undef SAME
  EXPECT_EQ(sizeof(editor::EntryRecord), sizeof(game::EntryRecord));
}

TEST(ChunkFormatKeys, TheCategoryAndCollisionLettersAreSpelledAlikeInBothPrograms) {
  struct Case {
    const char* member;
    const char* editor;
    const char* game;
  };
  const Case categories[] = {
      {"tile", editor::kCategory.tile, game::kCategory.tile},
      {"back", editor::kCategory.back, game::kCategory.back},
      {"middle", editor::kCategory.middle, game::kCategory.middle},
      {"front", editor::kCategory.front, game::kCategory.front},
      {"enemy", editor::kCategory.enemy, game::kCategory.enemy},
      {"object", editor::kCategory.object, game::kCategory.object},
  };
  const Case collisions[] = {
      {"solid", editor::kCollision.solid, game::kCollision.solid},
      {"dropThrough", editor::kCollision.dropThrough, game::kCollision.dropThrough},
      {"spikes", editor::kCollision.spikes, game::kCollision.spikes},
      {"slopeLeft", editor::kCollision.slopeLeft, game::kCollision.slopeLeft},
      {"slopeRight", editor::kCollision.slopeRight, game::kCollision.slopeRight},
      {"slopeUpLeft", editor::kCollision.slopeUpLeft, game::kCollision.slopeUpLeft},
      {"slopeUpRight", editor::kCollision.slopeUpRight, game::kCollision.slopeUpRight},
  };
  // Within each set no two members share a letter, or the reader could not
  // tell them apart.
  const auto expectAlikeAndDistinct = [](const auto& cases) {
    std::set<std::string_view> seen;
    for (const Case& c : cases) {
      EXPECT_STREQ(c.editor, c.game) << c.member;
      EXPECT_TRUE(seen.insert(c.game).second) << c.member << " repeats " << c.game;
    }
  };
  expectAlikeAndDistinct(categories);
  expectAlikeAndDistinct(collisions);
  // A letter added to one set only changes its size.
  EXPECT_EQ(sizeof(editor::CategoryLetters), sizeof(game::CategoryLetters));
  EXPECT_EQ(sizeof(editor::CollisionLetters), sizeof(game::CollisionLetters));
  // The tables above name every member.
  EXPECT_EQ(std::size(categories) * sizeof(const char*), sizeof(game::CategoryLetters));
  EXPECT_EQ(std::size(collisions) * sizeof(const char*), sizeof(game::CollisionLetters));
}

// The lists the checks walk hold every member of their record: as many keys
// as the record has members, each a member, none twice.
template <typename Record, typename Key, std::size_t N>
void expectListsRecord(const Key (&list)[N], const char* what) {
  EXPECT_EQ(sizeof(Record), N * sizeof(Key)) << what << " misses a member of its record";
  std::set<std::string_view> listed;
  for (const Key& k : list)
    EXPECT_TRUE(listed.insert(k.name).second) << what << " lists " << k.name << " twice";
}

TEST(ChunkFormatKeys, EachProgramsKeyListsHoldTheirWholeRecord) {
  expectListsRecord<editor::HeaderRecord>(editor::kHeaderKeys, "the editor's header keys");
  expectListsRecord<game::HeaderRecord>(game::kHeaderKeys, "the game's header keys");
  expectListsRecord<editor::EntryRecord>(editor::kEntryKeys, "the editor's entry keys");
  expectListsRecord<game::EntryRecord>(game::kEntryKeys, "the game's entry keys");
  expectListsRecord<game::GameOnlyKeys>(game::kGameOnlyKeys, "the game's own keys");
}

TEST(ChunkFormatKeys, KeysTheGameAloneReadsAreNoKeyOfTheEditor) {
  // A key the game reads under its own list must not be one the editor
  // writes with a meaning of its own.
  std::set<std::string_view> editorKeys;
  for (const auto& k : editor::kHeaderKeys) editorKeys.insert(k.name);
  for (const auto& k : editor::kEntryKeys) editorKeys.insert(k.name);
  for (const auto& k : game::kGameOnlyKeys) EXPECT_FALSE(editorKeys.contains(k.name)) << k.name;
}

std::string joined(std::string_view a, std::string_view b) { return std::string(a) + "/" + std::string(b); }

TEST(ChunkFormatLink, BothProgramsNameTheSameFilesAndWords) {
  // The editor names its files from its data folder, the game from the local
  // application data folder that holds it.
  const std::string editorFolder = "/" + std::string(game::kEditorDataFolder) + "/";
  struct Case {
    const char* what;
    std::string_view game;
    const char* editor;
  };
  const Case files[] = {
      {"play request", game::kPlayRequest, editor::kPlayRequestFile},
      {"online play request", game::kPlayRequestOnline, editor::kOnlinePlayRequestFile},
      {"played-chunk report", game::kChunkPlayedReport, editor::kChunkPlayedFile},
      {"mute request", game::kEditorMuteRequest, editor::kMuteRequestFile},
      {"unmute request", game::kEditorUnmuteRequest, editor::kUnmuteRequestFile},
  };
  for (const Case& c : files) EXPECT_EQ(c.game, editorFolder + c.editor) << c.what;
  // The answers sit beside the request in the communication folder.
  EXPECT_EQ(game::kCommunicationFolder, editor::kCommunicationFolder);
  EXPECT_EQ(joined(game::kCommunicationFolder, game::kPlayAnswerName), editor::kPlayAnswerFile);
  EXPECT_EQ(joined(game::kCommunicationFolder, game::kPlayAnswerOnlineName), editor::kOnlinePlayAnswerFile);
  EXPECT_TRUE(game::kPlayRequest.starts_with(editorFolder + std::string(game::kCommunicationFolder) + "/"));
  struct Word {
    const char* what;
    std::string_view game, editor;
  };
  const Word words[] = {{"loaded", game::kAnswerLoaded, editor::kAnswerLoaded},
                        {"not found", game::kAnswerNotFound, editor::kAnswerNotFound},
                        {"copy failed", game::kAnswerCopyFailed, editor::kAnswerCopyFailed},
                        {"completed", game::kPlayedCompleted, editor::kPlayedCompleted},
                        {"quit", game::kPlayedQuit, editor::kPlayedQuit}};
  for (const Word& w : words) {
    EXPECT_EQ(w.game, w.editor) << w.what;
    EXPECT_FALSE(w.game.empty()) << w.what;  // "" is the editor's time-out
  }
}

// The sample chunk files, written in the editor's exact form.
std::vector<std::filesystem::path> sampleChunks() {
  std::vector<std::filesystem::path> files;
  for (const auto& f :
       std::filesystem::directory_iterator(std::filesystem::path(ZARN_SOURCE_DIR) / "testdata" / "chunks"))
    if (f.path().extension() == ".zrlv") files.push_back(f.path());
  std::sort(files.begin(), files.end());
  return files;
}

bool holdsKind(const rapidjson::Value& v, game::ValueKind kind) {
  switch (kind) {
    case game::ValueKind::Number: return v.IsNumber();
    case game::ValueKind::Text: return v.IsString();
    case game::ValueKind::Map: return v.IsObject();
    case game::ValueKind::List: return v.IsArray();
  }
  return false;
}

template <std::size_t N>
const game::Key* keyNamed(const game::Key (&keys)[N], std::string_view name) {
  for (const game::Key& k : keys)
    if (name == k.name) return &k;
  return nullptr;
}

TEST(ChunkFormatSamples, EveryKeyOfEverySampleIsAKeyOfTheFormatWithItsKind) {
  const auto files = sampleChunks();
  ASSERT_GE(files.size(), 7u);
  std::set<std::string> headerKeysSeen, entryKeysSeen;
  const std::set<std::string_view> categoryLetters{game::kCategory.tile,   game::kCategory.back,
                                                   game::kCategory.middle, game::kCategory.front,
                                                   game::kCategory.enemy,  game::kCategory.object};
  const std::set<std::string_view> collisionLetters{
      game::kCollision.solid,       game::kCollision.dropThrough, game::kCollision.spikes,
      game::kCollision.slopeLeft,   game::kCollision.slopeRight,  game::kCollision.slopeUpLeft,
      game::kCollision.slopeUpRight};
  for (const auto& path : files) {
    SCOPED_TRACE(path.filename().string());
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    rapidjson::Document document;
    document.Parse(text.data(), text.size());
    ASSERT_FALSE(document.HasParseError());
    // The editor's document: one key, the list of the header and the entries.
    ASSERT_TRUE(document.IsObject());
    ASSERT_EQ(document.MemberCount(), 1u);
    ASSERT_STREQ(document.MemberBegin()->name.GetString(), editor::kDocumentKey);
    const rapidjson::Value& list = document.MemberBegin()->value;
    ASSERT_TRUE(list.IsArray());
    ASSERT_GE(list.Size(), 1u);
    const rapidjson::Value& header = list[0];
    ASSERT_TRUE(header.IsObject());
    for (const auto& m : header.GetObject()) {
      const std::string name = m.name.GetString();
      const game::Key* key = keyNamed(game::kHeaderKeys, name);
      ASSERT_NE(key, nullptr) << "header key " << name;
      EXPECT_TRUE(holdsKind(m.value, key->kind)) << "header key " << name;
      headerKeysSeen.insert(name);
    }
    // Every header names every key but the wind, which only some phases have.
    for (const game::Key& k : game::kHeaderKeys) {
      if (std::string_view(k.name) == game::kHeader.upwind.name) continue;
      EXPECT_TRUE(header.HasMember(k.name)) << k.name;
    }
    for (rapidjson::SizeType i = 1; i < list.Size(); ++i) {
      ASSERT_TRUE(list[i].IsObject());
      EXPECT_TRUE(list[i].HasMember(game::kEntry.id.name)) << "entry " << i;
      EXPECT_TRUE(list[i].HasMember(game::kEntry.cat.name)) << "entry " << i;
      // Its category and collision are letters of the format.
      if (const auto cat = list[i].FindMember(game::kEntry.cat.name); cat != list[i].MemberEnd()) {
        EXPECT_TRUE(cat->value.IsString() && categoryLetters.contains(cat->value.GetString()))
            << "entry " << i;
      }
      if (const auto coll = list[i].FindMember(game::kEntry.coll.name); coll != list[i].MemberEnd()) {
        EXPECT_TRUE(coll->value.IsString() && (coll->value.GetStringLength() == 0 ||
                                               collisionLetters.contains(coll->value.GetString())))
            << "entry " << i;
      }
      for (const auto& m : list[i].GetObject()) {
        const std::string name = m.name.GetString();
        const game::Key* key = keyNamed(game::kEntryKeys, name);
        ASSERT_NE(key, nullptr) << "entry " << i << " key " << name;
        EXPECT_TRUE(holdsKind(m.value, key->kind)) << "entry " << i << " key " << name;
        entryKeysSeen.insert(name);
      }
    }
  }
  // The samples use every key of the header, and the keys of the entries that
  // the writer makes (the tile list is only read, from older files).
  EXPECT_EQ(headerKeysSeen.size(), std::size(game::kHeaderKeys));
  for (const game::Key& k : game::kEntryKeys) {
    if (std::string_view(k.name) == game::kEntry.inst.name) continue;
    EXPECT_TRUE(entryKeysSeen.contains(k.name)) << k.name;
  }
}

}  // namespace
