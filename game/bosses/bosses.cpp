/*
 * Picks a boss's enemy id from the stage number with a plain switch; stages 7 and 9, for example,
 * take the default, 138.
 */
#include "game/bosses/bosses.h"

std::int32_t bossEnemyIdForType(std::int32_t stage) {
  switch (stage) {
    case 2: return 140;
    case 3: return 145;
    case 4: return 143;
    case 5: return 149;
    case 6: return 150;
    case 8: return 139;
    case 10: return 155;
    case 11: return 156;
    case 12: return 157;
    case 13: return 158;
    case 14: return 159;
    case 15: return 161;
    case 16: return 162;
    case 17: return 164;
    default: return 138;
  }
}
