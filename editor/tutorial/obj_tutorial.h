// The tutorial: its object drives the builder through the tutorial's steps.
#pragma once

#include "platform/gamemaker/instance.h"

namespace morvick {

// The steps, their arrows and texts come with the tutorial; until then it
// keeps what the builder tells it.
class objTutorial : public gm::Object<objTutorial> {
 public:
  bool clickedPlayChunk = false;
  bool clickedSaveChunk = false;
  bool playSuccessful = false;
  double assetCount = 0;
  double tileCount = 0;  // tiles placed less tiles deleted while a step counts them
  double lastAssetID = -4;
};

// Sets the tutorial going: theme 1, phase 0, the builder room anew.
void startTutorial();

// Gives the builder its links to the tutorial object.
void linkTutorialToBuilder();

}  // namespace morvick
