// Images (JNG through libmng, the rest through the texture importer), image lists and font
// description files, on an offscreen GL device.
#include <cstdlib>
#include <string>

#include "fuzz_support.h"
#include "fuzz_targets.h"
#include "orvex/gfx/a_font.h"
#include "orvex/gfx/a_image.h"
#include "orvex/gfx/a_imagemanager.h"
#include "orvex/gfx/a_jng.h"

int fuzz_image(const uint8_t* data, size_t size) {
  fuzz::needGraphServer();
  aImage image(fuzz::put("image.png", data, size), D3DFMT_A8R8G8B8, D3DFMT_A8R8G8B8);
  // With a zero width or height there is no pixel to read, and the corner at width - 1, height - 1
  // would lie outside the image.
  if (image.getWidth() > 0 && image.getHeight() > 0) {
    image.getColorAt(0, 0);
    image.getColorAt(image.getWidth() - 1, image.getHeight() - 1);
  }
  return 0;
}

int fuzz_jng(const uint8_t* data, size_t size) {
  aJngDecoder dec;
  dec.data = data;
  dec.size = uint32_t(size);
  if (!jng_isSignature(data, uint32_t(size))) return 0;
  // A successful decode must leave four bytes for each pixel, so a 2 by 3 picture needs a canvas
  // of exactly 24. Casting first keeps the product in size_t.
  if (jng_decode(dec) && dec.canvas.size() != size_t(dec.width) * dec.height * 4) std::abort();
  return 0;
}

int fuzz_imagelist(const uint8_t* data, size_t size) {
  fuzz::needGraphServer();
  std::string list = fuzz::put("images/ImageList.txt", data, size);
  aImageManager manager;
  manager.GetCountOfFilesInList(list);
  manager.LoadImages(list, "");
  // Loaded again under a second name while the first load is still held; the deletes below run in
  // reverse order.
  manager.LoadImages(list, "second");
  manager.GetImage("badge", "");
  manager.DeleteImages(list, "second");
  manager.DeleteImages(list, "");
  return 0;
}

int fuzz_font(const uint8_t* data, size_t size) {
  fuzz::needGraphServer();
  aFont font(fuzz::put("fonts/font.txt", data, size));
  font.getTextRect(std::string("Wyckholt _Manor_"));
  font.getTextRect(std::wstring(L"\x0416\xFFFF"));
  // Besides two plain characters, the lowest and highest 16-bit codes, which a font description
  // need not cover.
  for (wchar_t c : {L'A', L'_', L'\0', wchar_t(0xFFFF)}) {
    font.getCharRect(c);
    font.getCharDA(c);
    font.getCharDC(c);
  }
  return 0;
}
