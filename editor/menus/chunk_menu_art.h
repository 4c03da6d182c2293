// The art and sounds of the new-chunk wizard and the chunk lists, by role.
#pragma once

namespace morvick::chunk_art {

// Wizard sections.
inline constexpr double kSectionHeader = 844;  // heading bar behind a section's title
inline constexpr double kListRow = 845;        // 0 plain row, 1 the chosen one; origin top left
inline constexpr double kThemeIcon = 846;      // one frame per theme; origin on its right edge
inline constexpr double kListArrow = 847;      // 0 up, 1 down
inline constexpr double kThemePicture = 848;   // one frame per theme; origin top left
inline constexpr double kPreviewFrame = 849;   // origin top left
inline constexpr double kCreateButton = 850;   // 0 normal, 1 highlighted; origin at its centre

// Chunk grid entries.
inline constexpr double kEmptyPicture = 851;    // centred in the picture area
inline constexpr double kSpinner = 277;         // loading spinner, turned about its centre
inline constexpr double kPictureOverlay = 853;  // over every real picture
inline constexpr double kNameBand = 855;        // only its height is used
inline constexpr double kCountPill = 843;       // 0 left end, 1 middle, 2 right end
inline constexpr double kDownloadsIcon = 924, kLikeIcon = 930, kDislikeIcon = 938, kVerifiedBadge = 941;
inline constexpr double kScrollTrack = 947;  // 0 top cap, 1 middle, 2 bottom cap
inline constexpr double kScrollThumb = 979;  // 0-2 caps and middle, 3-5 the same highlighted

// Older load page.
inline constexpr double kOldEntryFrame = 982;  // 0 normal, 1 selected
inline constexpr double kOldArrowButton = 986, kOldUpArrow = 987, kOldDownArrow = 988;

// Sounds.
inline constexpr double kPickSound = 16, kErrorSound = 11, kScrollSound = 9;

}  // namespace morvick::chunk_art
