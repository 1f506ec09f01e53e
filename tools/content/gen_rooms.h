#pragma once
// The demo hidden-object rooms: what a room is made of (a painted scene, emoji objects laid
// into it, items, list texts and a soundscape) and the painting kit the scenes share. Each
// room's own unit describes it; gen_rooms.cpp writes every room folder from the description.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "emoji.h"
#include "paint.h"
#include "synth.h"

namespace rooms {

using paint::Rgb;

constexpr int kWidth = 845, kHeight = 768;
// The finish of every room picture: vignette, film grain and its seed.
constexpr float kVignette = 0.55f, kGrain = 0.05f;
constexpr uint32_t kGrainSeed = 91;

// The scene while it is painted: surface colours and the light falling on them, kept apart
// so that objects laid in later can be lit like the surfaces around them.
class Scene {
 public:
  Scene();
  using Shader = std::function<Rgb(float x, float y)>;
  struct Point {
    float x, y;
  };

  // Surfaces: each paints the shader's colour over what is there, antialiased at its edges.
  void polygon(const std::vector<Point>& pts, const Shader& shader, float opacity = 1);
  void rect(float x0, float y0, float x1, float y1, const Shader& shader, float opacity = 1);
  void ellipse(float cx, float cy, float rx, float ry, const Shader& shader, float opacity = 1);
  void rect(float x0, float y0, float x1, float y1, Rgb c, float opacity = 1) {
    rect(x0, y0, x1, y1, [c](float, float) { return c; }, opacity);
  }
  // A line of the given width (a frame edge, a string, a crack).
  void line(float x0, float y0, float x1, float y1, float width, Rgb c, float opacity = 1);

  // A soft shadow: the rectangle darkened by `strength`, fading over `soft` pixels beyond it.
  void shadeRect(float x0, float y0, float x1, float y1, float soft, float strength);
  void shadeEllipse(float cx, float cy, float rx, float ry, float soft, float strength);

  // Light: a warm or cool pool added to the light map; `radius` is where it has halved.
  void ambient(Rgb c);
  void addLight(float cx, float cy, float radius, Rgb c, float strength, float squashY = 1);
  // Light falling through an opening: a soft-edged quadrilateral.
  void addBeam(const std::vector<Point>& pts, float soft, Rgb c, float strength);
  // Self-lit areas (flames, sky, a lampshade) ignore the light map.
  void glow(float x0, float y0, float x1, float y1);

  // The light at a point, averaged over a small square: the tint of objects laid there.
  Rgb lightAt(int x, int y, int radius = 8) const;

  // Light applied, a vignette, film grain; the finished picture.
  content::RgbaImage finish(float vignette, float grain, uint32_t seed) const;

  // Frames of a moving part of the scene: for each frame, a copy of the scene gets `paint`
  // (frame number) and the rectangle (x, y, w, h) of its finished picture goes into a sheet
  // of `columns` frames a row. Frame pixels outside `keep` (when given) stay clear. Painted
  // and finished as the background is, a still frame matches the background exactly.
  content::RgbaImage frames(int x, int y, int w, int h, int count, int columns,
                            const std::function<void(Scene&, int frame)>& paint,
                            const std::function<bool(int fx, int fy)>& keep = nullptr) const;

 private:
  std::vector<Rgb> color_, light_;
  std::vector<float> selfLit_;
  Rgb ambient_{0.3f, 0.3f, 0.3f};
  Rgb finished(int x, int y, float vignette, float grain, uint32_t seed) const;
  void cover(float x0, float y0, float x1, float y1, const std::function<bool(float, float)>& inside,
             const Shader& shader, float opacity);
};

// Wood: a base colour with long grain along x (or y when `vertical`) and darker streaks.
Rgb wood(float x, float y, Rgb base, uint32_t seed, bool vertical = false, float contrast = 1);
// Slow variation of a colour, for plaster, stone and cloth.
Rgb mottle(float x, float y, Rgb base, float amount, float scale, uint32_t seed);

// A row of book spines standing on a shelf between x0 and x1 with the shelf top at `baseY`,
// at most `maxHeight` tall; gaps leave room for objects. Returns the gaps' x ranges.
std::vector<std::pair<float, float>> books(Scene& s, float x0, float x1, float baseY, float maxHeight, uint32_t seed,
                                           float gapChance = 0.08f);

// An object laid into the scene: an emoji picture scaled, rotated, lit like the place it lies
// in and cut where furniture stands in front of it.
struct SceneObject {
  std::string name;
  uint32_t glyph = 0;
  int size = 48;      // the longer side of the picture, pixels
  float angle = 0;    // degrees, clockwise
  int cx = 0, cy = 0; // the centre in scene coordinates
  struct Box {
    int x0, y0, x1, y1;  // scene coordinates
  };
  std::vector<Box> behind;     // parts of the scene in front of the object
  bool shadow = false;         // a drawn shadow "#s_" + name below it
  bool mirror = false;         // flipped left to right
  float lit = 0.9f;            // how much of the local light tints it (0 none, 1 all)
  std::string objectClass = "Image";
  std::string keys;            // further lines of its section ("Objects=...")
  // A picture of its own (frames, layers, bands cut by its class's keys), laid with its
  // top-left corner at (cx, cy) as it stands: no glyph, no light, no cuts.
  content::RgbaImage art{0, 0};
  bool imageless = false;      // a class that draws no room image: at (cx, cy), no "Image"
};
// An object of its own picture, or of none.
inline SceneObject artObject(std::string name, std::string objectClass, content::RgbaImage art, int x, int y,
                             std::string keys) {
  SceneObject o;
  o.name = std::move(name);
  o.objectClass = std::move(objectClass);
  o.art = std::move(art);
  o.cx = x;
  o.cy = y;
  o.keys = std::move(keys);
  return o;
}
inline SceneObject imagelessObject(std::string name, std::string objectClass, int x, int y, std::string keys) {
  SceneObject o = artObject(std::move(name), std::move(objectClass), content::RgbaImage(0, 0), x, y, std::move(keys));
  o.imageless = true;
  return o;
}
inline SceneObject place(std::string name, uint32_t glyph, int size, float angle, int cx, int cy,
                         std::vector<SceneObject::Box> behind = {}) {
  SceneObject o;
  o.name = std::move(name);
  o.glyph = glyph;
  o.size = size;
  o.angle = angle;
  o.cx = cx;
  o.cy = cy;
  o.behind = std::move(behind);
  return o;
}

struct Item {
  std::string name;
  std::vector<std::string> objects;  // empty: the object of the item's own name
  std::string container;
  std::string keys;                  // further lines ("DiffLevel=1", "Clue=1")
  std::vector<std::string> texts;    // one text, or one per count left (1, 2, 3 ...)
};

// A sound of the room: mono samples at 22050 Hz, Ogg-encoded, with its list volume and its
// section of "ambient.ini".
struct Sound {
  std::string name;
  std::vector<int16_t> samples;
  std::string volume;
  std::string ambient;  // the section's lines (without the section name)
};

// A text of an item that the game looks up without the room's prefix ("loc/items_comments.txt"):
// `kind` "msg0" (the item's completion message), "msg1" (its first-object message), "tip" (its
// item tip), "tip.cont" (its empty container's tip) or "tip.error" (a wrong drop); the key is
// kind + "." + room + "." + item.
struct Comment {
  std::string kind, item, text;
};

// A picture of an item message, "images/evidences/large/" + name + ".jng": an emoji glyph
// `size` pixels at its longer side.
struct MessagePicture {
  std::string name;
  uint32_t glyph;
  int size;
};

struct Room {
  std::string name, title;
  Scene scene;
  std::vector<SceneObject> objects;  // in drawing order
  std::vector<Item> items;
  std::vector<Sound> sounds;
  std::vector<Comment> comments;
  std::vector<MessagePicture> pictures;
  std::string musVolume = "0.7";
  // Further pictures of the room's group (a visitor's phases "<object>_1" ...) and further
  // files of its folder (a fireworks show "<object>.ini").
  std::vector<std::pair<std::string, content::RgbaImage>> images;
  std::vector<std::pair<std::string, std::string>> files;
};

// The picture of an emoji glyph as an object of the scene shows it: scaled, rotated,
// mirrored and lit like the scene at (cx, cy); premultiplied.
emoji::Picture litGlyph(const Scene& scene, uint32_t glyph, int size, float angle, int cx, int cy, bool mirror = false,
                        float lit = 0.9f);
// Paints `p` over `sheet` with its top-left corner at (x, y), both premultiplied.
void blit(emoji::Picture& sheet, const emoji::Picture& p, int x, int y);

constexpr int kSoundRate = 22050;

using synth::Noise;
using synth::toPcm;
// A fire's crackle: short pops over a low rumble, faded at both ends so that it loops.
std::vector<int16_t> crackle(uint32_t seed, double seconds);

// The scene objects' own sounds, mono at kSoundRate: a mouse's squeak, a bird's chirping, a
// music box's waltz, a wooden panel sliding and its latch, a rocket's rising hiss and a
// firework's bang.
std::vector<int16_t> squeak();
std::vector<int16_t> chirps();
std::vector<int16_t> musicBox();
std::vector<int16_t> slide();
std::vector<int16_t> latch();
std::vector<int16_t> launch(uint32_t seed);
std::vector<int16_t> bang(uint32_t seed);

// A picture squeezed across to `factor` of its width about its middle (a wing seen turning).
emoji::Picture squashX(const emoji::Picture& p, float factor);

// The night's sounds: a slow clock's tick and tock, crickets' trills (a loop) and an owl's
// two hoots.
std::vector<int16_t> clockTick();
std::vector<int16_t> crickets(uint32_t seed);
std::vector<int16_t> owlHoot();

// A lit candle painted into the scene: a wax stick `height` tall standing on `baseY`, its
// flame self-lit, and its warm pool of `strength` added to the light map.
void litCandle(Scene& s, float x, float baseY, float height, float strength);
// A night sky's stars: a fixed scatter over `sky`, brighter near the top.
Rgb starry(float x, float y, Rgb sky, float top, float bottom, uint32_t seed);

Room study();
Room kitchen();
Room library();
// The same rooms after dark.
Room studyNight();
Room kitchenNight();
Room libraryNight();

}  // namespace rooms
