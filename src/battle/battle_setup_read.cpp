// The keys of "mapctrl": the common section every battle reads first, then the battle's own
// section, whose keys may replace some common values. Lists and counts are held to the
// battle's bounds; what lies beyond them is cut and reported.
#include <algorithm>

#include "battle/battle_setup.h"
#include "script/fields.h"

namespace zefr::battle {
namespace {

// Fields 1 to 4 taken directly as the rectangle's values.
BattleRect corners(std::string_view line) {
  return {field_number(line, 1), field_number(line, 2), field_number(line, 3),
          field_number(line, 4)};
}

// Width and height become the far corner: sized(10, 20, 30, 40) gives {10, 20, 40, 60}.
BattleRect sized(int32_t x, int32_t y, int32_t w, int32_t h) {
  return {x, y, x + w, y + h};
}

class Reader {
 public:
  Reader(std::string_view name, const Report& report) : report_(report) {
    s_.name = std::string(name);
  }

  // Unknown keys are ignored, and a repeated key overwrites the earlier value.
  void common(std::string_view line) {
    const std::string_view key = field(line, 0);
    const auto n = [&](int k) { return field_number(line, k); };
    if (key == "HP") {
      s_.player_max = n(1);
    } else if (key == "CHG_MAX") {
      s_.charge_max = n(1);
    } else if (key == "POW") {
      s_.player_power = n(1);
    } else if (key == "BULLET") {
      s_.line_x = n(1);
      s_.start_x = n(2);
      s_.lane_y = n(3);
      s_.lane_step = n(4);
    } else if (key == "BTN_GD") {
      s_.buttons[0] = sized(n(1), n(2), n(3), n(4));
    } else if (key == "BTN_ATK") {
      // Fields 1 and 2 are width and height, field 3 is y shared by the three buttons, and fields
      // 4 to 6 are each button's x.
      for (int k = 1; k <= 3; ++k) s_.buttons[size_t(k)] = sized(n(3 + k), n(3), n(1), n(2));
    } else if (key == "BTN_SP") {
      s_.buttons[4] = sized(n(1), n(2), n(3), n(4));
    } else if (key == "BLOCKER") {
      // Only the third field is read, clamped to 0 through kBattleBlockers.
      s_.blocker_count = bounded("BLOCKER", n(3), 0, kBattleBlockers);
    } else if (key == "BLOCKER_CHARGE") {
      s_.charge_rate = n(1);
      s_.rest_rate = n(2);
      s_.radius = n(3);
    } else if (key == "CHG_ERASE") {
      s_.charge_gain = n(1);
    } else if (key == "ENEMY_RECT") {
      s_.enemy_rect = corners(line);
    } else if (key == "CHG_RECT") {
      s_.charge_rect = corners(line);
    }
  }

  // Read after the common section, so PLAY_HP, PLAY_POW, CHG_MAX and CHG_ERASE replace common
  // values. Here HP and POW set the enemy's values.
  void own(std::string_view line) {
    const std::string_view key = field(line, 0);
    const auto n = [&](int k) { return field_number(line, k); };
    const auto text = [&](int k) { return std::string(field(line, k)); };
    if (key == "BG") {
      s_.background = text(1);
    } else if (key == "CHR_L") {
      s_.player_levels = levels(line, key);
    } else if (key == "CHR_R") {
      s_.enemy_levels = levels(line, key);
    } else if (key == "CHR_OFS_L") {
      s_.player_offset_x = n(1);
      s_.player_offset_y = n(2);
    } else if (key == "CHR_OFS_R") {
      s_.enemy_offset_x = n(1);
      s_.enemy_offset_y = n(2);
    } else if (key == "NAME") {
      s_.enemy_name = text(1);
    } else if (key == "NAME2") {
      s_.player_name = text(1);
    } else if (key == "HP") {
      s_.enemy_max = n(1);
    } else if (key == "POW") {
      s_.enemy_power = n(1);
    } else if (key == "PLAY_HP") {
      s_.player_max = n(1);
    } else if (key == "PLAY_POW") {
      s_.player_power = n(1);
    } else if (key == "CHG_MAX") {
      s_.charge_max = n(1);
    } else if (key == "CHG_ERASE") {
      s_.charge_gain = n(1);
    } else if (key == "PLAYER") {
      s_.player_character = bounded("PLAYER", n(1), 0, 4);
    } else if (key == "PLAY_ATK_TYPE") {
      s_.blocker_look = bounded("PLAY_ATK_TYPE", n(1), 1, 5);
    } else if (key == "PLAY_ATK_CV") {
      drop_voices(line);
    } else if (key == "START") {
      s_.start_delay = n(1);
    } else if (key == "ATK") {
      attack(line);
    } else if (key == "LOOP") {
      // The loop point is the index the next ATK line will take.
      s_.loop_index = int32_t(s_.attacks.size());
    } else if (key == "BERSERK") {
      // A phase starts at the next attack's index; finish fills in its end.
      if (s_.phases.size() == size_t(kBattlePhases)) return too_many("BERSERK", kBattlePhases);
      s_.phases.push_back({int32_t(s_.attacks.size()), 0, n(1), text(2)});
    } else if (key == "SP_ATK") {
      if (s_.specials.size() == size_t(kBattleSpecials)) return too_many("SP_ATK", kBattleSpecials);
      s_.specials.push_back({n(1), n(2), n(3), n(4), n(5), text(6)});
    } else if (key == "PENALTY") {
      s_.penalty = n(1);
    } else if (key == "BTL_CALL") {
      s_.start_object = text(1);
      s_.win_object = text(2);
      s_.lose_object = text(3);
    } else if (key == "DAM_LVL_EFX") {
      s_.level_objects = names(line, key);
    } else if (key == "ENEMY_DAM_VOICE") {
      // Always fills every entry, leaving missing fields empty.
      for (int k = 0; k < kBattleListEntries; ++k) s_.enemy_damage_voices[size_t(k)] = text(k + 1);
    }
  }

  BattleSetup finish() {
    const int32_t n = int32_t(s_.attacks.size());
    // Each phase ends where the next starts, and the last at the attack count. Phases starting at
    // 0 and 4 with 10 attacks cover 0 to 4 and 4 to 10.
    for (size_t k = 0; k < s_.phases.size(); ++k)
      s_.phases[k].end = k + 1 < s_.phases.size() ? s_.phases[k + 1].start : n;
    // A LOOP after the last attack would return past the list's end: the list starts over.
    if (s_.loop_index >= n) s_.loop_index = 0;
    // Both sides' hit points are reported under the key HP, and a value of 0 or less becomes 1.
    positive("HP", s_.player_max);
    positive("HP", s_.enemy_max);
    positive("CHG_MAX", s_.charge_max);
    // A lane step of 0 is kept; only negative steps are cut to 0.
    if (s_.lane_step < 0) {
      report("BULLET", "のレーン幅" + std::to_string(s_.lane_step) + "が範囲外");
      s_.lane_step = 0;
    }
    return std::move(s_);
  }

 private:
  void report(std::string_view key, const std::string& what) {
    report_("MAP " + s_.name + ": " + std::string(key) + what);
  }

  int32_t bounded(std::string_view key, int32_t value, int32_t low, int32_t high) {
    if (value >= low && value <= high) return value;
    report(key, "の値" + std::to_string(value) + "が範囲外");
    // An out-of-range value is clamped after the report: PLAYER 7 becomes 4.
    return std::clamp(value, low, high);
  }

  void positive(std::string_view key, int32_t& value) {
    if (value > 0) return;
    report(key, "が0以下");
    value = 1;
  }

  void too_many(std::string_view key, int limit) {
    report(key, "が" + std::to_string(limit) + "を超えた");
  }

  void attack(std::string_view line) {
    // Attacks past the limit are reported and dropped.
    if (s_.attacks.size() == size_t(kBattleAttacks)) return too_many("ATK", kBattleAttacks);
    BattleAttack a;
    a.delay = field_number(line, 1);
    a.lane = field_number(line, 2);
    a.speed = read_hundredths(field(line, 3));
    a.vertical_speed = read_hundredths(field(line, 4));
    a.hits = field_number(line, 5);
    a.movement = field_number(line, 6);
    a.extra = read_hundredths(field(line, 7));
    // An attack in a missing lane is dropped, not clamped.
    if (a.lane < 0 || a.lane >= kBattleLanes) {
      report("ATK", "のレーン" + std::to_string(a.lane) + "が範囲外");
      return;
    }
    s_.attacks.push_back(a);
  }

  // Name and percent pairs, ending after the first pair whose percent is 0 or missing.
  std::vector<BattleLevel> levels(std::string_view line, std::string_view key) {
    std::vector<BattleLevel> list;
    // Name at field 2k + 1, percent at 2k + 2. The pair with percent 0 is kept as the last entry.
    // At the limit, a report is made only if another name follows.
    for (int k = 0;; ++k) {
      if (k == kBattleListEntries) {
        if (!field(line, 2 * k + 1).empty()) too_many(key, kBattleListEntries);
        break;
      }
      const int32_t percent = field_number(line, 2 * k + 2);
      list.push_back({std::string(field(line, 2 * k + 1)), percent});
      if (percent == 0) break;
    }
    return list;
  }

  // Names up to the first empty one.
  std::vector<std::string> names(std::string_view line, std::string_view key) {
    std::vector<std::string> list;
    for (int k = 1; !field(line, k).empty(); ++k) {
      if (list.size() == size_t(kBattleListEntries)) {
        too_many(key, kBattleListEntries);
        break;
      }
      list.emplace_back(field(line, k));
    }
    return list;
  }

  void drop_voices(std::string_view line) {
    s_.drop_voices.clear();
    // Weight at field 2k + 1, voice name at 2k + 2, up to the first empty name. A later
    // PLAY_ATK_CV line replaces the earlier list.
    for (int k = 0; !field(line, 2 * k + 2).empty(); ++k) {
      if (k == kBattleListEntries) {
        too_many("PLAY_ATK_CV", kBattleListEntries);
        break;
      }
      s_.drop_voices.push_back(
          {field_number(line, 2 * k + 1), std::string(field(line, 2 * k + 2))});
    }
  }

  const Report& report_;
  BattleSetup s_;
};

}  // namespace

int32_t read_hundredths(std::string_view text) {
  bool negative = false;
  if (!text.empty() && text.front() == '-') {
    negative = true;
    text.remove_prefix(1);
  }
  int64_t value = 0;
  int decimals = -1;  // -1: no point seen
  // Only the first point starts the count of decimals. "1.5" gives 15 with one decimal and then
  // 150, and "1.25" gives 125 unscaled.
  for (const char c : text) {
    if (c == '.') {
      if (decimals < 0) decimals = 0;
      continue;
    }
    // Each step keeps the low 32 bits, so the final cast wraps an oversized number.
    value = (value * 10 + (c >= '0' && c <= '9' ? c - '0' : 0)) & 0xFFFFFFFF;
    if (decimals >= 0) ++decimals;
  }
  // No point, or a point with no digits after it such as "3.", scales by 100.
  if (decimals <= 0)
    value *= 100;
  else if (decimals == 1)
    value *= 10;
  const auto result = int32_t(uint32_t(value & 0xFFFFFFFF));
  return negative ? -result : result;
}

BattleSetup read_setup(std::string_view name, std::span<const std::string> common,
                       std::span<const std::string> own, const Report& report) {
  Reader reader(name, report);
  // Common lines first, so own lines override what both sections set.
  for (const std::string& line : common) reader.common(line);
  for (const std::string& line : own) reader.own(line);
  return reader.finish();
}

}  // namespace zefr::battle
