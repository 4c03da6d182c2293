// The bullets' contact rules, run by the level rules once a frame after the
// physics step: strikes on the other side's units and ends at terrain.
#pragma once

class sBullet;

// One bullet's touching contacts: a unit of the other side that its sensor
// touches is struck once (its unit number goes into the hit list; the
// damage record goes to the unit with the bullet's local flag), and the
// bullet ends there unless it pierces or its hit killed and it passes kills;
// a solid fixture of the bullet touching terrain or a solid ends it.
void bulletContactRule(sBullet& bullet);
// The rule for every bullet of both bullet lists.
void runBulletContacts();
