/*
 * Checks game_id against a table of names. In these cases letters, digits, '-', '_' and '.' are
 * kept and every other byte becomes one '_'. A name that is empty, or is just one or two dots,
 * comes out as underscores. The params tests show the settings sub-key taking precedence over the
 * default one.
 */
#include <gtest/gtest.h>

#include <string>

#include "state/game_id.h"

namespace zefr {
namespace {

struct IdCase {
  std::string name;
  std::string id;
};

class GameId : public testing::TestWithParam<IdCase> {};

TEST_P(GameId, KeepsOnlySafeFileNameBytes) {
  EXPECT_EQ(game_id(GetParam().name), GetParam().id);
}

INSTANTIATE_TEST_SUITE_P(
    Names, GameId,
    testing::Values(IdCase{"Corvane", "Corvane"}, IdCase{"my-game_2.0", "my-game_2.0"},
                    IdCase{"Corvane\\Demo", "Corvane_Demo"}, IdCase{"../../etc", ".._.._etc"},
                    IdCase{"a/b c", "a_b_c"}, IdCase{"", "_"}, IdCase{".", "_"}, IdCase{"..", "__"},
                    IdCase{"...", "..."}, IdCase{"/", "_"}, IdCase{std::string("a\0b", 3), "a_b"},
                    IdCase{"\x82\xa0\x82\xa2", "____"},  // two Shift-JIS characters
                    IdCase{"\xff~", "__"}));

TEST(GameIdFromParams, UsesTheSubKeyOrItsDefault) {
  GameParams params;
  params.default_sub_key = "Default Key";
  EXPECT_EQ(game_id(params), "Default_Key");
  params.settings_sub_key = "Own/Key";
  EXPECT_EQ(game_id(params), "Own_Key");
}

// Even with both sub-keys empty the result is "_", as for an empty name.
TEST(GameIdFromParams, AnEmptyFileStillHasAnId) {
  EXPECT_EQ(game_id(GameParams{}), "_");
}

}  // namespace
}  // namespace zefr
