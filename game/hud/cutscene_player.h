// The video cutscenes: a Theora video decoded on its own thread, its frames
// paced by the millisecond counter and drawn from their three planes with
// the "Cutscene" technique, with the intro's timed subtitles and sound cues.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/render/mesh.h"
#include "game/render/text_font.h"
#include "platform/theoraplay/theoraplay.h"

class Texture;
class TextFont;

struct SubtitleLine {
  std::int32_t frame = 0;  // video frame (30 a second) where it starts
  std::int32_t kind = 0;   // 2 subtitle text, 1 sound cue
  std::u16string text;
  std::int32_t cue = 0;
  std::int32_t state = 0;     // 0 waiting, 1 showing, 2 done
  std::int32_t style = 0;     // 0-3
  std::int32_t rect = 0;      // 0-4
  std::int32_t duration = 0;  // frames it stays once revealed
};

// The videos by index; a request or a purpose names one of them (the
// purpose is what follows the video).
inline constexpr int kCutsceneEnding = 6;

class CutscenePlayer {
 public:
  void init(int width, int height);
  void loadSubtitles();
  // The frame's step while a video plays; the result code for the frame
  // render (sounds, music, the end).
  int update();
  // After a video: back to idle.
  void reset();
  void onDeviceLost();
  double fadeProgress();
  // The skip command while a video plays.
  void skip();
  // Opens the decoder on the video of an index from the first or second
  // list and starts playing; false when the file cannot be opened.
  bool start(int index, int list);
  // Nothing is made ahead: the quads come with the first frame.
  void createQuad() {}

  // The sound a result code asks for (0 none); results 6 and 7 are the
  // frame render's own.
  int resultSound(int result);
  // The music track of the first frame by video index.
  int musicTrack(int index);

  std::array<std::shared_ptr<Texture>, 3> planeTextures;
  theoraplay::VideoFrame* currentFrame = nullptr;
  std::int64_t baseTime = -1;
  std::int32_t framesShown = 0;
  bool playing = false;
  bool done = false;
  bool decoderFreed = false;
  theoraplay::Decoder* decoder = nullptr;
  bool texturesReady = false;
  std::unique_ptr<Mesh> videoQuad, bandQuad;
  std::int32_t screenW = 0, screenH = 0;
  std::int32_t videoIndex = 0;
  std::int32_t pendingCutscene = 0;
  std::array<std::string, 8> firstPaths, secondPaths;
  std::int32_t skipPresses = 0;
  std::array<TextBox, 5> subtitleRects{};
  std::array<std::uint32_t, 4> subtitleColours{};
  std::array<int, 4> subtitleFonts{};  // font slots
  std::int32_t styleIndex = 0, rectIndex = 0;
  float subtitleAlpha = 1;
  bool skipEndsAtOnce = false;
  double skipTime = 0;
  std::shared_ptr<Texture> blackTexture;
  std::array<std::vector<SubtitleLine>, 8> subtitles;
  std::u16string shownText;
  std::int32_t revealedCount = 0;
  std::u16string subtitleText;
  // The size of the plane textures (luma), for the frames that fill them.
  std::uint32_t textureWidth = 0, textureHeight = 0;

  // What the frame loop reads around a video (what follows it).
  int purpose = 0;  // 0-7
  bool intro = false;
};
inline CutscenePlayer cutscenePlayer;
