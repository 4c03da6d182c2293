/*
 * Checks that removing the run save deletes both of its files and nothing beside them.
 */
#include "game/saves/saves.h"

#include <gtest/gtest.h>

#include "game/core/test_support.h"

namespace {

TEST(RunSave, RemovingDeletesTheRunFileAndItsCheckFile) {
  zarn::testing::CoreFolder game;
  game.folder.write("docs/Zarn/kelt.run", "run");
  game.folder.write("docs/Zarn/kelt.rnx", "sum!");
  game.folder.write("docs/Zarn/keltv90.stat", "kept");
  runSave.remove(true);
  EXPECT_FALSE(std::filesystem::exists(game.folder / "docs/Zarn/kelt.run"));
  EXPECT_FALSE(std::filesystem::exists(game.folder / "docs/Zarn/kelt.rnx"));
  // The statistics file shares the folder, so this fails if remove clears more than the run's own
  // files.
  EXPECT_TRUE(std::filesystem::exists(game.folder / "docs/Zarn/keltv90.stat"));
}

}  // namespace
