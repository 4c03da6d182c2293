#include "editor/common/deep_copy.h"

#include "platform/gamemaker/ds.h"

namespace morvick {

void dsMapCopyFull(double destination, double source) {
  gm::ds_map_clear(destination);
  gm::Value key = gm::ds_map_find_first(source);
  while (!gm::is_undefined(key)) {
    if (gm::ds_map_is_map(source, key)) {
      const double copy = gm::ds_map_create();
      dsMapCopyFull(copy, gm::ds_map_find_value(source, key).asReal());
      gm::ds_map_add_map(destination, key, copy);
    } else if (gm::ds_map_is_list(source, key)) {
      const double copy = gm::ds_list_create();
      dsListCopyFull(copy, gm::ds_map_find_value(source, key).asReal(), gm::Value());
      gm::ds_map_add_list(destination, key, copy);
    } else {
      gm::ds_map_set(destination, key, gm::ds_map_find_value(source, key));
    }
    key = gm::ds_map_find_next(source, key);
  }
}

void dsListCopyFull(double destination, double source, const gm::Value& clear) {
  double offset = 0;
  if (gm::is_undefined(clear) || clear.truthy()) {
    gm::ds_list_clear(destination);
  } else {
    offset = gm::ds_list_size(destination);
  }
  // Read once, so that copying a list onto its own end stops after one pass.
  const double n = gm::ds_list_size(source);
  for (double i = 0; i < n; ++i) {
    const double index = i + offset;
    if (gm::ds_list_is_map(source, i)) {
      const double copy = gm::ds_map_create();
      dsMapCopyFull(copy, gm::ds_list_find_value(source, i).asReal());
      gm::ds_list_set(destination, index, copy);
      gm::ds_list_mark_as_map(destination, index);
    } else if (gm::ds_list_is_list(source, i)) {
      const double copy = gm::ds_list_create();
      dsListCopyFull(copy, gm::ds_list_find_value(source, i).asReal(), gm::Value());
      gm::ds_list_set(destination, index, copy);
      gm::ds_list_mark_as_list(destination, index);
    } else {
      gm::ds_list_set(destination, index, gm::ds_list_find_value(source, i));
    }
  }
}

}  // namespace morvick
