#include "game/hud/cutscene_player.h"

#include <algorithm>
#include <cstring>

#include "game/core/game_globals.h"
#include "game/core/log.h"
#include "game/core/platform.h"
#include "game/core/text_tables.h"
#include "game/hud/hud_common.h"
#include "game/render/draw_state.h"
#include "game/render/live_mesh.h"
#include "game/render/render_context.h"
#include "game/render/render_helpers.h"
#include "game/render/render_state.h"
#include "game/render/text_font.h"
#include "game/render/texture.h"
#include "game/render/texture_loader.h"
#include "game/render/ui_element.h"
#include "platform/win32/clock.h"

namespace {

constexpr const char* kFirstList[8] = {"",
                                       "img/ogv/intro_tn.ogv",
                                       "img/ogv/4f_tn.ogv",
                                       "img/ogv/4p_tn.ogv",
                                       "img/ogv/8f_tn.ogv",
                                       "img/ogv/8p_tn.ogv",
                                       "img/ogv/en1_tn.ogv",
                                       "img/ogv/en2_tn.ogv"};
constexpr const char* kSecondList[8] = {"",
                                        "img/ogv/intro_sm.ogv",
                                        "img/ogv/4f_sm.ogv",
                                        "img/ogv/4p_sm.ogv",
                                        "img/ogv/8f_sm.ogv",
                                        "img/ogv/8p_sm.ogv",
                                        "img/ogv/en1_sm.ogv",
                                        "img/ogv/en2_sm.ogv"};
constexpr const char* kDrawFailure = "ERROR: video draw failed.  exiting :(";

RenderContext* context() { return platform ? platform->getRenderContext() : nullptr; }

std::int64_t nowMs() { return FrameClock::nowMs(); }

SubtitleLine text(int frame, int textId, int style, int rect, int duration = 0) {
  SubtitleLine l;
  l.frame = frame;
  l.kind = 2;
  l.text = textById(textId);
  l.style = style;
  l.rect = rect;
  l.duration = duration ? duration : std::clamp(6 * static_cast<int>(l.text.size()), 45, 90);
  return l;
}
SubtitleLine cue(int frame, int value) {
  SubtitleLine l;
  l.frame = frame;
  l.kind = 1;
  l.cue = value;
  return l;
}

int cueResult(int value) {
  switch (value) {
    case 1: return 2;
    case 2: return 5;
    case 3: return 4;
    case 4: return 3;
    default: return value;
  }
}

void showPrefix(std::int32_t count) {
  cutscenePlayer.revealedCount = count;
  cutscenePlayer.shownText = cutscenePlayer.subtitleText.substr(0, static_cast<std::size_t>(count));
}

// The subtitles and cues of the video on frames where a new frame arrived.
int runSchedule() {
  int result = 0;
  const auto shown = cutscenePlayer.framesShown;
  const double playms = cutscenePlayer.currentFrame->playms;
  for (SubtitleLine& e : cutscenePlayer.subtitles[static_cast<std::size_t>(cutscenePlayer.videoIndex & 7)]) {
    const auto length = static_cast<std::int32_t>(e.text.size());
    if (e.state == 0) {
      if (!(playms >= e.frame * 33.333333333333336)) continue;
      // Reached late (frames dropped): timed from the frames actually shown.
      if (shown < e.frame) e.frame = shown;
      const std::int32_t d = shown - e.frame;
      if (e.kind == 2) {
        e.state = 1;
        cutscenePlayer.subtitleText = e.text;
        showPrefix(std::min((d + 1) / 2, length));
        cutscenePlayer.styleIndex = e.style;
        cutscenePlayer.rectIndex = e.rect;
        cutscenePlayer.subtitleAlpha = 0.1f;
        result = 1;
      } else {
        e.state = 2;
        result = cueResult(e.cue);
      }
    } else if (e.state == 1) {
      const std::int32_t d = shown - e.frame;
      showPrefix(std::min((d + 1) / 2, length));
      // A blip every other frame while it reveals.
      if ((d + 1) / 2 <= length && (d - 1) % 2 != 0) result = 1;
      const std::int32_t end = 2 * length + e.duration;
      if (d > end) {
        cutscenePlayer.shownText.clear();
        e.state = 2;
      } else if (d + 10 > end) {
        cutscenePlayer.subtitleAlpha = static_cast<float>(end - d) / 10;
      } else if (d <= 10) {
        cutscenePlayer.subtitleAlpha = static_cast<float>(d) / 10;
      } else {
        cutscenePlayer.subtitleAlpha = 1;
      }
    }
  }
  return result;
}

// The three planes of a frame into the textures, row by row with the
// locked pitch; a frame of another size than the textures is not shown.
void uploadPlanes(const theoraplay::VideoFrame& f) {
  if (f.width != cutscenePlayer.textureWidth || f.height != cutscenePlayer.textureHeight) return;
  for (int p = 0; p < 3; ++p) {
    Texture* t = cutscenePlayer.planeTextures[static_cast<std::size_t>(p)].get();
    const std::uint8_t* src = f.plane(p);
    if (!t || !src) continue;
    const std::uint32_t w = p == 0 ? f.width : f.width / 2, h = p == 0 ? f.height : f.height / 2;
    const std::uint32_t pitch = p == 0 ? cutscenePlayer.textureWidth : cutscenePlayer.textureWidth / 2;
    std::uint8_t* dst = t->lock(0);
    if (!dst) continue;
    for (std::uint32_t y = 0; y < h; ++y)
      std::memcpy(dst + std::size_t(y) * pitch, src + std::size_t(y) * w, w);
    t->unlock(0);
  }
}

void makeTextures(const theoraplay::VideoFrame& f) {
  RenderContext* rc = context();
  if (!rc) return;
  for (int p = 0; p < 3; ++p) {
    std::shared_ptr<Texture> t = rc->createTexture();
    const auto w = static_cast<int>(p == 0 ? f.width : f.width / 2);
    const auto h = static_cast<int>(p == 0 ? f.height : f.height / 2);
    if (t) {
      t->setDynamic(true);
      t->create(w, h, 0, kFormatA8);
      t->markLoaded();
    }
    cutscenePlayer.planeTextures[static_cast<std::size_t>(p)] = std::move(t);
  }
  cutscenePlayer.textureWidth = f.width, cutscenePlayer.textureHeight = f.height;
  const auto W = static_cast<float>(cutscenePlayer.screenW), H = static_cast<float>(cutscenePlayer.screenH);
  cutscenePlayer.videoQuad = screenQuad(-1, -1, W, H, 0, 0, 1, 1);
  cutscenePlayer.bandQuad = screenQuad(-10.25f * W, 0.83f * H, 10.75f * W, 10.97f * H, 0, 0, 1, 1);
  cutscenePlayer.texturesReady = true;
}

void releaseTextures() {
  for (auto& t : cutscenePlayer.planeTextures) t.reset();
  cutscenePlayer.videoQuad.reset();
  cutscenePlayer.bandQuad.reset();
  cutscenePlayer.texturesReady = false;
  cutscenePlayer.textureWidth = cutscenePlayer.textureHeight = 0;
}

}  // namespace

void CutscenePlayer::init(int width, int height) {
  if (decoder) theoraplay::stopDecode(decoder);
  decoder = nullptr;
  baseTime = -1;
  skipTime = 0;
  subtitleAlpha = 1;
  playing = done = decoderFreed = texturesReady = skipEndsAtOnce = false;
  videoIndex = pendingCutscene = skipPresses = styleIndex = rectIndex = framesShown = revealedCount = 0;
  for (int i = 0; i < 8; ++i) firstPaths[static_cast<std::size_t>(i)] = kFirstList[i];
  for (int i = 0; i < 8; ++i) secondPaths[static_cast<std::size_t>(i)] = kSecondList[i];
  loadSubtitles();
  screenW = width, screenH = height;
  const double W = width, H = height;
  const auto rect = [&](double top, double bottom) {
    return TextBox{static_cast<double>(static_cast<std::int32_t>(0.05 * W)),
                   static_cast<double>(static_cast<std::int32_t>(top * H)),
                   static_cast<std::int32_t>(0.9 * W), static_cast<std::int32_t>((bottom - top) * H)};
  };
  subtitleRects = {rect(0.87, 0.95), rect(0.87, 0.95), rect(0.45, 0.85), rect(0.55, 0.95), rect(0.55, 0.95)};
  subtitleColours = {textColour(255, 255, 255), textColour(240, 240, 100), textColour(255, 160, 160),
                     textColour(160, 160, 255)};
  subtitleFonts = {3, 7, 7, 7};
  loadTexture(blackTexture, "img/black.dds", nullptr, -1);
}

void CutscenePlayer::loadSubtitles() {
  for (auto& list : subtitles) list.clear();
  subtitles[1] = {text(3, 165, 0, 0),   cue(290, 8),  cue(315, 9),   cue(340, 10),
                  cue(360, 11),         cue(450, 12), cue(460, 13),  cue(560, 14),
                  text(690, 166, 1, 1), cue(770, 16), cue(825, 11),  text(850, 167, 1, 1),
                  cue(910, 12),         cue(970, 13), cue(1005, 15), text(1050, 168, 3, 0, 60),
                  cue(1060, 14)};
}

bool CutscenePlayer::start(int index, int list) {
  if (index <= 0 || index >= 8 || playing) return false;
  const std::string& path = (list == 0 ? firstPaths : secondPaths)[static_cast<std::size_t>(index)];
  theoraplay::Decoder* d = theoraplay::startDecode(platformFilePath(path));
  if (!d) return false;
  decoder = d;
  videoIndex = index;
  playing = true;
  done = decoderFreed = false;
  return true;
}

int CutscenePlayer::update() {
  int result = 0;
  bool newFrame = false;
  if (decoderFreed || !theoraplay::isDecoding(decoder)) {
    done = true;
  } else {
    if (baseTime < 0) baseTime = nowMs();
    for (;;) {
      if (currentFrame && nowMs() - baseTime < static_cast<std::int64_t>(currentFrame->playms) + 33) break;
      theoraplay::VideoFrame* f = theoraplay::getVideo(decoder);
      if (!f) break;
      if (!currentFrame)
        result = 6;
      else
        theoraplay::freeVideo(currentFrame);
      ++framesShown;
      currentFrame = f;
      newFrame = true;
    }
  }
  if (skipPresses == 2 && (skipEndsAtOnce || gameClocks.realClock > skipTime + 3000)) done = true;

  if (newFrame && currentFrame && !decoderFreed) {
    // Planes and quads made by a context that has ended since (a device made
    // again) draw nothing: they are made again of the current one.
    if (!texturesReady || !meshDraws(videoQuad.get()) || !meshDraws(bandQuad.get()))
      makeTextures(*currentFrame);
    uploadPlanes(*currentFrame);
  }

  if (RenderContext* rc = context()) rc->clear(1, 0, 0, 0, 1, 1, 0);
  if (framesShown > 0) {
    setHudMatrices(screenW, screenH, false);
    resetColorShift();
    resetColorTint();
    for (int p = 0; p < 3; ++p) setSamplerTexture(p, planeTextures[static_cast<std::size_t>(p)]);
    drawHudMesh(videoQuad.get(), "Cutscene", kDrawFailure);
    resetFadeAlpha();
  }

  if (!done && currentFrame && newFrame)
    if (const int scheduled = runSchedule()) result = scheduled;

  if (!shownText.empty()) {
    setSamplerTexture(0, blackTexture);
    setFadeAlpha(subtitleAlpha * 0.8f);
    drawHudMesh(bandQuad.get(), "", kDrawFailure);
    resetFadeAlpha();
    const std::size_t style = static_cast<std::size_t>(styleIndex & 3);
    const std::uint32_t colour = subtitleColours[style];
    const auto alpha = static_cast<std::uint8_t>(static_cast<float>(colour & 0xFFu) * subtitleAlpha);
    FontSlot& fonts = fontSlots.activeFonts[static_cast<std::size_t>(subtitleFonts[style])];
    drawWText(std::u16string_view(shownText).substr(0, static_cast<std::size_t>(revealedCount)),
              fonts.plain.get(), fonts.outlined.get(),
              subtitleRects[static_cast<std::size_t>(std::clamp(rectIndex, 0, 4))], kTextCentre | kTextMiddle,
              (colour & ~0xFFu) | alpha, textColour(32, 32, 32, 255), false);
  }

  if (done && !decoderFreed) {
    logLine(decoder && theoraplay::decodingError(decoder) ? "ERROR decoding file!"
                                                          : "SUCCESS decoding file!");
    playing = false;
    theoraplay::stopDecode(decoder);
    decoder = nullptr;
    decoderFreed = true;
    result = 7;
  }
  win32::processClock().sleep(1);
  return result;
}

void CutscenePlayer::reset() {
  releaseTextures();
  for (auto& list : subtitles)
    for (SubtitleLine& l : list) l.state = 0;
  loadSubtitles();  // the lowered start frames come back too
  videoIndex = skipPresses = styleIndex = rectIndex = pendingCutscene = revealedCount = 0;
  skipEndsAtOnce = false;
  shownText.clear();
  subtitleText.clear();
  subtitleAlpha = 1;
  if (currentFrame) theoraplay::freeVideo(currentFrame);
  currentFrame = nullptr;
  if (decoder) theoraplay::stopDecode(decoder);
  decoder = nullptr;
  baseTime = -1;
  framesShown = 0;
  playing = decoderFreed = false;
}

void CutscenePlayer::onDeviceLost() {
  if (texturesReady) releaseTextures();
  if (currentFrame) theoraplay::freeVideo(currentFrame);
  currentFrame = nullptr;
}

double CutscenePlayer::fadeProgress() {
  if (skipPresses != 2 || skipEndsAtOnce) return 0;
  return std::min((gameClocks.realClock - skipTime) / 3000, 1.0);
}

void CutscenePlayer::skip() {
  skipPresses = std::min(skipPresses + 1, 2);
  if (skipPresses == 2 && skipTime == 0) {
    if (textureLoader && textureLoader->loadingCount > 0) {
      skipTime = gameClocks.realClock;
      skipEndsAtOnce = false;
    } else {
      skipEndsAtOnce = true;
    }
  }
}

int CutscenePlayer::resultSound(int result) {
  switch (result) {
    case 1: return 156;
    case 2: return 204;
    case 3: return 301;
    case 4: return 299;
    case 5: return 297;
    case 8: return 284;
    case 9: return 285;
    case 10: return 286;
    case 11: return 287;
    case 12: return 291;
    case 13: return 292;
    case 14: return 293;
    case 15: return 290;
    case 16: return 289;
    default: return 0;
  }
}

int CutscenePlayer::musicTrack(int index) {
  switch (index) {
    case 2:
    case 4: return 20;
    case 3: return 21;
    case 5: return 22;
    case 6:
    case 7: return 23;
    default: return 19;
  }
}
