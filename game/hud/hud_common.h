// What every HUD piece shares: the screen-pixel matrices, the options the
// pieces read, and the checked draw of a quad.
#pragma once
#include <memory>
#include <string>

#include "game/core/options.h"  // hideDamageNumbersOption, inputDeviceOption, beside the options

class Mesh;
class Texture;

// View and Projection to identity, World to the screen-pixel transform of a
// W x H screen (with the menu slide's offset unless it is left out).
void setHudMatrices(int screenWidth, int screenHeight, bool withOffset = true);

// Options the HUD reads from the applied values.
float hudScaleOption();           // the interface scale, 1.0 by default
float hudOpacityFactor();         // the HUD opacity, 0-1
bool showRunTimeOption();         // the run timer is on screen
int powerSelectMode(int player);  // 0 normal, 1 cycle, 2 wheel

// Draws the mesh with the technique ("" the default); a refused draw logs
// the line and ends the program. No mesh draws nothing.
void drawHudMesh(Mesh* mesh, const char* technique, const char* failure);
// Binds the texture to sampler slot 0 and draws the mesh as drawHudMesh
// does, with the default technique.
void drawHudQuad(Mesh* mesh, const std::shared_ptr<Texture>& texture, const char* failure);

// A quad of the given screen corners with texture coordinates covering it
// whole, in the order top-left, bottom-left, bottom-right, top-right.
std::unique_ptr<Mesh> hudQuad(float x0, float y0, float x1, float y1);

// The glyph of an action for a player (1 the second, anything else the
// first): the key glyph table's entry for the binding on the player's input
// device, the question mark for an empty entry when asked.
std::shared_ptr<Texture> actionGlyph(int player, int action, bool questionWhenEmpty);
// The same for a device chosen by the caller (0 keyboard, 1 pad).
std::shared_ptr<Texture> actionGlyph(int player, int action, int device, bool questionWhenEmpty);
