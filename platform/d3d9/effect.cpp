/*
 * Holds the pass table, writes and checks the effect file that must list it, and keeps the
 * parameters that the pass programs draw with. Setters change only pending values; commit copies
 * them, with the textures, into a snapshot at construction, beginPass and commitChanges, and draw
 * reads that snapshot. Calls nest as begin, beginPass, draws, endPass, end, and one out of order
 * answers invalidCall. During a pass the effect is the device's program; draw projects the
 * vertices, fills a PassInput and hands it to drawPass.
 */
#include "platform/d3d9/effect.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>
#include <unordered_map>

#include "platform/win32/files.h"

namespace d3d9 {

// The position of a name is its pass index, and the effect file must repeat both exactly. Moving
// or respelling an entry therefore makes files written earlier fail to load. The empty entries at
// 26, 34, 36 and 37 keep the later indices in place.
const std::array<std::string_view, kPassCount> kPassNames = {"Normal",
                                                             "FCV",
                                                             "CS",
                                                             "Normal_EF",
                                                             "FCV_EF",
                                                             "CS_EF",
                                                             "Normal_Add",
                                                             "FCV_Add",
                                                             "CS_Add",
                                                             "Normal_EF_Add",
                                                             "FCV_EF_Add",
                                                             "CS_EF_Add",
                                                             "HB",
                                                             "FTW",
                                                             "PostRender",
                                                             "Pickup1",
                                                             "Pickup2",
                                                             "Cutscene",
                                                             "UIGlow",
                                                             "Finalize",
                                                             "Bloom1",
                                                             "Bloom2",
                                                             "Bloom2b",
                                                             "Distort",
                                                             "Distort_Shockwave",
                                                             "Distort_Noise",
                                                             "",
                                                             "Distort_Explosion",
                                                             "Distort_ZapFlash",
                                                             "Distort_ZapLine",
                                                             "Distort_Smoke",
                                                             "Distort_Sparks",
                                                             "Distort_FireRing",
                                                             "Distort_SimpleRing",
                                                             "",
                                                             "Distort_Charge",
                                                             "",
                                                             "",
                                                             "Recolor_Mix",
                                                             "Recolor_Darken",
                                                             "Recolor_Multiply",
                                                             "Recolor_ColorBurn",
                                                             "Recolor_LinearBurn",
                                                             "Recolor_Lighten",
                                                             "Recolor_Screen",
                                                             "Recolor_ColorDodge",
                                                             "Recolor_LinearDodge",
                                                             "Recolor_Overlay",
                                                             "Recolor_SoftLight",
                                                             "Recolor_HardLight",
                                                             "Recolor_VivdLight",
                                                             "Recolor_LinearLight",
                                                             "Recolor_PinLight",
                                                             "Recolor_Difference",
                                                             "Recolor_Exclusion",
                                                             "Font",
                                                             "Lava1",
                                                             "Lava2",
                                                             "CutsceneInterleave",
                                                             "Distort_Explosion_Batch",
                                                             "UI_Pixelize",
                                                             "UI_LinearSample",
                                                             "UI_Add",
                                                             "UI_LinearSample_NoClamp",
                                                             "UI_LinearSample_CS"};

// The map is built on the first call and then only read. Its keys are views of the literals in
// kPassNames, so they stay valid for the whole run.
std::optional<int> passIndex(std::string_view name) {
  static const std::unordered_map<std::string_view, int> table = [] {
    std::unordered_map<std::string_view, int> m;
    for (int i = 0; i < kPassCount; ++i)
      if (!kPassNames[std::size_t(i)].empty()) m.emplace(kPassNames[std::size_t(i)], i);
    return m;
  }();
  if (name.empty()) return std::nullopt;
  const auto it = table.find(name);
  if (it == table.end()) return std::nullopt;
  return it->second;
}

// findPass("Nope", "CS") gives index 2 without a warning; only when both names are unknown or
// empty does it give pass 0 with the warning.
PassLookup findPass(std::string_view name, std::string_view drawStateDefault) {
  if (const auto i = passIndex(name)) return {*i, false};
  if (const auto i = passIndex(drawStateDefault)) return {*i, false};
  return {0, true};
}

// ---- The effect file -------------------------------------------------------------------------------

std::string standInEffectText() {
  // This text has to pass checkEffectText: the introduction starts each line with '#', which the
  // check cuts away, and the technique name may be any single word.
  std::string out =
      "# Stand-in effect: one technique whose passes are listed in order; the pass programs are built\n"
      "# into the program. Lines: \"effect 1\", \"technique NAME\", one \"pass INDEX [NAME]\" per pass, "
      "\"end\".\n"
      "effect 1\n"
      "technique main\n";
  for (int i = 0; i < kPassCount; ++i) {
    // Appended piece by piece: g++ 12 at -O3 warns falsely on "literal" + std::string.
    out += "pass ";
    out += std::to_string(i);
    // An unnamed pass gets just its index, as in "pass 26"; the check expects the name to be
    // absent there.
    if (!kPassNames[std::size_t(i)].empty()) {
      out += ' ';
      out += kPassNames[std::size_t(i)];
    }
    out += '\n';
  }
  out += "end\n";
  return out;
}

bool writeStandInEffectFile(const std::filesystem::path& path, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  std::error_code ec;
  // A bare file name has no parent, and there is then no folder to make.
  if (path.has_parent_path()) {
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) return fail("cannot make " + path.parent_path().string() + ": " + ec.message());
  }
  std::filesystem::path temp = path;
  // The suffix is added to the whole name, so "a.txt" becomes "a.txt.tmp" in the same folder and
  // the rename does not have to cross to another file system.
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    const std::string text = standInEffectText();
    out.write(text.data(), std::streamsize(text.size()));
    out.close();
    // Testing after close catches a failed open, a short write and a failed flush alike. The file
    // must also be closed before it is renamed or removed, which Windows may refuse for an open
    // file.
    if (!out) {
      std::filesystem::remove(temp, ec);
      return fail("cannot write " + temp.string());
    }
  }
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    return fail("cannot replace " + path.string());
  }
  return true;
}

namespace {

// Checks the listed passes against the table; empty when the text is a good effect file.
std::string checkEffectText(std::istream& in) {
  // Reads the file as a small state machine and stops at the first wrong line. Blank and comment
  // lines are skipped but still counted, so the reported number matches a text editor's.
  std::string line;
  int lineNo = 0, stage = 0, next = 0;  // stage: 0 header, 1 technique, 2 passes, 3 after end
  while (std::getline(in, line)) {
    ++lineNo;
    // The cut is made anywhere in the line, so a comment may follow a pass, and a pass name could
    // not contain '#'.
    if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    if (w.empty()) continue;
    const std::string where = "line " + std::to_string(lineNo) + ": ";
    if (stage == 0) {
      if (w.size() != 2 || w[0] != "effect" || w[1] != "1") return where + "expected \"effect 1\"";
      stage = 1;
    } else if (stage == 1) {
      if (w.size() != 2 || w[0] != "technique") return where + "expected \"technique NAME\"";
      stage = 2;
    } else if (stage == 2) {
      if (w[0] == "end" && w.size() == 1) {
        if (next != kPassCount) return where + "only " + std::to_string(next) + " passes";
        stage = 3;
        continue;
      }
      if (w[0] != "pass" || w.size() < 2 || w.size() > 3) return where + "expected \"pass INDEX [NAME]\"";
      // Must come before the table is indexed: an extra pass line after number 64 would otherwise
      // read past the end of kPassNames.
      if (next >= kPassCount) return where + "more passes than the table";
      const std::string_view want = kPassNames[std::size_t(next)];
      const std::string name = w.size() == 3 ? w[2] : "";
      // The index is compared as text, so "07" is refused where "7" is expected. A name given to
      // an unnamed pass is refused too, since the wanted name is empty.
      if (w[1] != std::to_string(next) || name != want)
        return where + "pass " + std::to_string(next) + " should be \"" + std::string(want) + "\"";
      ++next;
    } else {
      return where + "text after \"end\"";
    }
  }
  // Catches an empty file and one cut off at any stage, even after the last pass line.
  if (stage != 3) return "the file ends before \"end\"";
  return {};
}

// The count fixes how many floats the constructor allots, and 16 marks a matrix, for which def is
// ignored.
struct KnownParam {
  std::string_view name;
  int count;
  float def;  // every element (matrices: identity)
};

// Indices into kKnown and, in the same order, into Effect::values_. A new parameter needs its
// entry at the same position in both lists, or commit would read another parameter's value.
enum P : int {
  pWorld,
  pView,
  pProjection,
  pColorShift,
  pFadeAlpha,
  pFadeColor,
  pFadeToPerc,
  pFlipFade,
  pHealthBarPerc,
  pFcvSat,
  pTime,
  pGTime,
  pVfxElapsed,
  pVfxRandom,
  pSideWipePerc,
  pEnemyDie,
  pBloomRadius,
  pBloomThreshold,
  pBloomSoften,
  pBloomAlpha,
  pBloomAlpha2,
  pMaxHeight,
  pMaxWidth,
  pWavePer,
  pWaveAmp,
  pWaveSpd,
  pFcv,
  pEnemyFlash,
  pScreenWidth,
  pScreenHeight,
  pSideWipeIn,
  pSideWipeOut,
  pAtShader,
  pSjShader,
  pCount
};

// commit reads these elements without checking sizes: 16 for each matrix, four for FCV, two for
// EnemyFlash and one for the rest. A smaller count here would make it read out of bounds.
constexpr KnownParam kKnown[pCount] = {
    {"World", 16, 0},         {"View", 16, 0},          {"Projection", 16, 0},  {"ColorShift", 16, 0},
    {"fadeAlpha", 1, 1},      {"fadeColor", 1, 1},      {"fadeToPerc", 1, 0},   {"flipFade", 1, 0},
    {"HealthBarPerc", 1, 1},  {"FCVSat", 1, 1},         {"Time", 1, 0},         {"gTime", 1, 0},
    {"vfxElapsedTime", 1, 0}, {"vfxRandom", 1, 0},      {"SideWipePerc", 1, 0}, {"EnemyDie", 1, 0},
    {"bloomRadius", 1, 0},    {"bloomThreshold", 1, 0}, {"bloomSoften", 1, 1},  {"bloomAlpha", 1, 0},
    {"bloomAlpha2", 1, 0},    {"maxHeight", 1, 0},      {"maxWidth", 1, 0},     {"wavePer", 1, 1},
    {"waveAmp", 1, 0},        {"waveSpd", 1, 0},        {"FCV", 4, 0},          {"EnemyFlash", 2, 0},
    {"screenWidth", 1, 0},    {"screenHeight", 1, 0},   {"SideWipeIn", 1, 0},   {"SideWipeOut", 1, 0},
    {"ATSHADER", 1, 0},       {"SJSHADER", 1, 0}};

// Same order as TextureSlot, because the position found here is the slot number used in textures_
// and in PassInput::tex.
constexpr std::string_view kTextureNames[kTextureSlots] = {
    "samplerTex1",  "samplerTex2",    "samplerTex3",     "samplerTex",   "samplerTex1p",
    "sceneTexture", "distortTexture", "blurTexture",     "blurTexture2", "lumpTexture1",
    "lumpTexture2", "noiseTexture",   "uiNoClampTexture"};

int knownIndex(std::string_view name) {
  static const std::unordered_map<std::string_view, int> table = [] {
    std::unordered_map<std::string_view, int> m;
    for (int i = 0; i < pCount; ++i) m.emplace(kKnown[i].name, i);
    return m;
  }();
  const auto it = table.find(name);
  return it == table.end() ? -1 : it->second;
}

int textureIndex(std::string_view name) {
  for (int i = 0; i < kTextureSlots; ++i)
    if (kTextureNames[i] == name) return i;
  return -1;
}

}  // namespace

// ---- Loading and parameters ----------------------------------------------------------------------------

std::unique_ptr<Effect> Effect::load(Device& device, const std::filesystem::path& path, std::string* reason) {
  std::vector<std::uint8_t> bytes;
  // An unreadable file leaves no message, as a compiler gives none for a file it never read.
  if (!win32::readFile(path.string(), bytes, win32::kMaxDataFileBytes)) return nullptr;
  std::istringstream in(std::string(bytes.begin(), bytes.end()));
  const std::string why = checkEffectText(in);
  if (!why.empty()) {
    if (reason) *reason = path.string() + ": " + why;
    return nullptr;
  }
  // The constructor is private, so std::make_unique could not call it.
  return std::unique_ptr<Effect>(new Effect(device));
}

// Gives each known parameter its default and commits at once, so committed() already agrees with
// the parameters before any pass begins. The device keeps a plain pointer to the effect, which the
// destructor takes out again.
Effect::Effect(Device& device)
    : device_(&device),
      log_([](std::string_view s) { std::fprintf(stderr, "%.*s\n", int(s.size()), s.data()); }) {
  values_.resize(pCount);
  for (int i = 0; i < pCount; ++i) {
    Value& v = values_[std::size_t(i)];
    if (kKnown[i].count == 16) {
      const Matrix id = identityMatrix();
      v.f.assign(id.begin(), id.end());
    } else {
      v.f.assign(std::size_t(kKnown[i].count), kKnown[i].def);
    }
  }
  device_->effects_.push_back(this);
  commit();
}

Effect::~Effect() {
  // With no device there is neither a list to leave nor a program to clear.
  if (!device_) return;
  auto& list = device_->effects_;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  // Cleared only when this effect has a pass open, so that a program set by another effect is left
  // alone.
  if (pass_ >= 0) device_->setProgram(nullptr);
}

// The pointer leads into values_, which keeps its size after construction, so it stays valid as
// long as the effect lives.
Effect::Value* Effect::known(std::string_view name) {
  const int i = knownIndex(name);
  return i < 0 ? nullptr : &values_[std::size_t(i)];
}

const Effect::Value* Effect::find(std::string_view name) const {
  const int i = knownIndex(name);
  if (i >= 0) return &values_[std::size_t(i)];
  const auto it = others_.find(name);
  return it == others_.end() ? nullptr : &it->second;
}

// Finds the value to write and creates it for a new name. Such an entry starts with no elements;
// store then gives it its size.
Effect::Value& Effect::slot(std::string_view name) {
  if (Value* v = known(name)) return *v;
  auto it = others_.find(name);
  if (it == others_.end()) {
    // Both maps only grow: a name in neither has not been noted yet.
    if (!otherTextures_.contains(name))
      log_("effect: parameter \"" + std::string(name) + "\" is not one the passes read");
    it = others_.emplace(std::string(name), Value{}).first;
  }
  return it->second;
}

namespace {
// Copies into a known parameter as far as it reaches; an unknown one takes the given size.
void store(std::vector<float>& dst, bool fixed, const float* v, int count) {
  // A known parameter keeps its size because commit relies on it. Setting FCV from two floats
  // changes elements 0 and 1 and leaves 2 and 3; six floats set the four and drop the rest. An
  // unknown name is resized to the count given.
  if (count < 0) count = 0;
  if (!fixed) dst.resize(std::size_t(count));
  for (std::size_t i = 0; i < dst.size() && i < std::size_t(count); ++i) dst[i] = v[i];
}
}  // namespace

void Effect::setMatrix(std::string_view name, const float* m16) {
  const bool fixed = known(name) != nullptr;
  store(slot(name).f, fixed, m16, 16);
}
void Effect::setFloat(std::string_view name, float v) { setFloatArray(name, &v, 1); }
void Effect::setFloatArray(std::string_view name, const float* v, int count) {
  const bool fixed = known(name) != nullptr;
  store(slot(name).f, fixed, v, count);
}
void Effect::setInt(std::string_view name, int v) { setIntArray(name, &v, 1); }
// Integers are kept as floats, which are exact up to 16777216; 16777217 would read back as
// 16777216.
void Effect::setIntArray(std::string_view name, const int* v, int count) {
  // A negative count must be raised to zero before the cast, which would otherwise turn it into a
  // huge size.
  std::vector<float> f(std::size_t(std::max(0, count)));
  for (std::size_t i = 0; i < f.size(); ++i) f[i] = float(v[i]);
  const bool fixed = known(name) != nullptr;
  store(slot(name).f, fixed, f.data(), count);
}
void Effect::setBool(std::string_view name, bool v) { setInt(name, v ? 1 : 0); }

// Only the pointer is kept, not ownership; forgetTexture has to clear it before the texture goes
// away. A known slot reaches the passes at the next commit.
void Effect::setTexture(std::string_view name, const Texture* texture) {
  const int i = textureIndex(name);
  if (i >= 0) {
    textures_[std::size_t(i)] = texture;
    return;
  }
  // Looking in both maps gives one notice per name, even if it is set first as a value and then as
  // a texture.
  if (!otherTextures_.contains(name) && !others_.contains(name))
    log_("effect: texture \"" + std::string(name) + "\" is not one the passes read");
  otherTextures_[std::string(name)] = texture;
}

// Answers the pending binding, which may differ from the one the passes use until the next commit.
// Null means either unbound or never set.
const Texture* Effect::getTexture(std::string_view name) const {
  const int i = textureIndex(name);
  if (i >= 0) return textures_[std::size_t(i)];
  const auto it = otherTextures_.find(name);
  return it == otherTextures_.end() ? nullptr : it->second;
}

bool Effect::getMatrix(std::string_view name, float* m16) const { return getFloatArray(name, m16, 16); }
bool Effect::getFloat(std::string_view name, float& v) const { return getFloatArray(name, &v, 1); }
// Asking for fewer elements than are held is allowed, so getFloat on World gives its first
// element. Asking for more fails and leaves the output untouched.
bool Effect::getFloatArray(std::string_view name, float* v, int count) const {
  const Value* s = find(name);
  if (!s || count < 0 || std::size_t(count) > s->f.size()) return false;
  for (int i = 0; i < count; ++i) v[i] = s->f[std::size_t(i)];
  return true;
}
bool Effect::getInt(std::string_view name, int& v) const { return getIntArray(name, &v, 1); }
bool Effect::getIntArray(std::string_view name, int* v, int count) const {
  const Value* s = find(name);
  if (!s || count < 0 || std::size_t(count) > s->f.size()) return false;
  for (int i = 0; i < count; ++i) {
    const float f = s->f[std::size_t(i)];
    // Converting a float outside the range of int is undefined, so values of 2e9 and beyond,
    // infinities and NaN read as 0. The limit lies just under 2147483647. Others are cut towards
    // zero: -1.9 gives -1.
    v[i] = std::isfinite(f) && std::fabs(f) < 2e9f ? int(f) : 0;
  }
  return true;
}
// Goes through the integer form, so a stored 0.5 is cut to 0 and reads as false.
bool Effect::getBool(std::string_view name, bool& v) const {
  int i = 0;
  if (!getInt(name, i)) return false;
  v = i != 0;
  return true;
}

// Clears the committed bindings as well as the pending ones, since draw follows the committed
// pointers even if no commit comes between. Entries in otherTextures_ stay, set to null, so their
// names are not logged again.
void Effect::forgetTexture(const Texture* t) {
  for (auto* list : {&textures_, &committedTextures_})
    for (const Texture*& slot : *list)
      if (slot == t) slot = nullptr;
  for (auto& [name, slot] : otherTextures_)
    if (slot == t) slot = nullptr;
}

void Effect::commit() {
  auto f = [&](int i) { return values_[std::size_t(i)].f[0]; };
  // The same limits as in getIntArray, so that a passed-in NaN becomes 0 rather than an undefined
  // conversion.
  auto i = [&](int k) {
    const float v = f(k);
    return std::isfinite(v) && std::fabs(v) < 2e9f ? int(v) : 0;
  };
  auto m = [&](int k) {
    Matrix out;
    std::copy_n(values_[std::size_t(k)].f.begin(), 16, out.begin());
    return out;
  };
  Uniforms& u = committed_;
  u.world = m(pWorld), u.view = m(pView), u.projection = m(pProjection), u.colorShift = m(pColorShift);
  // draw multiplies a vertex as a row vector, with the translation in elements 12 to 15, so the
  // world matrix has to stand first and the projection last.
  u.worldViewProjection = multiply(multiply(u.world, u.view), u.projection);
  u.fadeAlpha = f(pFadeAlpha), u.fadeColor = f(pFadeColor), u.fadeToPerc = f(pFadeToPerc);
  u.flipFade = f(pFlipFade), u.healthBarPerc = f(pHealthBarPerc), u.fcvSat = f(pFcvSat);
  u.time = f(pTime), u.gTime = f(pGTime), u.vfxElapsedTime = f(pVfxElapsed), u.vfxRandom = f(pVfxRandom);
  u.sideWipePerc = f(pSideWipePerc), u.enemyDie = f(pEnemyDie);
  u.bloomRadius = f(pBloomRadius), u.bloomThreshold = f(pBloomThreshold), u.bloomSoften = f(pBloomSoften);
  u.bloomAlpha = f(pBloomAlpha), u.bloomAlpha2 = f(pBloomAlpha2);
  u.maxHeight = f(pMaxHeight), u.maxWidth = f(pMaxWidth), u.wavePer = f(pWavePer), u.waveAmp = f(pWaveAmp);
  u.waveSpd = f(pWaveSpd);
  for (int k = 0; k < 4; ++k) u.fcv[std::size_t(k)] = values_[pFcv].f[std::size_t(k)];
  for (int k = 0; k < 2; ++k) u.enemyFlash[std::size_t(k)] = values_[pEnemyFlash].f[std::size_t(k)];
  u.screenWidth = i(pScreenWidth), u.screenHeight = i(pScreenHeight);
  u.sideWipeIn = i(pSideWipeIn), u.sideWipeOut = i(pSideWipeOut);
  u.atShader = i(pAtShader) != 0, u.sjShader = i(pSjShader) != 0;
  // Pointers are copied, not pictures: rebinding a slot waits for the next commit, but new pixels
  // in a bound texture are seen by the next draw.
  committedTextures_ = textures_;
}

// ---- The technique ---------------------------------------------------------------------------------------

Result Effect::begin() {
  if (begun_) return Result::invalidCall;
  begun_ = true;
  return Result::ok;
}

Result Effect::beginPass(int pass) {
  // A pass must be ended before the next begins. The checks come before any change, so a refused
  // call leaves the open pass and the device as they were.
  if (!begun_ || pass_ >= 0 || pass < 0 || pass >= kPassCount || !device_) return Result::invalidCall;
  pass_ = pass;
  SamplerState s[3];
  passSamplers(pass, s);
  // The pass's sampler states are written to the device, and draw reads them back from there. A
  // state changed on the device after beginPass therefore holds for the draws that follow, and
  // endPass does not restore the earlier ones.
  for (int k = 0; k < 3; ++k) device_->setSamplerState(k, s[k]);
  device_->setProgram(this);
  commit();
  return Result::ok;
}

Result Effect::commitChanges() {
  if (pass_ < 0) return Result::invalidCall;
  commit();
  return Result::ok;
}

Result Effect::endPass() {
  if (pass_ < 0) return Result::invalidCall;
  // The pass is closed even when there is no device left to clear the program on.
  pass_ = -1;
  if (device_) device_->setProgram(nullptr);
  return Result::ok;
}

Result Effect::end() {
  if (!begun_) return Result::invalidCall;
  // Ends a pass left open, so the device does not keep this effect as its program after the
  // technique is closed.
  if (pass_ >= 0) endPass();
  begun_ = false;
  return Result::ok;
}

// Returns a colour only when the whole target is known to hold it after the draw; otherwise
// nothing, which also covers a draw that did no work.
std::optional<raster::Pixel> Effect::draw(Device& device, const DrawCall& call) {
  if (pass_ < 0) return std::nullopt;
  // Only the vertices the triangles use are projected.
  int lo = std::numeric_limits<int>::max(), hi = -1;
  const int nv = int(call.vertices.size());
  // Finds the range of vertices in use: indices {5, 7, 6} give lo = 5 and hi = 7. Indices beyond
  // the vertex array do not widen it, so the loop below never reads past the array.
  for (const std::uint16_t i : call.indices)
    if (int(i) < nv) lo = std::min(lo, int(i)), hi = std::max(hi, int(i));
  // No index named an existing vertex, so there is nothing to draw.
  if (hi < 0) return std::nullopt;
  // Kept between draws to save allocations, one buffer per thread. Entries below lo may hold
  // vertices of earlier draws, but no index of this call refers to them.
  thread_local std::vector<raster::Vertex> projected;
  if (projected.size() < std::size_t(hi) + 1) projected.resize(std::size_t(hi) + 1);
  const Matrix& m = committed_.worldViewProjection;
  const Viewport& vp = device.viewport();
  const float hw = float(vp.width) * 0.5f, hh = float(vp.height) * 0.5f;
  // D3D puts pixel centres on whole coordinates, the rasteriser half a pixel further on.
  const float ox = float(vp.x) + hw + 0.5f, oy = float(vp.y) + hh + 0.5f;
  for (int k = lo; k <= hi; ++k) {
    const Vertex& v = call.vertices[std::size_t(k)];
    const float cx = v.x * m[0] + v.y * m[4] + v.z * m[8] + m[12];
    const float cy = v.x * m[1] + v.y * m[5] + v.z * m[9] + m[13];
    const float cw = v.x * m[3] + v.y * m[7] + v.z * m[11] + m[15];
    raster::Vertex& out = projected[std::size_t(k)];
    // Written as a negated test so that a NaN takes this branch too; it also keeps the division
    // below away from zero.
    if (!(cw > 1e-6f)) {  // behind the eye: the rasteriser drops triangles with such a corner
      out.x = out.y = std::numeric_limits<float>::quiet_NaN();
      continue;
    }
    const float iw = 1.0f / cw;
    // For an 800 x 600 viewport at the origin, ox is 400.5 and hw is 400, so cx / cw = -1 lands on
    // 0.5, the centre of the first pixel. The y term is subtracted because clip space points up
    // and target rows run down: cy / cw = 1 gives 300.5 - 300 = 0.5, the top row.
    out.x = ox + cx * iw * hw;
    out.y = oy - cy * iw * hh;
    out.u = v.u, out.v = v.v;
    out.color = {};
    out.nx = v.nx, out.ny = v.ny;
  }
  raster::Target target(*device.renderTarget()->image());
  target.set_clip({vp.x, vp.y, vp.width, vp.height});
  // One shared white pixel stands in for each unbound slot, so the passes can sample without
  // testing for null.
  static const raster::Image kWhite(1, 1, raster::rgba(255, 255, 255, 255));
  PassInput in{&target,      std::span<const raster::Vertex>(projected.data(), std::size_t(hi) + 1),
               call.indices, &committed_,
               {},           {}};
  for (int k = 0; k < kTextureSlots; ++k) {
    const Texture* t = committedTextures_[std::size_t(k)];
    in.tex[std::size_t(k)] = t ? &t->image(0) : &kWhite;
    // Bit k is set only along with its colour; slot 5, for example, sets bit value 32. A clear bit
    // means that the colour is not known to be uniform, and uniformValue[k] must then not be used.
    if (const std::optional<raster::Pixel> one = t ? t->uniform() : std::nullopt) {
      in.uniform |= 1u << unsigned(k);
      in.uniformValue[std::size_t(k)] = *one;
    }
  }
  for (int k = 0; k < 3; ++k) in.sampler[k] = device.samplerState(k);
  // A draw that gives every pixel it covers one colour leaves a target of that colour as it is (the
  // blurs of a frame without glow, say), and makes one that it covers whole that colour.
  const Surface& out = *device.renderTarget();
  Texture* owner = out.texture();
  // The texture's uniform colour is compared only if the surface draws into level 0 of a texture.
  // A surface with no texture, or one on a smaller level, takes the ordinary path.
  const bool known = owner && owner->format_ != Format::x8r8g8b8 && &owner->image(0) == out.image();
  const std::optional<raster::Pixel> fill = known ? passFill(pass_, in) : std::nullopt;
  // The fill has a value here, so equality means that the target is already this colour throughout
  // and drawing can be skipped.
  if (fill && owner->uniform() == fill) return fill;
  drawPass(pass_, in);
  // With a smaller clip, the pixels outside it keep whatever they had, so nothing can be said of
  // the whole target.
  if (!fill || !(target.clip() == raster::RectI{0, 0, out.width(), out.height()})) return std::nullopt;
  const raster::Image& drawn = *out.image();
  // passFill speaks only of covered pixels, and the triangles may leave gaps even under a full
  // clip. The target is therefore read back, and the first pixel of another colour ends the
  // search.
  for (int y = 0; y < drawn.height(); ++y) {
    const raster::Pixel* row = drawn.row(y);
    if (std::find_if(row, row + drawn.width(), [&](raster::Pixel p) { return p != *fill; }) !=
        row + drawn.width())
      return std::nullopt;
  }
  return fill;
}

}  // namespace d3d9
