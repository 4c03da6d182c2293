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

class CutscenePlayer {
 public:
  static void init(int width, int height);
  static void loadSubtitles();
  // The frame's step while a video plays; the result code for the frame
  // render (sounds, music, the end).
  static int update();
  // After a video: back to idle.
  static void reset();
  static void onDeviceLost();
  static double fadeProgress();
  // The skip command while a video plays.
  static void skip();
  // Opens the decoder on the video of an index from the first or second
  // list and starts playing; false when the file cannot be opened.
  static bool start(int index, int list);
  // Nothing is made ahead: the quads come with the first frame.
  static void createQuad() {}

  // The sound a result code asks for (0 none); results 6 and 7 are the
  // frame render's own.
  static int resultSound(int result);
  // The music track of the first frame by video index.
  static int musicTrack(int index);

  static inline std::array<std::shared_ptr<Texture>, 3> planeTextures;
  static inline theoraplay::VideoFrame* currentFrame = nullptr;
  static inline std::int64_t baseTime = -1;
  static inline std::int32_t framesShown = 0;
  static inline bool playing = false;
  static inline bool done = false;
  static inline bool decoderFreed = false;
  static inline theoraplay::Decoder* decoder = nullptr;
  static inline bool texturesReady = false;
  static inline std::unique_ptr<Mesh> videoQuad, bandQuad;
  static inline std::int32_t screenW = 0, screenH = 0;
  static inline std::int32_t videoIndex = 0;
  static inline std::int32_t pendingCutscene = 0;
  static inline std::array<std::string, 8> firstPaths, secondPaths;
  static inline std::int32_t skipPresses = 0;
  static inline std::array<TextBox, 5> subtitleRects{};
  static inline std::array<std::uint32_t, 4> subtitleColours{};
  static inline std::array<int, 4> subtitleFonts{};  // font slots
  static inline std::int32_t styleIndex = 0, rectIndex = 0;
  static inline float subtitleAlpha = 1;
  static inline bool skipEndsAtOnce = false;
  static inline double skipTime = 0;
  static inline std::shared_ptr<Texture> blackTexture;
  static inline std::array<std::vector<SubtitleLine>, 8> subtitles;
  static inline std::u16string shownText;
  static inline std::int32_t revealedCount = 0;
  static inline std::u16string subtitleText;
  static inline std::int32_t subtitleLength = 0;
  // The size of the plane textures (luma), for the frames that fill them.
  static inline std::uint32_t textureWidth = 0, textureHeight = 0;
  // The millisecond counter the frames are paced by.
  static inline std::int64_t (*clockMs)() = nullptr;

  // What the frame loop reads around a video (what follows it).
  static inline int purpose = 0;  // 0-7
  static inline bool intro = false;
  static inline int frameReleases = 0;  // resets and device losses, for checks
  static inline int subtitleLoads = 0;
};
