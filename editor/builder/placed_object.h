// The placed assets of the chunk.
#pragma once

#include "platform/gamemaker/instance.h"
#include "platform/gamemaker/value.h"

namespace morvick {

class objBuilderPlacedObject : public gm::Object<objBuilderPlacedObject> {
 public:
  void cleanUp() override;

  double category = -4, categorySelection = -4;
  bool hasPath = false;
  double path = -4;                         // list of the path's points, owned when hasPath
  double unrecognizedDataMap = -4;          // the chunk-file entry of an asset the catalogue lacks, owned
  gm::Value dataMaps = gm::Value::array();  // its grid entries, its own cell's first; the grid owns them
};

}  // namespace morvick
