// What the editor and the game must spell alike: the keys of a chunk file
// (its header and its entries) and the game link's file names and answer
// words. The game holds its own copy of these; a test holds the two against
// each other and against sample chunk files, so that a key spelled
// differently on either side fails there and not in a player's room.
#pragma once

#include <string_view>

namespace morvick::chunkformat {

// The kind of value a key holds in the file.
enum class ValueKind { Number, Text, Map, List };

struct Key {
  const char* name;
  ValueKind kind;
};

// The one key of the file's document: the list of the header and the entries.
inline constexpr const char* kDocumentKey = "Data";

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

// The game link: files in "communication" of the editor's data folder, and
// the words written into them.
inline constexpr std::string_view kCommunicationFolder = "communication";
inline constexpr const char* kPlayRequestFile = "communication/ed_play.comm";
inline constexpr const char* kOnlinePlayRequestFile = "communication/ed_play_online.comm";
inline constexpr const char* kPlayAnswerFile = "communication/game_playresponse.comm";
inline constexpr const char* kOnlinePlayAnswerFile = "communication/game_play_online.comm";
inline constexpr const char* kChunkPlayedFile = "communication/game_chunk_play.comm";
inline constexpr const char* kMuteRequestFile = "communication/game_ed_mute.comm";
inline constexpr const char* kUnmuteRequestFile = "communication/game_ed_unmute.comm";
// What the game's answer says.
inline constexpr std::string_view kAnswerLoaded = "loadsuccess";
inline constexpr std::string_view kAnswerNotFound = "filenotfound";
inline constexpr std::string_view kAnswerCopyFailed = "filecopyfailed";
// What the game's played-chunk report says.
inline constexpr std::string_view kPlayedCompleted = "success";
inline constexpr std::string_view kPlayedQuit = "quit";

}  // namespace morvick::chunkformat
