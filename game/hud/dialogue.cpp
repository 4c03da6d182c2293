/*
 * Runs one conversation at a time on the real clock. startConversation picks a slot; each frame
 * advanceDialogueText turns the time since lineStart into a character count and hands the revealed
 * prefix to the box, and dialogueStep reports when the lines have run out and the box's closing
 * time has passed. Progress lives in the global dialogueState and what is shown in dialogueBox;
 * both draw on conversationTable, which DialogueBox::init has to fill first.
 */
#include "game/hud/dialogue.h"

#include "game/core/game_globals.h"
#include "game/render/draw_state.h"
#include "game/render/render_helpers.h"
#include "game/render/ui_element.h"

namespace {

struct SpeakerRecord {
  const char* portrait;  // null: no portrait
  int voice;
  std::uint8_t r, g, b;
};

// The row number becomes the speaker's index, and setSpeakerText puts indexes above 1 on the
// right, so moving a row changes both who speaks a line and on which side.
constexpr SpeakerRecord kSpeakers[kDialogueSpeakers] = {
    {"img/UI/bp/Zidi.dds", 8, 124, 247, 255},
    {"img/UI/bp/Ruz.dds", 7, 255, 50, 50},
    {nullptr, 0, 255, 255, 255},
    {nullptr, 0, 255, 255, 255},
    {"img/UI/bp/Rollster.dds", 2, 225, 17, 16},
    {"img/UI/bp/Turret.dds", 4, 255, 156, 58},
    {"img/UI/bp/Lotus.dds", 2, 107, 255, 98},
    {"img/UI/bp/Gorilla.dds", 3, 218, 98, 255},
    {"img/UI/bp/G2.dds", 5, 234, 114, 255},
    {"img/UI/bp/Penguin.dds", 4, 100, 248, 255},
    {"img/UI/bp/Spider.dds", 6, 239, 239, 255},
    {"img/UI/bp/Kur.dds", 1, 248, 255, 67},
    {"img/UI/bp/Bat.dds", 3, 155, 101, 0},
};

// Indexes without a check, so callers run validSlot first; a slot outside the array would read
// past it.
const std::vector<DialogueLine>& currentConversation() {
  return conversationTable.dialogueConversations[static_cast<std::size_t>(dialogueState.conversation)];
}
bool conversationOver() { return dialogueState.currentLine >= currentConversation().size(); }
bool validSlot(int index) { return index >= 0 && index < kDialogueSlots; }

}  // namespace

void DialogueBox::init() {
  dialogueState.conversation = 0;
  dialogueState.revealed = 0;
  buildDialogueTable();
  dialogueState.revealTarget = nullptr;
  // The lines point at these speaker records, so the records can be filled in after the table is
  // built.
  for (int i = 0; i < kDialogueSpeakers; ++i) {
    DialogueSpeaker& s = conversationTable.dialogueSpeakers[static_cast<std::size_t>(i)];
    const SpeakerRecord& r = kSpeakers[i];
    s.index = i;
    s.portrait.reset();
    if (r.portrait) loadTexture(s.portrait, r.portrait, nullptr, -1);
    s.voice = r.voice;
    s.colour = textColour(r.r, r.g, r.b, 255);
  }
  layout(screenState.screenWidth, screenState.screenHeight);
}

void DialogueBox::layout(int width, int height) {
  if (firstWidth == 0 && firstHeight == 0) {
    firstWidth = width, firstHeight = height;
    loadTexture(boxTexture, "img/UI/dialog.dds", nullptr, -1);
  }
  lastWidth = width, lastHeight = height;
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  // The height alone sets the scale and the width moves the centres: at 1920x1080 s is 1.5 and lx
  // is 480, so the left panel runs from 96 to 864.
  const float s = 1.5f * h / 1080, cy = 0.85f * h;
  const float lx = 0.25f * w, rx = 0.75f * w;
  const float u0 = 10.0f / 1024, u1 = 1014.0f / 1024, v0 = 1.0f / 22, v1 = 21.0f / 22;
  leftPanel = screenQuad(lx - 256 * s, cy - 77 * s, lx + 256 * s, cy + 77 * s, u0, v0, u1, v1);
  // Swapping u0 and u1 mirrors the box picture for the right side.
  rightPanel = screenQuad(rx - 256 * s, cy - 77 * s, rx + 256 * s, cy + 77 * s, u1, v0, u0, v1);
  leftFrame = screenQuad(lx - 266 * s, cy - 90 * s, lx - 76 * s, cy + 100 * s, 0, 0, 1, 1);
  rightFrame = screenQuad(rx + 51 * s, cy - 90 * s, rx + 241 * s, cy + 100 * s, 0, 0, 1, 1);
  centre = screenQuad(0.5f * w - 47.5f * s, cy - 47.5f * s, 0.5f * w + 47.5f * s, cy + 47.5f * s, 0, 0, 1, 1);

  // The texts keep the first layout's size.
  const double w0 = firstWidth, h0 = firstHeight, s0 = 1.5 * h0 / 1080;
  const double ty = static_cast<std::int32_t>(0.85 * h0 - 41 * s0);
  const auto tw = static_cast<std::int32_t>(287 * s0), th = static_cast<std::int32_t>(82 * s0);
  leftTextRect = {static_cast<double>(static_cast<std::int32_t>(0.25 * w0 - 67 * s0)), ty, tw, th};
  rightTextRect = {static_cast<double>(static_cast<std::int32_t>(0.75 * w0 - 220 * s0)), ty, tw, th};
}

void DialogueBox::relayout(int width, int height) {
  leftPanel.reset(), leftFrame.reset(), rightPanel.reset(), rightFrame.reset(), centre.reset();
  leftTextRect = rightTextRect = {};
  layout(width, height);
}

void DialogueBox::setSpeakerText(const DialogueSpeaker* speaker, bool complete, const std::string& text) {
  if (speaker) {
    if (speaker->index > 1) {
      rightPortrait = speaker->portrait, rightText = text, rightColour = speaker->colour;
    } else {
      leftPortrait = speaker->portrait, leftText = text, leftColour = speaker->colour;
    }
  }
  // Stamps the time on a change alone, so repeated calls with the same flag keep the first moment.
  if (complete != lineComplete) {
    lineComplete = complete;
    lineCompleteChangedAt = gameClocks.realClock;
  }
}

bool DialogueBox::isClosed(double now) {
  // The comparison is strict: exactly closeDuration after closeStart the box still counts as open.
  if (closing && now > closeStart + closeDuration) {
    leftPortrait.reset();
    rightPortrait.reset();
    return true;
  }
  return false;
}

void DialogueBox::release() {
  leftPanel.reset(), leftFrame.reset(), rightPanel.reset(), rightFrame.reset(), centre.reset();
  leftPortrait.reset(), rightPortrait.reset(), boxTexture.reset();
  for (DialogueSpeaker& s : conversationTable.dialogueSpeakers) s.portrait.reset();
  // Zeroed first sizes make the next layout load the box texture again and take new text
  // rectangles.
  firstWidth = firstHeight = lastWidth = lastHeight = 0;
}

bool advanceDialogueText() {
  DialogueState& d = dialogueState;
  // The order matters: conversationOver indexes the table, so the slot has to pass validSlot
  // before it.
  if (d.conversation == 0 || !validSlot(d.conversation) || conversationOver()) return false;
  const DialogueLine& line = currentConversation()[d.currentLine];
  const double elapsed = (gameClocks.realClock - d.lineStart) / 50;
  const auto n = elapsed > 0 ? static_cast<std::uint32_t>(elapsed) : 0u;
  // A long frame may push revealed past the text's length; substr cuts at the end and the second
  // test then stops further reveals. An empty line fails that test at once, so its speaker never
  // reaches the box.
  if (n > d.revealed && d.revealed < line.text.size()) {
    d.revealed = n;
    if (d.revealTarget) {
      *d.revealTarget = line.text.substr(0, n);
      dialogueBox.setSpeakerText(line.speaker, d.revealed >= line.text.size(), *d.revealTarget);
    }
    return true;
  }
  return false;
}

bool dialogueStep() {
  DialogueState& d = dialogueState;
  const double now = gameClocks.realClock;
  if (!validSlot(d.conversation)) return false;
  if (conversationOver()) {
    // Latches the end, so later frames go on to the closing check.
    d.endReached = true;
  } else if (!d.endReached) {
    return false;
  }
  if (dialogueBox.isClosed(now)) {
    d.dialogueActive = false;
    return true;
  }
  return false;
}

int dialogueBlipSound() {
  const DialogueState& d = dialogueState;
  if (!validSlot(d.conversation) || conversationOver()) return 294;
  const DialogueSpeaker* s = currentConversation()[d.currentLine].speaker;
  return 294 + (s ? s->voice : 0);
}

void startConversation(int index) {
  if (!validSlot(index)) return;
  DialogueState& d = dialogueState;
  d.conversation = index;
  d.currentLine = 0;
  d.revealed = 0;
  d.lineStart = static_cast<float>(gameClocks.realClock);
  d.dialogueRevealed.clear();
  d.revealTarget = &d.dialogueRevealed;
  d.endReached = false;
  d.dialogueActive = true;
  dialogueBox.closing = false;
}

void advanceConversationLine() {
  DialogueState& d = dialogueState;
  if (!validSlot(d.conversation) || conversationOver()) return;
  // The index may reach the vector's size, which means over, but goes no further.
  ++d.currentLine;
  d.revealed = 0;
  d.lineStart = static_cast<float>(gameClocks.realClock);
}

void closeDialogueBox() {
  // A second call while closing starts the wait again.
  dialogueBox.closing = true;
  dialogueBox.closeStart = gameClocks.realClock;
}
