// The game's side of the link to the chunk editor: play requests answered
// through files in the editor's "communication" folder, the editor launch,
// and the music handover between the two programs.
#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "game/core/chunk_format.h"

// The request files, named where the editor's copy of them is held alike.
using chunkformat::kPlayRequest;
using chunkformat::kPlayRequestOnline;
inline constexpr std::string_view kEditorModule = "Morvick.exe";

// Music handover state: whether the game has given its music to the editor,
// when the handover was last checked (real clock), and the word the sound
// system takes (1 stop the game's music, 2 start it again).
struct MusicHandoverState {
  bool musicYielded = false;
  double lastHandoverCheck = 0;
  int musicRequestWord = 0;
};
inline MusicHandoverState musicHandover;

// Where a test run records each answer the game gives to a play request, a
// line an answer: the request as read, the answer and whether it was written.
// The editor deletes an answer within a frame or two, so a watcher outside
// could miss it on a loaded machine; the record cannot. Unset, nothing is
// recorded.
inline std::function<void(const std::string&)> editorAnswerSink;

void yieldMusicToEditor(bool yield);
// While the music is yielded, every 5 s of real time: takes it back once the
// editor has closed. `testRun` is an editor test run going on.
void checkMusicHandover(bool testRun);

// The parts of a play request: its first two non-empty lines.
struct PlayRequestLines {
  std::string_view chunk, theme;
};
bool splitPlayRequest(std::string_view text, PlayRequestLines& out);
// A chunk path of a request stays inside the editor's data folder: it is
// relative and has no ".." part.
bool isSafeChunkPath(std::string_view path);

// The theme number of an editor theme word.
int themeFromEditorWord(const std::string& word);
