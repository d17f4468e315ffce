// Reading a battle from the definition table "mapctrl": the common section, then the battle's
// own, checked against the battle's bounds. Pure over the table's lines; every refused or cut
// value is reported and the battle goes on without it.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "state/battle_state.h"

namespace zefr::battle {

inline constexpr std::string_view kBattleTable = "mapctrl";

using Report = std::function<void(const std::string& message)>;

// A number written with up to two decimals, in hundredths: "1.5" 150, "2" 200, "-0.25" -25;
// any character but a digit or the point counts as the digit 0, and "" gives 0.
int32_t read_hundredths(std::string_view text);

// The lines of the common section (`common`) and of the battle's own (`own`, after its section
// line) made into a setup.
BattleSetup read_setup(std::string_view name, std::span<const std::string> common,
                       std::span<const std::string> own, const Report& report);

}  // namespace zefr::battle
