// The page builders of the menu container and the small operations its
// logic shares with them.
#pragma once
#include <memory>

class MenuContainer;
class MenuElement;
class Texture;

// Builds the elements of a page (0-161); the page number the container then
// records (pages 50 and 51 record 0).
int buildPage(MenuContainer& menu, int page);
// Rewrites the page's information panels for a newly selected element.
void refreshInfoPanels(MenuContainer& menu, MenuElement& selected);
// The working option values back to the applied ones.
void syncWorkingOptions();
// The menu texture of a slot number of the page tables; empty for slots that
// are never loaded.
std::shared_ptr<Texture> menuTextureSlot(int slot);
int summaryCounterStep(std::size_t k);
