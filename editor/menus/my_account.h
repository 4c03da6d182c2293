// The My Account page (phase 11) inside the medium window: the profile icon
// with the name and e-mail (or, in edit mode, the four profile fields), the
// statistics of the user's chunks, the button row and the keys.
#pragma once

namespace morvick {

class objMainMenu;

namespace my_account_art {
inline constexpr double kWindow = 936, kProfileIcons = 465, kIconFrame = 904, kField = 380, kNameLine = 943,
                        kEmailLine = 906, kErrorBox = 868, kMenuButton = 352, kSaveButton = 908,
                        kCancelButton = 370, kButtonSpinner = 277;
inline constexpr double kHoverSound = 8, kClickSound = 29, kBackSound = 6;
}  // namespace my_account_art

// One frame of the page: lays it out from the window drawn at (windowX,
// windowY) under a title band headerHeight high, draws it and takes its input.
void menuHandleMyAccount(objMainMenu& menu, double windowX, double windowY, double headerHeight);

// Outside edit mode: opens it, filled from the profile. In edit mode: checks
// the fields, logs in again under the old name with the current password and
// then sends the changed profile; the accepted answer becomes the profile.
void myAccountPressEditSaveChangesButton(objMainMenu& menu);

}  // namespace morvick
