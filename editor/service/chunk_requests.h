// The requests about online chunks. Each returns at once; its callback
// (undefined for none) hears of a successful answer.
#pragma once
#include <string>

#include "platform/gamemaker/value.h"

namespace morvick {

// One page of the search; undefined filters are left out of the query.
void apiChunkList(const gm::Value& orderby, const gm::Value& orderdir, const gm::Value& page,
                  const gm::Value& size, const gm::Value& theme, const gm::Value& phase,
                  const gm::Value& difficulty, const gm::Value& verified, const gm::Value& date,
                  const gm::Value& span, const gm::Value& search, const gm::Value& username,
                  const gm::Value& callback = gm::Value());
void apiChunkGet(const gm::Value& id, const gm::Value& callback = gm::Value());
void apiChunkGetFull(const gm::Value& id, const gm::Value& callback = gm::Value());
// Downloads the compressed chunk file at url into "tempchunks/" + name +
// ".zrlv.gz"; the callback gets (true, the path under "downloadedchunks/")
// or (false, ""). A name that is no chunk ID downloads nothing.
void apiChunkDownload(const gm::Value& url, const gm::Value& name, const gm::Value& callback = gm::Value());
void apiThumbnailGet(const gm::Value& path, const gm::Value& id, const gm::Value& callback = gm::Value());
void apiChunkVote(const gm::Value& chunkID, const gm::Value& vote);
void apiChunkDelete(const gm::Value& chunkID, const gm::Value& callback = gm::Value());
// The chunk file's text goes out as it is; the answer shows its own message.
void apiUploadChunk(const gm::Value& contents, const gm::Value& callback = gm::Value());
// Sends the chunk file at path, or shows "chunkDoesntExist" when there is none.
void uploadChunk(const std::string& path);

// The search's truth value of the verified filter: numbers above 0.5, the
// words "true" and "false" in any case, and texts that read as numbers.
bool chunkListVerifiedValue(const gm::Value& verified);

}  // namespace morvick
