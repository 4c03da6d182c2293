// What the game and the chunk editor must spell alike: the keys of a chunk
// file (its header and its entries) and the editor link's file names and
// answer words. The editor holds its own copy of these; a test holds the two
// against each other and against sample chunk files, so that a key spelled
// differently on either side fails there and not in a player's room.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace chunkformat {

// The kind of value a key holds in the file.
enum class ValueKind { Number, Text, Map, List };

struct Key {
  const char* name;
  ValueKind kind;
};

// The chunk file's first element: the chunk as a whole.
struct HeaderRecord {
  Key theme{"theme", ValueKind::Text};
  Key phase{"phase", ValueKind::Text};
  Key name{"name", ValueKind::Text};
  Key chunkHeight{"chunk-height", ValueKind::Number};
  Key chunkWidth{"chunk-width", ValueKind::Number};
  Key yEnter{"yEnter", ValueKind::Number};
  Key xEnter{"xEnter", ValueKind::Number};
  Key yExit{"yExit", ValueKind::Number};
  Key xExit{"xExit", ValueKind::Number};
  Key difficulty{"difficulty", ValueKind::Number};
  Key author{"author", ValueKind::Text};
  Key authorIcon{"authorIcon", ValueKind::Number};
  // Only in the header of a phase whose wind the author may switch.
  Key upwind{"upwind", ValueKind::Number};
};
inline constexpr HeaderRecord kHeader;

// One placed object, tile, tile group or tile list after the header.
struct EntryRecord {
  Key id{"id", ValueKind::Text};
  Key x{"x", ValueKind::Number};
  Key y{"y", ValueKind::Number};
  Key cat{"cat", ValueKind::Text};
  Key tc{"tc", ValueKind::Number};
  Key tX{"tX", ValueKind::Number};
  Key tY{"tY", ValueKind::Number};
  Key tXY{"tXY", ValueKind::Map};
  Key inst{"inst", ValueKind::List};
  Key coll{"coll", ValueKind::Text};
  Key hidden{"hidden", ValueKind::Number};
  Key tPiece{"tPiece", ValueKind::Text};
  Key type{"type", ValueKind::Number};
  Key alt{"alt", ValueKind::Number};
  Key width{"width", ValueKind::Number};
  Key height{"height", ValueKind::Number};
  Key distance{"distance", ValueKind::Number};
  Key movesRight{"movesRight", ValueKind::Number};
  Key movesDown{"movesDown", ValueKind::Number};
  Key moveAngle{"moveAngle", ValueKind::Number};
  Key speed{"speed", ValueKind::Number};
  Key period{"period", ValueKind::Number};
  Key rotationSpeed{"rotationSpeed", ValueKind::Number};
  Key offset{"offset", ValueKind::Number};
  Key number{"number", ValueKind::Number};
  Key clockwise{"clockwise", ValueKind::Number};
  Key direction{"direction", ValueKind::Number};
  Key platforms{"platforms", ValueKind::Number};
  Key bonusTeleporter{"bonusTeleporter", ValueKind::Number};
  Key path{"path", ValueKind::List};
  Key peak{"peak", ValueKind::Number};
};
inline constexpr EntryRecord kEntry;

// The letters of an entry's category ("cat"): the tiles of the solid layer,
// the decoration tiles behind, in and in front of the middle ("b", "m",
// "f"), the enemies and the level objects.
struct CategoryLetters {
  const char* tile = "t";
  const char* back = "b";
  const char* middle = "m";
  const char* front = "f";
  const char* enemy = "e";
  const char* object = "o";
};
inline constexpr CategoryLetters kCategory;

// The letters of an entry's collision ("coll"): solid, drop-through, spikes,
// and the four slopes: the floor slopes left and right, the ceiling slopes
// up left and up right.
struct CollisionLetters {
  const char* solid = "s";
  const char* dropThrough = "d";
  const char* spikes = "h";
  const char* slopeLeft = "lu";
  const char* slopeRight = "ru";
  const char* slopeUpLeft = "ld";
  const char* slopeUpRight = "rd";
};
inline constexpr CollisionLetters kCollision;

// Keys the game also reads that the editor never writes: the older level
// files' header values and object links.
struct GameOnlyKeys {
  Key bonusEligible{"bonusEligible", ValueKind::Number};
  Key cameraLock{"cameraLock", ValueKind::Number};
  Key chunkLength{"chunkLength", ValueKind::Number};
  Key param1{"param1", ValueKind::Number};
  Key param2{"param2", ValueKind::Number};
  Key param3{"param3", ValueKind::Number};
  Key pairID{"pairID", ValueKind::Number};
  Key groupID{"groupID", ValueKind::Number};
  Key bossID{"bossID", ValueKind::Number};
};
inline constexpr GameOnlyKeys kGameOnly;
inline constexpr Key kGameOnlyKeys[] = {kGameOnly.bonusEligible, kGameOnly.cameraLock, kGameOnly.chunkLength,
                                        kGameOnly.param1,        kGameOnly.param2,     kGameOnly.param3,
                                        kGameOnly.pairID,        kGameOnly.groupID,    kGameOnly.bossID};

// Every key of the header and of the entries, for the checks that walk them.
inline constexpr Key kHeaderKeys[] = {
    kHeader.theme,  kHeader.phase,      kHeader.name,  kHeader.chunkHeight, kHeader.chunkWidth,
    kHeader.yEnter, kHeader.xEnter,     kHeader.yExit, kHeader.xExit,       kHeader.difficulty,
    kHeader.author, kHeader.authorIcon, kHeader.upwind};
inline constexpr Key kEntryKeys[] = {kEntry.id,
                                     kEntry.x,
                                     kEntry.y,
                                     kEntry.cat,
                                     kEntry.tc,
                                     kEntry.tX,
                                     kEntry.tY,
                                     kEntry.tXY,
                                     kEntry.inst,
                                     kEntry.coll,
                                     kEntry.hidden,
                                     kEntry.tPiece,
                                     kEntry.type,
                                     kEntry.alt,
                                     kEntry.width,
                                     kEntry.height,
                                     kEntry.distance,
                                     kEntry.movesRight,
                                     kEntry.movesDown,
                                     kEntry.moveAngle,
                                     kEntry.speed,
                                     kEntry.period,
                                     kEntry.rotationSpeed,
                                     kEntry.offset,
                                     kEntry.number,
                                     kEntry.clockwise,
                                     kEntry.direction,
                                     kEntry.platforms,
                                     kEntry.bonusTeleporter,
                                     kEntry.path,
                                     kEntry.peak};

// Texts joined at compile time, kept for the whole run so that a view of
// them never dangles.
namespace detail {
template <const std::string_view&... Parts>
struct Joined {
  static constexpr auto chars = [] {
    std::array<char, (Parts.size() + ... + 1)> out{};
    std::size_t at = 0;
    for (std::string_view part : {Parts...})
      for (char c : part) out[at++] = c;
    return out;
  }();
  static constexpr std::string_view value{chars.data(), chars.size() - 1};
};
inline constexpr std::string_view kSeparator = "/";
}  // namespace detail

// The editor link: files in the editor's "communication" folder, relative to
// the local application data folder, and the words written into them.
inline constexpr std::string_view kEditorDataFolder = "Morvick";
inline constexpr std::string_view kCommunicationFolder = "communication";
// "/Morvick/communication/": what each link file's path starts with.
inline constexpr std::string_view kLinkFolder =
    detail::Joined<detail::kSeparator, kEditorDataFolder, detail::kSeparator, kCommunicationFolder,
                   detail::kSeparator>::value;
inline constexpr std::string_view kPlayRequestName = "ed_play.comm";
inline constexpr std::string_view kPlayRequestOnlineName = "ed_play_online.comm";
inline constexpr std::string_view kChunkPlayedReportName = "game_chunk_play.comm";
inline constexpr std::string_view kEditorMuteRequestName = "game_ed_mute.comm";
inline constexpr std::string_view kEditorUnmuteRequestName = "game_ed_unmute.comm";
inline constexpr std::string_view kPlayRequest = detail::Joined<kLinkFolder, kPlayRequestName>::value;
inline constexpr std::string_view kPlayRequestOnline =
    detail::Joined<kLinkFolder, kPlayRequestOnlineName>::value;
inline constexpr std::string_view kChunkPlayedReport =
    detail::Joined<kLinkFolder, kChunkPlayedReportName>::value;
inline constexpr std::string_view kEditorMuteRequest =
    detail::Joined<kLinkFolder, kEditorMuteRequestName>::value;
inline constexpr std::string_view kEditorUnmuteRequest =
    detail::Joined<kLinkFolder, kEditorUnmuteRequestName>::value;
// The answers sit beside the request they answer.
inline constexpr std::string_view kPlayAnswerName = "game_playresponse.comm";
inline constexpr std::string_view kPlayAnswerOnlineName = "game_play_online.comm";
// What the answer file says.
inline constexpr std::string_view kAnswerLoaded = "loadsuccess";
inline constexpr std::string_view kAnswerNotFound = "filenotfound";
inline constexpr std::string_view kAnswerCopyFailed = "filecopyfailed";
// What the played-chunk report says.
inline constexpr std::string_view kPlayedCompleted = "success";
inline constexpr std::string_view kPlayedQuit = "quit";

}  // namespace chunkformat
