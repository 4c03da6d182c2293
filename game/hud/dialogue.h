// The boss conversations: the speakers, the built-in line table, the one
// running conversation and the two-sided box at the bottom of the screen
// that reveals it line by line.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/render/mesh.h"
#include "game/render/text_font.h"

class Texture;

struct DialogueSpeaker {
  std::int32_t index = 0;  // 0 and 1 are the player characters
  std::shared_ptr<Texture> portrait;
  std::int32_t voice = 0;      // blip sound offset
  std::uint32_t colour = ~0u;  // text colour (textColour's byte order)
};

struct DialogueLine {
  const DialogueSpeaker* speaker = nullptr;
  std::string text;  // may hold line feeds
};

constexpr int kDialogueSpeakers = 13;
constexpr int kDialogueSlots = 45;
// The built-in conversations: the speakers, the lines of each slot.
struct ConversationTable {
  std::array<DialogueSpeaker, kDialogueSpeakers> dialogueSpeakers;
  // Slot 0 means no conversation and stays empty.
  std::array<std::vector<DialogueLine>, kDialogueSlots> dialogueConversations;
};
inline ConversationTable conversationTable;

// Appends every line of the built-in table to its slot; called once (a
// second call would add the lines again).
void buildDialogueTable();

// The running conversation.
struct DialogueState {
  std::int32_t conversation = 0;  // 0 none
  std::size_t currentLine = 0;    // the vector's size once the conversation is over
  std::uint32_t revealed = 0;
  float lineStart = 0;  // real clock
  std::string* revealTarget = nullptr;
  bool dialogueActive = false;
  bool endReached = false;
  // The string the running conversation reveals into.
  std::string dialogueRevealed;
};
inline DialogueState dialogueState;

// One box for the game, so its state is the class's own.
class DialogueBox {
 public:
  // Start-up: the table, the speakers and their portraits, the layout.
  void init();
  void layout(int width, int height);
  // After a change of resolution: the quads follow the new size, the text
  // rectangles keep the first layout's.
  void relayout(int width, int height);
  void setSpeakerText(const DialogueSpeaker* speaker, bool complete, const std::string& text);
  bool isClosed(double now);
  // Frees the quads and the textures (exit, and between tests).
  void release();

  std::shared_ptr<Texture> leftPortrait, rightPortrait;
  std::uint32_t leftColour = ~0u, rightColour = ~0u;
  std::string leftText, rightText;
  TextBox leftTextRect{}, rightTextRect{};
  bool closing = false;
  double closeStart = 0;
  static constexpr double closeDuration = 500;
  bool lineComplete = false;
  double lineCompleteChangedAt = 0;
  std::unique_ptr<Mesh> leftPanel, leftFrame, rightPanel, rightFrame, centre;
  int lastWidth = 0, lastHeight = 0, firstWidth = 0, firstHeight = 0;
  std::shared_ptr<Texture> boxTexture;
};
inline DialogueBox dialogueBox;

// Per frame: reveals the current line at one character per 50 ms of real
// time; true when it revealed more.
bool advanceDialogueText();
// Per frame: true once the conversation is over and the box has closed.
bool dialogueStep();
// The blip of the current line's speaker (294 alone without a current line).
int dialogueBlipSound();

// Nothing in the game starts, advances or closes a conversation; these are
// the steps for whoever does (the caller shows the dialogue's screen).
void startConversation(int index);
void advanceConversationLine();
void closeDialogueBox();
