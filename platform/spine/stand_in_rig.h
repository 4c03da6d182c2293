// Writes the small stand-in rigs of the game's data set: a box figure with the
// bone and slot names the game's drawables look up.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace spine {

struct StandInRig {
  std::filesystem::path jsonPath;   // folder/"skeleton.json"
  std::filesystem::path atlasPath;  // folder/"skeleton.atlas"
  std::filesystem::path pagePath;   // folder/(name + ".png")
  int pageWidth = 0, pageHeight = 0;
};

// The box a rig's drawn figure fills, in the skeleton's units from its root
// in the setup pose (y up): the room a kind's body takes. The default figure
// is a man 500 units wide (-100 to 400) and 630 high. A kind whose body is
// its skeleton's boxes gets them laid over the figure box too (boxesFill):
// its body, arms, legs, wheel, head and leg tips share the box out as the
// figure's parts do, so that what it hits with is the room it shows. A
// crawler, whose body is its head and leg tips alone, is drawn as them. A
// kind drawn off its body's middle (its drawable's offset) gets its boxes
// laid boxesDx units right of their share of the figure box, where its body
// is. A figure that fills its boxes is drawn over them alone: its torso and
// helmet over the body's column, its arms over the arms' band, and its boots
// from footInset of its width in from either side up to footTop of its
// height, where its feet, legs or foot strip are (by default the foot of the
// body's column). No box it fills starts lower than partsFoot of its height:
// one whose solid parts would meet the floor before its foot does keeps them
// above its foot. Two builds are no man: a cannon is its base across the
// lower half of the box and its barrel above, from where it turns, 0.65 of
// the box's width in from its left edge, out to the muzzle at that edge; a
// flower head is an octagon with its corners at the middles of the box's
// edges, drawn as four bars across it that fill it, still in every
// animation, so that turned to any aim the picture lies over its body (an
// upside-down draw turns it the other way: a sixth of a tile off at most).
// A figure with a rest animation is drawn in to its rest box while that
// animation plays (its parts laid over that box as over the figure box), and
// out again by every other animation: a kind that strikes with nothing at
// rest shows nothing out where it would strike.
enum class Build { Figure, Cannon, Flower };
struct FigureBox {
  float left, bottom, right, top;
  bool boxesFill = false;
  bool crawler = false;
  float footInset = 0.2f, footTop = 0.2f;
  float partsFoot = 0;
  float boxesDx = 0;
  Build build = Build::Figure;
  const char* restAnimation = nullptr;
  const FigureBox* restBox = nullptr;
};

// The animations a rig gets when the caller names none. Known names get their
// own motion and events: "idle" (loops a bob), "walk" ("stomp" at 0.4 s),
// "attack" ("crack" at 0.2 s), "hit" (torso fades), "death" (falls over, loses
// the helmet); any other name gets the idle motion.
std::vector<std::string> standInAnimations();

// Writes skeleton.json, skeleton.atlas and the page picture into folder
// (created when missing); each file is written whole or not at all. Throws
// std::runtime_error naming the file that could not be written. Without
// keyEvents the animations key no events (the events stay declared): a
// skeleton whose owner sets no event place must not raise them. With
// struckLook the figure is drawn red all over while "hit" plays. With a
// figure box the figure's parts fill that box (boots and torso across it,
// the helmet on top, the arms and weapons inside it); the bones stay, and
// the boxes that bodies follow stay unless it fills them.
StandInRig writeStandInRig(const std::filesystem::path& folder, const std::string& name,
                           const std::vector<std::string>& animations = standInAnimations(),
                           bool keyEvents = true, bool struckLook = false,
                           const FigureBox* figureBox = nullptr);

}  // namespace spine
