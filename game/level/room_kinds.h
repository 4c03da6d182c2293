// The room kinds that the generator and its callers tell apart. A room's kind
// is sent to peers as a number, so these stay ints.
#pragma once

inline constexpr int kRoomMainPath = 0;
inline constexpr int kRoomStandAloneBit16 = 1;  // stand-alone side rooms, by the variant bit that picks them
inline constexpr int kRoomShop = 3;
inline constexpr int kRoomSidePath = 4;  // side rooms built off the path: 4, 12, 15 and 16
inline constexpr int kRoomStandAloneBit64 = 5;
inline constexpr int kRoomFirst = 10;
inline constexpr int kRoomBonus = 11;
inline constexpr int kRoomSidePathB = 12;
inline constexpr int kRoomPrototype = 14;
inline constexpr int kRoomSidePathC = 15;
inline constexpr int kRoomSidePathD = 16;
inline constexpr int kRoomCursed = 17;  // a piece from 463 to 519, or a chunk path with "cursed"
inline constexpr int kRoomFiller = 20;

// A room's creator tag: every room is made with 2, the host's and those a
// co-op client builds from the host's room lines alike, and the camera's room
// rules run only in a level whose first room has it.
inline constexpr int kCreatorHost = 2;
// The room line's fifth value, always 1: the client hands it to the room's
// layout as its variant marker, so that the layout takes the host's variant
// word rather than rolling its own.
inline constexpr int kRoomLineVariantMarker = 1;
