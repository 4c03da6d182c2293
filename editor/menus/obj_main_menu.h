// The menu room's object and the menu's page table.
#pragma once

#include "platform/gamemaker/instance.h"
#include "platform/gamemaker/maths.h"
#include "platform/gamemaker/value.h"

namespace morvick {

inline double menuPhaseStack = -1;  // phases waiting to be shown first
inline double menuPhase = 0;
inline double menuPhaseTimer = 0;  // steps since the page was entered
// By page number: the page's kind (0 button list, 1 blank, 2 large window,
// 3 older large window, 4 medium window, 5 options menu, 6 create account),
// its translated header, and (page 0 only) its buttons: texts, or functions
// that give the text.
inline gm::Value menuType, headerName, buttonNames;

void changeMenuPhase(double phase);
// Fills the page table in the current language.
void initMenuPhases();

class objMainMenu : public gm::Object<objMainMenu> {
 public:
  void create() override;
  void step() override;
  void draw() override;
  void cleanUp() override;

  // Renders the labels of the current page anew when that is due: forced, on
  // the first draw, after a change of page, or when the first label is lost.
  void menuCreateOutlinedTextSurfaces(bool force = false);

  // The page's labels, then on the wizard page the wizard's label groups.
  gm::Value outlinedTextSurfaces, outlinedTextSelectedSurfaces;
  bool shouldCreateOutlinedTextSurfaces = true;
  double prevMenuPhase = 0;
  // Where each wizard label group starts in outlinedTextSurfaces.
  double chunkCreationCreateSurfacesArrayStart = 0, chunkCreationThemeSurfacesArrayStart = 0,
         chunkCreationSizeSurfacesArrayStart = 0, chunkCreationDifficultySurfacesArrayStart = 0,
         chunkCreationThemeNameSurfacesArrayStart = 0, chunkCreationThemeDescriptionSurfacesArrayStart = 0;
  gm::Value chunkCreationPhaseSurfacesArrayStart;  // by theme
  // The label style.
  double outlinedTextOutlineWidth = 2, outlinedTextOutlineQuality = 8;
  double outlinedTextCol = gm::make_colour_rgb(175, 225, 248), outlinedTextOutlineCol = 0;
  double outlinedTextColSelected = 16777215,
         outlinedTextOutlineColSelected = gm::make_colour_rgb(58, 127, 200);

 private:
  void appendLabels(const gm::Value& surfaces);
  void drawPage();
};

}  // namespace morvick
