/*
 * Fills the browser's result list and the card of a chunk found by ID from answers that may come
 * late or out of order. A search leaves through getOnlineChunkList and returns to
 * onlineChunkListAnswer, which changes levelList and asks for its items' pictures; a lookup leaves
 * through findChunkID and returns to chunkIDAnswer, which builds a record and opens the card on
 * it. Pictures from both paths end in chunkThumbnailAnswer. The answers find the menu anew, since
 * it may be gone by then, and two generation counters on it tell whether a captured map handle
 * still means the same item.
 */
#include "editor/menus/online_chunk_list.h"

#include <algorithm>
#include <functional>
#include <span>
#include <string>

#include "editor/catalogue/sound.h"
#include "editor/common/deep_copy.h"
#include "editor/common/ds_helpers.h"
#include "editor/library/chunk_library.h"
#include "editor/menus/browse_chunks.h"
#include "editor/menus/load_chunk.h"
#include "editor/menus/menu_callbacks.h"
#include "editor/menus/obj_main_menu.h"
#include "editor/service/chunk_browsing.h"
#include "editor/service/chunk_requests.h"
#include "editor/service/obj_api_communicator.h"
#include "editor/service/request_builder.h"
#include "editor/service/server.h"
#include "editor/service/service_menu.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/input.h"
#include "platform/gamemaker/sprite.h"
#include "platform/gamemaker/system.h"

namespace morvick {

using gm::Value;

namespace {

using menu_callbacks::action;
using menu_callbacks::arg;

// The values -1 and -2 mark an entry without a sprite, and a missing key reads as undefined;
// neither may reach sprite_delete.
void releaseSprite(const Value& sprite) {
  if (sprite.isNumber() && sprite.asReal() >= 0) gm::sprite_delete(sprite.asReal());
}

// Whether the chunk lookup is still under way: its request, or the log-in
// that will send it again.
bool chunkIDLookupRunning() {
  bool running = false;
  gm::with<objAPICommunicator>([&](objAPICommunicator& r) {
    if (r.endpoint == kApiChunkGet) running = true;
    if ((r.endpoint == kApiLogin || r.endpoint == kApiLoginRefresh) &&
        serverSession.afterRetryingAuthorizationEndpoint == kApiChunkGet)
      running = true;
  });
  return running;
}

// A picture is written only into an item of the list it was asked for, or
// into the record found by ID it was asked for; otherwise its sprite is
// released at once.
enum class PictureFor { listItem, idRecord };

void chunkThumbnailAnswer(double item, PictureFor kind, double generation, const Value& sprite) {
  objMainMenu* m = gm::instance_find<objMainMenu>(0);
  bool live = false;
  // The handle alone proves nothing, because the number of a destroyed map can be given to a new
  // one. A picture asked for under generation 3 is refused once a replace has made it 4.
  if (m && kind == PictureFor::listItem)
    live = Value(generation) == Value(m->chunkListGeneration) && gm::listFromHandle(m->levelList) &&
           gm::ds_list_find_index(m->levelList, item) >= 0;
  if (m && kind == PictureFor::idRecord)
    live = Value(generation) == Value(m->chunkIDRecordGeneration) &&
           Value(item) == Value(m->chunkBrowsingChunkIDMap);
  if (!live || !gm::mapFromHandle(item)) {
    releaseSprite(sprite);
    return;
  }
  // The same item asked for again (a stale page appended after a new first
  // page) already holds a sprite: the new one takes its place.
  const Value held = gm::ds_map_find_value(item, "thumbnail");
  // If the same sprite is already held, releasing it would delete the very sprite stored on the
  // next line.
  if (held != sprite) releaseSprite(held);
  gm::ds_map_set(item, "thumbnail", sprite);
}

void chunkIDAnswer(std::span<Value> a) {
  objMainMenu* m = gm::instance_find<objMainMenu>(0);
  if (!m) return;
  canUseMenu = true;
  m->chunkBrowsingFindingID = false;
  // Must come before chunkBrowsingChunkIDMap is overwritten below, since that field is what leads
  // to the old map and its sprite.
  releaseChunkIDRecord(*m);
  const double record = gm::ds_map_create();
  // The answer is a row of values known by position. Index 1, the name, and index 13, the
  // picture's path, are not kept in the record but used directly further down.
  const auto keep = [&](const char* key, std::size_t index) { gm::ds_map_add(record, key, arg(a, index)); };
  keep("theme", 3);
  keep("phase", 4);
  keep("difficulty", 7);
  keep("authorName", 8);
  keep("authorIcon", 9);
  keep("uploadedOn", 2);
  keep("id", 0);
  keep("likes", 11);
  keep("dislikes", 12);
  keep("downloads", 10);
  keep("verified", 14);
  gm::ds_map_add(record, "thumbnail", -2);
  m->chunkBrowsingChunkIDMap = record;
  // Raised before it is captured, so that a picture still under way for an earlier record no
  // longer matches.
  m->chunkIDRecordGeneration += 1;
  const double generation = m->chunkIDRecordGeneration;

  m->canUseLevelList = false;
  m->canUseChunkCard = true;
  m->chunkCardSelection = 0;
  m->canSelectMenuButton = false;
  m->chunkCardOpen = true;
  m->chunkCardIsAuthor = false;
  m->chunkCardFileName.clear();
  const Value name = arg(a, 1);
  m->chunkCardName = name.isString() ? name.asString() : gm::string(name);
  m->chunkCardThumbnail = -2;
  // The record is not an item of levelList, so closeCardOfListedChunk does not find it there and a
  // replaced list leaves this card open.
  m->chunkCardDataMap = record;
  loadOnlineChunkCard(*m, record);
  apiThumbnailGet(arg(a, 13), arg(a, 0), action([record, generation](std::span<Value> r) {
                    chunkThumbnailAnswer(record, PictureFor::idRecord, generation, arg(r, 0));
                  }));
}

}  // namespace

bool chunkBrowsingSubmitSearch(objMainMenu& m, const std::string& text, const std::string& username,
                               bool isID, bool isUser) {
  // The ID is tested first and wins over isUser. findChunkID reads chunkBrowsingTempSearchTerm,
  // not the text passed here.
  if (isID) {
    findChunkID(m);
    return false;
  }
  if (isUser)
    m.chunkBrowsingUsername = username;
  else
    m.chunkBrowsingSearchTerm = text;
  return true;
}

void findChunkID(objMainMenu& m) {
  // chunkIDAnswer undoes both settings. Without an answer, endStrandedChunkIDLookup ends the first
  // one only.
  m.chunkBrowsingFindingID = true;
  canUseMenu = false;
  apiChunkGet(m.chunkBrowsingTempSearchTerm, action(chunkIDAnswer));
}

void browserRequestNewList(objMainMenu& m, bool submitted, bool choiceChanged, bool themeChanged) {
  if (!submitted && !choiceChanged && !themeChanged) return;
  // These resets come before getOnlineChunkList because it builds the query from the menu at once:
  // page 0 set here goes out as page 1.
  if (themeChanged) m.chunkFilterPhase = 0;
  m.chunkBrowsingPage = 0;
  m.chunkBrowsingCanLoadMorePages = true;
  m.levelListOffset = 0;
  getOnlineChunkList(m);
}

void browserHandleArrowKeys(objMainMenu& m, bool deselectedByKeyboard, bool hasIDButton) {
  if (!canUseMenu || m.chunkCardOpen || Value(m.selection) == Value(0) || m.dropdownIsOpen ||
      deselectedByKeyboard)
    return;
  BrowserArrow key;
  if (gm::keyboard_check_pressed(gm::vk_up))
    key = BrowserArrow::up;
  else if (gm::keyboard_check_pressed(gm::vk_down))
    key = BrowserArrow::down;
  else if (gm::keyboard_check_pressed(gm::vk_left))
    key = BrowserArrow::left;
  else if (gm::keyboard_check_pressed(gm::vk_right))
    key = BrowserArrow::right;
  else
    return;
  playSFX(browse_art::kMoveSound);
  const BrowserFocus f =
      browserArrowMove(key, m.selection, m.levelListOffset, gm::ds_list_size(m.levelList),
                       m.levelListKeyboardOption, hasIDButton, Value(m.chunkFilterTheme) != Value(0));
  m.selection = f.selection;
  m.levelListKeyboardOption = f.levelListKeyboardOption;
}

void endStrandedChunkIDLookup(objMainMenu& m) {
  if (m.chunkBrowsingFindingID && !chunkIDLookupRunning()) m.chunkBrowsingFindingID = false;
}

void releaseChunkIDRecord(objMainMenu& m) {
  // The sprite goes first, as its handle is read from the map that is destroyed next.
  if (gm::mapFromHandle(m.chunkBrowsingChunkIDMap))
    releaseSprite(gm::ds_map_find_value(m.chunkBrowsingChunkIDMap, "thumbnail"));
  dsMapDestroySafe(m.chunkBrowsingChunkIDMap);
}

namespace {

// askedPage: the page the request asked for, counted from 1, for the log.
void onlineChunkListAnswer(bool replace, const Value& askedPage, std::span<Value> a) {
  objMainMenu* m = gm::instance_find<objMainMenu>(0);
  if (!m || !gm::listFromHandle(m->levelList)) return;
  const Value page = arg(a, 0), total = arg(a, 1), items = arg(a, 3);
  // Returning before the replace step leaves the list as it is: page 3 of 2 only turns further
  // pages off.
  if (page.isNumber() && total.isNumber() && page.asReal() > total.asReal()) {
    m->chunkBrowsingCanLoadMorePages = false;
    return;
  }
  if (!items.isNumber() || !gm::listFromHandle(items.asReal())) return;
  const double list = m->levelList;
  if (replace) {
    // The items this answer drops take their sprites, their pictures still
    // under way and a card open on one of them with them.
    closeCardOfListedChunk(*m);
    // Runs before dsListCopyFull, while the list still holds the maps that carry the sprites.
    freeLevelListThumbnails(list);
    m->chunkListGeneration += 1;
  }
  // Only the page asked for is kept: a service that answers more cannot
  // flood the list, nor the picture requests that follow it.
  const double answered = gm::ds_list_size(items.asReal());
  if (answered > kChunkListPageSize)
    gm::show_debug_message("The chunk search for page " + gm::string(askedPage) + " of size " +
                           gm::string(kChunkListPageSize) + " answered " + gm::string(answered) +
                           " items: kept the first " + gm::string(kChunkListPageSize) + ", dropped " +
                           gm::string(answered - kChunkListPageSize));
  dsListCopyFull(list, items.asReal(), replace, kChunkListPageSize);
  const double generation = m->chunkListGeneration;
  // Starts at the menu's current page, not the page asked for. On page index 1 it starts at item
  // 6, so the first six are not asked for again; a stale page 2 arriving after a return to page 0
  // starts at item 0 and asks for them all once more.
  for (double i = m->chunkBrowsingPage * kChunkListPageSize, n = gm::ds_list_size(list); i < n; ++i) {
    if (!gm::ds_list_is_map(list, i)) continue;
    const double item = gm::ds_list_find_value(list, i).asReal();
    if (!gm::ds_map_exists(item, "thumbnailPath") || !gm::ds_map_exists(item, "id")) continue;
    const Value path = gm::ds_map_find_value(item, "thumbnailPath");
    if (path.isUndefined()) {
      gm::ds_map_set(item, "thumbnail", -1);
      continue;
    }
    apiThumbnailGet(path, gm::ds_map_find_value(item, "id"), action([item, generation](std::span<Value> r) {
                      chunkThumbnailAnswer(item, PictureFor::listItem, generation, arg(r, 0));
                    }));
  }
  // Fewer than six items means the last page; a full one may have a successor. The keyboard item
  // is then held within the list: with 11 items at most 10, with none -1.
  if (gm::ds_list_size(items.asReal()) < kChunkListPageSize) {
    m->chunkBrowsingCanLoadMorePages = false;
    m->levelListKeyboardOption = std::min(m->levelListKeyboardOption, gm::ds_list_size(list) - 1);
  }
}

}  // namespace

void closeCardOfListedChunk(objMainMenu& m) {
  if (!m.chunkCardOpen || !m.chunkCardDataMap.isNumber() || !gm::listFromHandle(m.levelList)) return;
  if (gm::ds_list_find_index(m.levelList, m.chunkCardDataMap.asReal()) < 0) return;
  m.chunkCardOpen = false;
  m.canUseLevelList = true;
  // Cleared so that the card keeps no handle to a map about to go.
  m.chunkCardDataMap = Value();
}

void getOnlineChunkList(objMainMenu& m, bool reset) {
  if (reset) m.clearChunkList();
  // The query is fixed now and its page captured by value, because the menu may be on another page
  // when the answer comes.
  const ChunkListQuery q = chunkListQuery(m, m);
  apiChunkList(q.orderby, q.orderdir, q.page, q.size, q.theme, q.phase, q.difficulty, q.verified, q.date,
               q.span, q.search, q.username,
               action([reset, page = q.page](std::span<Value> a) { onlineChunkListAnswer(reset, page, a); }));
}

}  // namespace morvick
