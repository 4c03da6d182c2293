#include "editor/common/deep_copy.h"

#include <vector>

#include "platform/gamemaker/ds.h"

namespace morvick {
namespace {

// One container being filled. An explicit stack of these, never recursion:
// a chunk file may nest its entries as deep as its size allows.
struct Frame {
  bool isMap;
  double destination;
  double source;
  gm::Value key;    // a map's next key to copy
  double next = 0;  // a list's next element to copy
  double size = 0;  // read once, so that copying a list onto its own end stops after one pass
  double offset = 0;
};

void pushMap(std::vector<Frame>& work, double destination, double source) {
  gm::ds_map_clear(destination);
  work.push_back({true, destination, source, gm::ds_map_find_first(source)});
}

void pushList(std::vector<Frame>& work, double destination, double source, const gm::Value& clear,
              double limit = -1) {
  double offset = 0;
  if (gm::is_undefined(clear) || clear.truthy()) {
    gm::ds_list_clear(destination);
  } else {
    offset = gm::ds_list_size(destination);
  }
  double size = gm::ds_list_size(source);
  if (limit >= 0 && limit < size) size = limit;
  work.push_back({false, destination, source, gm::Value(), 0, size, offset});
}

// A nested container's copy is stored and marked before it is filled; the
// result is the same as filling it first.
void run(std::vector<Frame>& work) {
  while (!work.empty()) {
    Frame& f = work.back();
    const double destination = f.destination, source = f.source;
    if (f.isMap) {
      if (gm::is_undefined(f.key)) {
        work.pop_back();
        continue;
      }
      const gm::Value key = f.key;
      f.key = gm::ds_map_find_next(source, key);
      if (gm::ds_map_is_map(source, key)) {
        const double copy = gm::ds_map_create();
        gm::ds_map_add_map(destination, key, copy);
        pushMap(work, copy, gm::ds_map_find_value(source, key).asReal());
      } else if (gm::ds_map_is_list(source, key)) {
        const double copy = gm::ds_list_create();
        gm::ds_map_add_list(destination, key, copy);
        pushList(work, copy, gm::ds_map_find_value(source, key).asReal(), gm::Value());
      } else {
        gm::ds_map_set(destination, key, gm::ds_map_find_value(source, key));
      }
      continue;
    }
    if (f.next >= f.size) {
      work.pop_back();
      continue;
    }
    const double i = f.next++;
    const double index = i + f.offset;
    if (gm::ds_list_is_map(source, i)) {
      const double copy = gm::ds_map_create();
      gm::ds_list_set(destination, index, copy);
      gm::ds_list_mark_as_map(destination, index);
      pushMap(work, copy, gm::ds_list_find_value(source, i).asReal());
    } else if (gm::ds_list_is_list(source, i)) {
      const double copy = gm::ds_list_create();
      gm::ds_list_set(destination, index, copy);
      gm::ds_list_mark_as_list(destination, index);
      pushList(work, copy, gm::ds_list_find_value(source, i).asReal(), gm::Value());
    } else {
      gm::ds_list_set(destination, index, gm::ds_list_find_value(source, i));
    }
  }
}

}  // namespace

void dsMapCopyFull(double destination, double source) {
  std::vector<Frame> work;
  pushMap(work, destination, source);
  run(work);
}

void dsListCopyFull(double destination, double source, const gm::Value& clear, double limit) {
  std::vector<Frame> work;
  pushList(work, destination, source, clear, limit);
  run(work);
}

}  // namespace morvick
