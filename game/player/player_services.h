// The player's tables that start-up builds once.
#pragma once

void buildWeaponHitboxTables();
