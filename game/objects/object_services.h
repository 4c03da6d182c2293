// Tables of the projectiles and machines that start-up builds once.
#pragma once

void buildProjectileDirections(void* unused);
void buildMachineDropTables();
