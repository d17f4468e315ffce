// Reading a click map's section of `_MAP`, line by line: its type, its pictures (the base, the
// hover and third pictures, or the parts), the decorations drawn onto the base when their
// condition holds, and one area per line for the block's items in order.
#include <algorithm>

#include "choices/choice_parts.h"
#include "graphics/compositing.h"
#include "script/expression.h"
#include "script/fields.h"

namespace zefr {
namespace {

// Used when a revealed map's GRA: line gives 0, or nothing, as its transition in field 5.
constexpr int kRevealedDefaultTransition = 4;

// A type outside 0..4 gives areas and nothing drawn.
int32_t type_of(int32_t value) {
  return value >= kMapHoverPicture && value <= kMapPlain ? value : kMapPlain;
}

// Fills e.choices.map and the area table as the lines come, so their order matters: GRA: and area
// lines read map_.type as it stands, so they need the TYPE line before them; a parts map's area
// size comes from parts a GPARTS line has already loaded.
class SectionReader {
 public:
  SectionReader(Engine& e, int items, const MapPictures& pictures)
      : e_(e), c_(e.choices), map_(e.choices.map), items_(items), pictures_(pictures) {}

  void line(std::string_view line) {
    // Any line that is not TYPE, GPARTS, GRA: or OBJ: is taken as an area line.
    const std::string_view key = field(line, 0);
    if (key == "TYPE")
      map_.type = type_of(field_number(line, 1));
    else if (key == "GPARTS")
      parts(line);
    else if (line.starts_with("GRA:"))
      pictures(line);
    else if (line.starts_with("OBJ:"))
      decoration(line);
    else
      area(line);
  }

  MapReading reading() const { return reading_; }

 private:
  void load(KeptPicture& p, std::string_view name) {
    // An empty name or "0" means no picture, and the loader is not called.
    p.image = name.empty() || name == "0" ? Image{} : pictures_(name);
  }

  void parts(std::string_view line) {
    load(map_.base, field(line, 1));
    // Parts are numbered from 1 and stop at the first empty field, so a part after a gap is not
    // loaded.
    for (int k = 1; k <= kMapPartCount && !field(line, k + 1).empty(); ++k)
      load(map_.parts[size_t(k)], field(line, k + 1));
  }

  void pictures(std::string_view line) {
    load(map_.base, field(line, 1));
    switch (map_.type) {
      case kMapHoverPicture:
      case kMapParts:
        load(map_.hover, field(line, 2));
        // Field 3 holds either a transition number or the third picture's name: a nonzero number
        // is taken as the transition. Field 4 can set the transition too, replacing one from field
        // 3.
        if (const int trans = field_number(line, 3); trans != 0)
          map_.transition = trans;
        else
          load(map_.third, field(line, 3));
        if (const int trans = field_number(line, 4); trans != 0) map_.transition = trans;
        return;
      case kMapRevealed:
        load(map_.hover, field(line, 2));
        load(map_.third, field(line, 3));
        // Kept for the area lines that follow, which copy it when they are read.
        slow_fade_ = field(line, 4).find('F') != std::string_view::npos;
        map_.transition = field_number(line, 5);
        if (map_.transition == 0) map_.transition = kRevealedDefaultTransition;
        return;
      default:
        // Any other type reads its transition from field 2.
        map_.transition = field_number(line, 2);
    }
  }

  void decoration(std::string_view line) {
    const auto report = [this](std::string_view m) {
      e_.diagnostics.report(DiagnosticKind::kDefine, "_MAP", 0, m);
    };
    // The decoration is blended into the base as it stands, so a later GRA: or GPARTS line, which
    // reloads the base, drops it.
    if (!evaluate_condition_text(field(line, 1), e_.vars, report)) return;
    KeptPicture picture;
    load(picture, field(line, 2));
    blend_picture_clipped(map_.base.image, field_number(line, 3), field_number(line, 4),
                          picture.image);
  }

  // Each area line belongs to the block's next item; the areas of hidden items are left out,
  // but in four-picture maps, which show them as not available.
  void area(std::string_view line) {
    ++reading_.area_lines;
    // Lines past the block's items or the slots are only counted, for the report.
    if (next_item_ >= items_ || next_item_ >= kChoiceSlots) {
      ++reading_.past_items;
      return;
    }
    const int item = next_item_++;
    const bool visible = e_.run.item_visible[size_t(item)] != 0;
    // A hidden item still uses up its item number, so the next area line goes to the item after
    // it.
    if (map_.type != kMapFourPictures && !visible) return;
    ClickMapArea a;
    a.item = item;
    AreaRect r;
    const auto n = [line](int k) { return field_number(line, k); };
    switch (map_.type) {
      case kMapHoverPicture: {
        // Fields 1 to 4 give left, top, right and bottom. With no field 5 the hover picture is cut
        // from the area's own corner: area 10,20,50,40 draws the hover picture's 40x20 rectangle
        // at (10,20).
        r = {n(1), n(2), n(3), n(4)};
        const bool source_given = !field(line, 5).empty();
        a.source_x = source_given ? n(5) : r.left;
        a.source_y = source_given ? n(6) : r.top;
        a.slow_fade = field(line, 0) == "*";
        break;
      }
      case kMapParts: {
        a.part = n(2);
        a.hover_x = n(3);
        a.hover_y = n(4);
        a.hover_part = n(5);
        const Image& part = part_image(a.part);
        // The rectangle takes the part picture's size: a part of 80x30 at (100,50) gives
        // 100,50,180,80. An unknown part number gives the empty image's size.
        r = {n(0), n(1), n(0) + part.width, n(1) + part.height};
        break;
      }
      case kMapRevealed:
        r = {n(0), n(1), n(2), n(3)};
        a.source_x = r.left;
        a.source_y = r.top;
        a.slow_fade = slow_fade_;
        // The third picture's rectangle is copied onto the base at the same place.
        copy_picture_rect(map_.base.image, r.left, r.top, map_.third.image, r.left, r.top, r.right,
                          r.bottom);
        break;
      case kMapFourPictures:
        for (int k = 0; k < 4; ++k) load(a.pictures[size_t(k)], field(line, k + 2));
        // The rectangle takes the size of the first (normal) picture.
        r = {n(0), n(1), n(0) + a.pictures[0].image.width, n(1) + a.pictures[0].image.height};
        break;
      default:
        r = {n(0), n(1), n(2), n(3)};
    }
    // c_.areas and map_.areas are filled together, so index k names the same area in both;
    // area_count stays below kChoiceSlots because next_item_ does.
    c_.areas[size_t(c_.area_count++)] = r;
    map_.areas.push_back(std::move(a));
  }

  const Image& part_image(int k) const {
    static const Image kNone;
    return k >= 1 && k <= kMapPartCount ? map_.parts[size_t(k)].image : kNone;
  }

  Engine& e_;
  ChoiceState& c_;
  ClickMap& map_;
  const int items_;
  const MapPictures& pictures_;
  int next_item_ = 0;
  bool slow_fade_ = false;  // the revealed map's last GRA: line asked for slow fades
  MapReading reading_;
};

}  // namespace

MapReading read_map_lines(Engine& e, std::span<const std::string> lines, int items,
                          const MapPictures& pictures) {
  // Item counts outside 0..kChoiceSlots are clamped, and empty lines are skipped.
  SectionReader reader(e, std::clamp(items, 0, kChoiceSlots), pictures);
  for (const std::string& line : lines)
    if (!line.empty()) reader.line(line);
  return reader.reading();
}

}  // namespace zefr
