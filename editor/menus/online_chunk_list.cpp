#include "editor/menus/online_chunk_list.h"

#include <algorithm>
#include <functional>
#include <span>

#include "editor/common/deep_copy.h"
#include "editor/menus/obj_main_menu.h"
#include "editor/service/chunk_browsing.h"
#include "editor/service/chunk_requests.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/sprite.h"
#include "platform/gamemaker/system.h"

namespace morvick {

using gm::Value;

namespace {

Value action(std::function<void(std::span<Value>)> fn) {
  return gm::method(Value(), [fn = std::move(fn)](Value&, std::span<Value> args) {
    fn(args);
    return Value();
  });
}

Value arg(std::span<Value> a, std::size_t i) { return i < a.size() ? a[i] : Value(); }

void releaseSprite(const Value& sprite) {
  if (sprite.isNumber() && sprite.asReal() >= 0) gm::sprite_delete(sprite.asReal());
}

// A picture is written only into an item of the list it was asked for;
// otherwise its sprite is released at once.
void chunkThumbnailAnswer(double item, double generation, const Value& sprite) {
  objMainMenu* m = gm::instance_find<objMainMenu>(0);
  const bool live = m && Value(generation) == Value(m->chunkListGeneration) &&
                    gm::listFromHandle(m->levelList) && gm::ds_list_find_index(m->levelList, item) >= 0 &&
                    gm::mapFromHandle(item);
  if (!live) {
    releaseSprite(sprite);
    return;
  }
  gm::ds_map_set(item, "thumbnail", sprite);
}

void onlineChunkListAnswer(bool replace, std::span<Value> a) {
  objMainMenu* m = gm::instance_find<objMainMenu>(0);
  if (!m || !gm::listFromHandle(m->levelList)) return;
  const Value page = arg(a, 0), total = arg(a, 1), items = arg(a, 3);
  if (page.isNumber() && total.isNumber() && page.asReal() > total.asReal()) {
    m->chunkBrowsingCanLoadMorePages = false;
    return;
  }
  if (!items.isNumber() || !gm::listFromHandle(items.asReal())) return;
  const double list = m->levelList;
  if (replace) {
    // The items this answer drops take their sprites and their pictures
    // still under way with them.
    for (double i = 0, n = gm::ds_list_size(list); i < n; ++i) {
      if (!gm::ds_list_is_map(list, i)) continue;
      const double entry = gm::ds_list_find_value(list, i).asReal();
      if (gm::ds_map_exists(entry, "thumbnail")) releaseSprite(gm::ds_map_find_value(entry, "thumbnail"));
    }
    m->chunkListGeneration += 1;
  }
  dsListCopyFull(list, items.asReal(), replace);
  const double generation = m->chunkListGeneration;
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
                      chunkThumbnailAnswer(item, generation, arg(r, 0));
                    }));
  }
  if (gm::ds_list_size(items.asReal()) < kChunkListPageSize) {
    m->chunkBrowsingCanLoadMorePages = false;
    m->levelListKeyboardOption = std::min(m->levelListKeyboardOption, gm::ds_list_size(list) - 1);
  }
}

}  // namespace

void getOnlineChunkList(objMainMenu& m, bool reset) {
  if (reset) m.clearChunkList();
  const ChunkListQuery q = chunkListQuery(m, m);
  apiChunkList(q.orderby, q.orderdir, q.page, q.size, q.theme, q.phase, q.difficulty, q.verified, q.date,
               q.span, q.search, q.username,
               action([reset](std::span<Value> a) { onlineChunkListAnswer(reset, a); }));
}

}  // namespace morvick
