/*
 * Checks the built-in conversation table, the timing of the reveal and the close, and the geometry
 * of the box. The table tests build the lines without a window or textures, while the Dialogue
 * fixture writes small pictures into a test folder, runs the full init and drives the clock by
 * hand through frame(). The table, the dialogue state, the box and the clock are globals shared by
 * the whole process, so each test clears what it reads before it starts.
 */
#include "game/hud/dialogue.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "game/core/game_globals.h"
#include "game/hud/test_support.h"
#include "game/render/draw_state.h"

namespace {

using hud_testing::HudFolder;
using hud_testing::meshBounds;

// Takes the corners as left, top, right, bottom in screen pixels.
void expectBounds(const Mesh* mesh, float x0, float y0, float x1, float y1) {
  const auto b = meshBounds(mesh);
  EXPECT_FLOAT_EQ(b.x0, x0);
  EXPECT_FLOAT_EQ(b.y0, y0);
  EXPECT_FLOAT_EQ(b.x1, x1);
  EXPECT_FLOAT_EQ(b.y1, y1);
}

// The table built afresh, and the conversation state cleared.
void freshTable() {
  // Building appends, so lines left by an earlier test would double the counts checked below.
  for (auto& c : conversationTable.dialogueConversations) c.clear();
  buildDialogueTable();
  // DialogueBox::init is not run here, so the indexes that the checks read through each line's
  // speaker pointer are set by hand.
  for (int i = 0; i < kDialogueSpeakers; ++i)
    conversationTable.dialogueSpeakers[static_cast<std::size_t>(i)].index = i;
  dialogueState = {};
  dialogueBox.closing = false;
  dialogueBox.lineComplete = false;
}

TEST(DialogueTable, SlotsSpeakersAndCounts) {
  freshTable();
  struct Slot {
    int player, boss, second, lines;
    bool encounter;
  };
  // slot -> player character, boss, the Gorilla's partner (-1 none), lines, kind
  const std::map<int, Slot> expected = {
      {4, {0, 4, -1, 14, true}},   {5, {0, 4, -1, 6, false}},   {8, {0, 5, -1, 11, true}},
      {9, {0, 5, -1, 6, false}},   {10, {0, 7, 8, 17, true}},   {11, {0, 7, -1, 8, false}},
      {12, {0, 6, -1, 11, true}},  {13, {0, 6, -1, 3, false}},  {14, {0, 10, -1, 17, true}},
      {15, {0, 10, -1, 5, false}}, {16, {0, 9, -1, 23, true}},  {17, {0, 9, -1, 7, false}},
      {18, {0, 12, -1, 21, true}}, {19, {0, 12, -1, 5, false}}, {20, {0, 11, -1, 17, true}},
      {21, {0, 11, -1, 6, false}}, {25, {1, 4, -1, 12, true}},  {26, {1, 4, -1, 4, false}},
      {29, {1, 5, -1, 19, true}},  {30, {1, 5, -1, 5, false}},  {31, {1, 7, 8, 13, true}},
      {32, {1, 7, -1, 5, false}},  {33, {1, 6, -1, 8, true}},   {34, {1, 6, -1, 3, false}},
      {35, {1, 10, -1, 14, true}}, {36, {1, 10, -1, 4, false}}, {37, {1, 9, -1, 12, true}},
      {38, {1, 9, -1, 4, false}},  {39, {1, 12, -1, 14, true}}, {40, {1, 12, -1, 5, false}},
      {41, {1, 11, -1, 11, true}}, {42, {1, 11, -1, 4, false}},
  };
  std::size_t total = 0;
  for (int slot = 0; slot < kDialogueSlots; ++slot) {
    const auto& lines = conversationTable.dialogueConversations[static_cast<std::size_t>(slot)];
    total += lines.size();
    const auto it = expected.find(slot);
    // Slots that the table does not name have to be empty, which catches lines filed under a wrong
    // slot.
    if (it == expected.end()) {
      EXPECT_TRUE(lines.empty()) << "slot " << slot;
      continue;
    }
    const Slot& e = it->second;
    // Has to stop the test on a mismatch, since lines.front() below would be undefined on an empty
    // slot.
    ASSERT_EQ(static_cast<int>(lines.size()), e.lines) << "slot " << slot;
    std::set<int> speakers;
    for (const DialogueLine& l : lines) {
      ASSERT_NE(l.speaker, nullptr);
      speakers.insert(l.speaker->index);
      EXPECT_FALSE(l.text.empty());
      EXPECT_LE(l.text.size(), 93u) << l.text;
    }
    std::set<int> want = {e.player, e.boss};
    if (e.second >= 0) want.insert(e.second);
    // Equality of the sets means that each named speaker has at least one line and nobody else
    // speaks.
    EXPECT_EQ(speakers, want) << "slot " << slot;
    if (e.encounter) {
      EXPECT_EQ(lines.front().speaker->index, e.boss) << "slot " << slot;
    }
  }
  // 177 lines in slots 4 to 21 and 137 in slots 25 to 42.
  EXPECT_EQ(total, 314u);
  EXPECT_EQ(conversationTable.dialogueConversations[4].front().text, "Hullo. I'm here to roll!");
  EXPECT_EQ(conversationTable.dialogueConversations[25].front().text, "Hullo. I'm here to roll!");
  EXPECT_EQ(conversationTable.dialogueConversations[10].front().text, "HALT, CHILD.");
  EXPECT_EQ(conversationTable.dialogueConversations[31].front().text, "HALT, CHILD.");
  EXPECT_EQ(conversationTable.dialogueConversations[20].front().text, "Ah! You have come.");
  EXPECT_EQ(conversationTable.dialogueConversations[41].front().text, "Ah! You have come.");
}

class Dialogue : public ::testing::Test {
 protected:
  void SetUp() override {
    // The pictures have to be in the folder before init asks for them. Speakers 2 and 3 have no
    // portrait, so eleven names cover the thirteen speakers.
    for (const char* name :
         {"Zidi", "Ruz", "Rollster", "Turret", "Lotus", "Gorilla", "G2", "Penguin", "Spider", "Kur", "Bat"})
      writePicture(std::string("img/UI/bp/") + name + ".dds");
    writePicture("img/UI/dialog.dds");
    // Comes before init, which builds the table by appending to these slots.
    for (auto& c : conversationTable.dialogueConversations) c.clear();
    dialogueState = {};
    dialogueBox.closing = dialogueBox.lineComplete = false;
    // The box's texts stay from an earlier conversation of the process.
    dialogueBox.leftText.clear(), dialogueBox.rightText.clear();
    dialogueState.dialogueRevealed.clear();
    dialogueBox.init();
    hud.drain();
    gameClocks.realClock = 1000;
  }
  void writePicture(const std::string& path) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    hud.folder.write(path, render_testing::solidDds(8, 90, 90, 90));
  }
  void TearDown() override {
    dialogueBox.release();
    // The built-in table leaves slot 44 empty, so the tests fill it with lines of their own and
    // empty it again here.
    conversationTable.dialogueConversations[44].clear();
    dialogueState = {};
    gameClocks.realClock = 0;
  }
  // One frame of the frame loop's dialogue steps; the blip it plays, 0 none.
  struct Frame {
    int blip = 0;
    bool playPage = false;
  };
  // Moves the clock first, then reveals, then steps. The blip is read before dialogueStep, so it
  // belongs to the line that was just revealed. Without an active dialogue the time still passes
  // but nothing else happens.
  Frame frame(double ms) {
    gameClocks.realClock += ms;
    Frame f;
    if (!dialogueState.dialogueActive) return f;
    if (advanceDialogueText()) f.blip = dialogueBlipSound();
    f.playPage = dialogueStep();
    return f;
  }
  HudFolder hud{1920, 1080};
};

TEST_F(Dialogue, OneCharacterPer50MsAndOneBlipAFrame) {
  startConversation(4);  // Rollster first, voice 2
  EXPECT_TRUE(dialogueState.dialogueActive);
  EXPECT_EQ(frame(49).blip, 0);
  // 50 ms in all make the first character; the blip is 294 plus voice 2.
  EXPECT_EQ(frame(1).blip, 296);
  EXPECT_EQ(dialogueState.dialogueRevealed, "H");
  EXPECT_EQ(dialogueBox.rightText, "H");
  EXPECT_EQ(dialogueBox.rightColour, textColour(225, 17, 16));
  EXPECT_EQ(frame(40).blip, 0);  // 90 ms: still one
  // A long pause reveals several at once and blips once.
  EXPECT_EQ(frame(260).blip, 296);
  // 49 + 1 + 40 + 260 = 350 ms, which makes seven characters, the space included.
  EXPECT_EQ(dialogueState.dialogueRevealed, "Hullo. ");
  EXPECT_FALSE(dialogueBox.lineComplete);
  // The rest of the line, then nothing more.
  EXPECT_EQ(frame(5000).blip, 296);
  // The line has 24 characters and would need 1200 ms; the count of 107 reached here is cut to the
  // text's end.
  EXPECT_EQ(dialogueState.dialogueRevealed, "Hullo. I'm here to roll!");
  EXPECT_TRUE(dialogueBox.lineComplete);
  EXPECT_EQ(dialogueBox.lineCompleteChangedAt, gameClocks.realClock);
  EXPECT_EQ(frame(5000).blip, 0);
  // The next line is Zidi's, on the left, voice 8.
  advanceConversationLine();
  EXPECT_TRUE(dialogueBox.lineComplete);  // unchanged until the next reveal
  EXPECT_EQ(frame(50).blip, 302);
  EXPECT_EQ(dialogueBox.leftText, "R");
  EXPECT_EQ(dialogueBox.leftColour, textColour(124, 247, 255));
  EXPECT_FALSE(dialogueBox.lineComplete);
  // A reveal replaces the text on the speaker's own side, so the boss's last line stays beside the
  // answer.
  EXPECT_EQ(dialogueBox.rightText, "Hullo. I'm here to roll!");
}

TEST_F(Dialogue, AnEmptyLineIsNeverRevealed) {
  conversationTable.dialogueConversations[44] = {{&conversationTable.dialogueSpeakers[5], ""},
                                                 {&conversationTable.dialogueSpeakers[1], "ok"}};
  startConversation(44);
  // Zero characters revealed is not below a length of zero, so even 1000 ms bring neither a blip
  // nor a call to the box.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(frame(100).blip, 0);
  EXPECT_TRUE(dialogueBox.rightText.empty());
  advanceConversationLine();
  // 120 ms make two characters, the whole line; the blip is 294 plus voice 7.
  EXPECT_EQ(frame(120).blip, 301);
  EXPECT_EQ(dialogueBox.leftText, "ok");
}

TEST_F(Dialogue, ThePlayPageOpensAfterTheClose) {
  conversationTable.dialogueConversations[44] = {{&conversationTable.dialogueSpeakers[1], "ab"}};
  startConversation(44);
  frame(200);
  EXPECT_NE(dialogueBox.leftPortrait, nullptr);
  // Closing before the end does nothing until the end is seen.
  closeDialogueBox();
  // 600 ms are more than the 500 of the close, but with a line still current dialogueStep returns
  // before it asks the box.
  EXPECT_FALSE(frame(600).playPage);
  advanceConversationLine();  // over
  EXPECT_EQ(dialogueBlipSound(), 294);
  EXPECT_TRUE(frame(1).playPage);  // the close ran out long ago
  EXPECT_FALSE(dialogueState.dialogueActive);
  EXPECT_EQ(dialogueBox.leftPortrait, nullptr);

  // Closing after the end: 500 ms, then the page.
  startConversation(44);
  frame(200);
  advanceConversationLine();
  // startConversation cleared closing, so reaching the end does not finish the dialogue until the
  // box is told to close.
  EXPECT_FALSE(frame(16).playPage);
  EXPECT_TRUE(dialogueState.endReached);
  closeDialogueBox();
  EXPECT_FALSE(frame(500).playPage);  // not beyond 500 yet
  EXPECT_TRUE(frame(1).playPage);
  // Nothing runs without a conversation.
  dialogueState = {};
  EXPECT_FALSE(advanceDialogueText());
}

TEST_F(Dialogue, TheLayoutAndARelayout) {
  EXPECT_NE(dialogueBox.boxTexture, nullptr);
  EXPECT_EQ(conversationTable.dialogueSpeakers[12].index, 12);
  EXPECT_EQ(conversationTable.dialogueSpeakers[11].voice, 1);
  EXPECT_EQ(conversationTable.dialogueSpeakers[2].portrait, nullptr);
  EXPECT_NE(conversationTable.dialogueSpeakers[0].portrait, nullptr);
  // The scale is 1.5 and the centre (480, 918): 480 ± 384 across and 918 ± 115.5 down.
  expectBounds(dialogueBox.leftPanel.get(), 96, 802.5f, 864, 1033.5f);
  expectBounds(dialogueBox.leftFrame.get(), 81, 783, 366, 1068);
  expectBounds(dialogueBox.rightFrame.get(), 1440 + 76.5f, 783, 1440 + 361.5f, 1068);
  expectBounds(dialogueBox.centre.get(), 960 - 71.25f, 918 - 71.25f, 960 + 71.25f, 918 + 71.25f);
  // 480 - 100.5 = 379.5, cut to 379; the top is 918 - 61.5 = 856.5, cut to 856.
  EXPECT_EQ(dialogueBox.leftTextRect.x, 379);
  EXPECT_EQ(dialogueBox.leftTextRect.y, 856);
  EXPECT_EQ(dialogueBox.leftTextRect.width, 430);
  EXPECT_EQ(dialogueBox.leftTextRect.height, 123);
  EXPECT_EQ(dialogueBox.rightTextRect.x, 1110);  // 1440 - 330
  // The right panel is the left one's texture mirrored.
  const auto* right = dynamic_cast<const Mesh_DX9*>(dialogueBox.rightPanel.get());
  ASSERT_NE(right, nullptr);
  EXPECT_FLOAT_EQ(right->vertices()[0].u, 1014.0f / 1024);

  dialogueBox.relayout(1280, 720);
  // At 720 lines the scale is 1 and the centre (320, 612), so the panel follows the new size while
  // the text rectangles below keep their first numbers.
  expectBounds(dialogueBox.leftPanel.get(), 64, 612 - 77, 576, 612 + 77);
  EXPECT_EQ(dialogueBox.leftTextRect.x, 379);
  EXPECT_EQ(dialogueBox.leftTextRect.width, 430);
}

}  // namespace
