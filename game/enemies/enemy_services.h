// The enemies' process-wide pieces that start-up makes: the stand-in unit
// and the run tally.
#pragma once
#include <memory>

class UnitStandin {};
inline std::unique_ptr<UnitStandin> unitStandin;

void resetRunTally();

// Fills the enemies' display-name table from the texts of the current language.
void EnemyNames();
inline int enemyNameFills = 0;
