// The graphics layers: decoded pictures in memory, the drawable caches made from them, and
// every layer the frame composer draws (background, sprites, overlay, face, objects), with the
// screen shake and the running screen transition. Much of the layer state that a saved game
// must restore lives in the S bank instead; the numbers are named in graphics/layer_values.h.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/image.h"
#include "state/sprite_sets.h"

namespace zefr {

inline constexpr int kPictureStorePlaces = 50;
inline constexpr int kPictureBudgetKb = 40000;
inline constexpr int kLowMemoryBudgetKb = 20000;

struct StoredPicture {
  std::string name;
  SharedImage image;
  int kb = 0;  // w * h * 4 / 1024
};

// Decoded pictures, filled as a ring within a memory budget.
struct PictureStore {
  std::array<StoredPicture, kPictureStorePlaces> places;
  int ring = 0;    // the place to fill next
  int in_use = 0;  // places holding pictures, from place 0
  int total_kb = 0;
  int32_t tone = 0;      // the colour filter the stored pictures were made with
  int32_t negative = 0;  // likewise the negative bit
};

// A drawable made from a stored picture, kept while it is used.
struct CachedDrawable {
  std::string name;
  int drawable = -1;
  SharedImage source;  // the stored picture's pixels, shared with the drawable
  int age = 0;
};

struct DrawableCache {
  std::vector<CachedDrawable> entries;
  int age_on_use = 0;
};

struct BackgroundPart {
  int cache_index = -1;
  int x = 0, y = 0;
};

struct FlattenedBackground {
  std::string name;
  SharedImage image;
};

struct BackgroundLayer {
  std::string name;  // saved with the game
  int drawable = -1;
  SharedImage source;
  bool colour_literal = false;
  std::vector<BackgroundPart> parts;  // at most 9
  SharedImage zoom_image;             // background and parts flattened, for zoomed drawing
  int zoom_drawable = -1;
  std::vector<FlattenedBackground> flattened;  // most recent first, at most 4
};

inline constexpr int kSpriteSlotCount = 40;
inline constexpr int kSpriteLayers = 8;

struct SpriteSlot {
  std::string name;                                                       // saved with the game
  std::array<int, kSpriteLayers> layers{-1, -1, -1, -1, -1, -1, -1, -1};  // 0 body, then parts
  std::array<int, kSpriteLayers> layer_x{}, layer_y{};  // each part's offset from the body
  int layer_count = 0;
  int x = 0, y = 0;  // top-left of the body
  int width = 0, height = 0;
  int half_width = 0;
  int base_offset = 0;  // the vertical placement correction
  int centre_x = 0, centre_y = 0;
  int alpha = 255;
  int zoom = 0;  // percent; 0 none
  int nudge_x = 0, nudge_y = 0;
  int requested_x = 0, requested_y = 0;
  int flattened_drawable = -1;  // a composite flattened while it moves
  int depth_zoom = 256;         // line-up depth (BRING), x 256: nearer places are larger
};

struct OverlayLayer {
  std::string name;  // saved with the game
  int drawable = -1;
  SharedImage source;
};

struct FaceLayer {
  std::string name;  // saved with the game
  int drawable = -1, part_drawable = -1;
  SharedImage source, part_source;
  bool shown = false;
  int x = 0, y = 0;
  int part_x = 0, part_y = 0;
  int width = 0;
};

inline constexpr int kObjectCount = 32;

struct ObjectPicture {
  std::string name;  // saved with the game
  SharedImage image;
  int drawable = -1;
};

struct Shake {
  int kind = 0;  // 0 none, 1 horizontal, 2 vertical, 3 both random, 4 background-only random
  int amplitude = 0;
  int counter = 0;
  int initial = 0;
  int frame = 0;                           // 0..2
  int x = 0, y = 0;                        // whole-screen offset this frame
  int background_x = 0, background_y = 0;  // background-only offset this frame
};

struct Transition {
  int kind = 0;  // 0 none
  int progress = 0;
  int start = 0;          // kinds 126 and 127
  int counter = 0;        // strip wipes: frames counted with skips; circles: frames
  int before = -1;        // the screen as it was, captured
  std::string mask_name;  // saved with the game
  Image mask;             // MASK / MFADE picture
  int mask_rule = -1;
  Image generated;  // screen-sized grey picture of the generated mask
  int generated_rule = -1;
};

// One key of the picture-variant table and its alternatives.
struct PictureVariant {
  std::string key;
  std::vector<std::string> alternatives;
};

struct Layers {
  PictureStore store;
  DrawableCache background_parts{std::vector<CachedDrawable>(10), 10};
  DrawableCache sprite_bodies{std::vector<CachedDrawable>(40), 10};
  DrawableCache sprite_parts{std::vector<CachedDrawable>(40), 39};
  std::vector<PictureVariant> variants;  // at most 100, filled at start-up
  CompositeList sprite_sets;             // "#" names of SPR, FACE and IN_SPR
  CompositeList background_sets;         // "#" names of BG
  BackgroundLayer background;
  std::array<SpriteSlot, kSpriteSlotCount> sprites;
  int sprite_count = 0;  // 0..5 line-up, -1 free placement
  int depth_speed = 1;   // BRING: 0 fast, 1 default, 2 slow
  OverlayLayer overlay;
  FaceLayer face;
  std::array<ObjectPicture, kObjectCount> objects;
  Shake shake;
  Transition transition;
  int probe = -1;             // a tiny drawable whose failing draw tells the display is lost
  uint32_t random_state = 1;  // shakes and generated masks
};

}  // namespace zefr
