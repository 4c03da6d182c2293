/*
 * Builds the JSON report of the run's online chunks and records what happened to them on the way.
 * markChunkStarred and markChunkSkipped set flags on the entry in levelPlan.runPieces that matches
 * a room, and buildPlaythroughReport later writes those flags out, so marks made after it has run
 * are not in its text.
 */
#include <cstdio>

#include "game/level/chunk_exchange.h"
#include "game/level/level_services.h"

std::string jsonEscaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char buffer[8];
          std::snprintf(buffer, sizeof buffer, "\\u%04x",
                        static_cast<unsigned>(static_cast<unsigned char>(c)));
          out += buffer;
        } else {
          out += c;
        }
    }
  }
  return out;
}

std::string buildPlaythroughReport(const std::string& token) {
  // The token and the ids come from the service's answer: escaped, so that
  // neither can end its string and add members of its own.
  std::string body = "{\n\"token\": \"" + jsonEscaped(token) + "\",\n\"chunks\": [\n";
  bool first = true;
  for (const RunPiece& piece : levelPlan.runPieces) {
    if (piece.chunkId.empty()) continue;
    // The comma goes before every entry but the first, since pieces without a chunkId are skipped
    // and the last one is not known in advance.
    if (!first) body += ",\n";
    first = false;
    body += "{\"id\": \"" + jsonEscaped(piece.chunkId) + "\", \"star\":" + (piece.star ? "true" : "false") +
            ", \"skip\":" + (piece.skip ? "true" : "false") + ", \"damage\":0}";
  }
  body += "\n]\n}";
  return body;
}

namespace {
RunPiece* pieceOfRoom(const Room* room) {
  if (!room) return nullptr;
  for (RunPiece& piece : levelPlan.runPieces)
    if (piece.chunkId == room->onlineChunkId) return &piece;
  return nullptr;
}
}  // namespace

bool markChunkStarred(const Room* room) {
  RunPiece* piece = pieceOfRoom(room);
  if (piece) piece->star = true;
  return piece != nullptr;
}

bool markChunkSkipped(const Room* room) {
  RunPiece* piece = pieceOfRoom(room);
  if (piece) piece->skip = true;
  return piece != nullptr;
}
