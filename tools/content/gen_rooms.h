#pragma once
// The demo hidden-object rooms: what a room is made of (a painted scene, emoji objects laid
// into it, items, list texts and a soundscape) and the painting kit the scenes share. Each
// room's own unit describes it; gen_rooms.cpp writes every room folder from the description.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "paint.h"

namespace rooms {

using paint::Rgb;

constexpr int kWidth = 845, kHeight = 768;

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

 private:
  std::vector<Rgb> color_, light_;
  std::vector<float> selfLit_;
  Rgb ambient_{0.3f, 0.3f, 0.3f};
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
};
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
};

constexpr int kSoundRate = 22050;

// A fixed noise source, so that every build writes the same bytes.
struct Noise {
  uint32_t state;
  explicit Noise(uint32_t seed) : state(seed) {}
  double next() {
    state = state * 1664525u + 1013904223u;
    return double(state >> 8) / double(1u << 23) - 1.0;
  }
};
std::vector<int16_t> toPcm(const std::vector<double>& s, double peak);
// A fire's crackle: short pops over a low rumble, faded at both ends so that it loops.
std::vector<int16_t> crackle(uint32_t seed, double seconds);

Room study();
Room kitchen();
Room library();

}  // namespace rooms
